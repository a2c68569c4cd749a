#ifndef CV_TEST_MIDIFILETEST_H
#define CV_TEST_MIDIFILETEST_H

// MIDI file tracks as text: our own short form, and the form the peer
// (mido) prints: "format F division D", then one line "TRACK TICK HEXBYTES"
// per message with its full status byte. Running the peer on files.

#include <QBuffer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "midi/midifile.h"
#include "testutil.h"

namespace CvTest {

// "tick:type/channel a b", merged notes with their length, system messages
// with their payload in hex.
inline QString describeMidiTrack(const Cv::MidiTrack& t)
{
    QStringList l;
    for (const auto& [tick, e] : t.events()) {
        QString s = QString("%1:%2").arg(tick).arg(e.type(), 2, 16, QChar('0'));
        if (e.type() == Cv::ME_META) {
            s += QString("%1 %2").arg(e.metaType(), 2, 16, QChar('0')).arg(QString(e.payload().toHex()));
        } else if (e.type() == Cv::ME_SYSEX) {
            s += " " + QString(e.payload().toHex());
        } else {
            s += QString("/%1 %2 %3").arg(e.channel()).arg(e.dataA()).arg(e.dataB());
            if (e.type() == Cv::ME_NOTE) {
                s += QString(" len %1").arg(e.dataLength());
            }
        }
        l << s;
    }
    return l.join(", ");
}

inline QByteArray midiPeerBytes(const Cv::MidiEvent& e)
{
    QByteArray b;
    const char ch = char(e.channel() & 0x0f);
    switch (e.type()) {
    case Cv::ME_CONTROLLER:
        if (e.dataA() == Cv::CTRL_PROGRAM) {
            b = QByteArray(1, char(0xc0 | ch)) + char(e.dataB());
        } else if (e.dataA() == Cv::CTRL_PRESS) {
            b = QByteArray(1, char(0xd0 | ch)) + char(e.dataB());
        } else {
            b = QByteArray(1, char(0xb0 | ch)) + char(e.dataA()) + char(e.dataB());
        }
        break;
    case Cv::ME_PROGRAM:
        b = QByteArray(1, char(0xc0 | ch)) + char(e.dataB());
        break;
    case Cv::ME_SYSEX:
        b = QByteArray(1, char(0xf0)) + e.payload() + char(0xf7);
        break;
    case Cv::ME_META: {
        b = QByteArray(1, char(0xff)) + char(e.metaType());
        QByteArray len;
        quint32 n = quint32(e.dataLength());
        len.prepend(char(n & 0x7f));
        while (n >>= 7) {
            len.prepend(char((n & 0x7f) | 0x80));
        }
        b += len + e.payload();
        break;
    }
    default:
        b = QByteArray(1, char(e.type() | ch)) + char(e.dataA()) + char(e.dataB());
        break;
    }
    return b;
}

inline QString midiPeerText(const Cv::MidiFile& mf)
{
    QStringList lines { QString("format %1 division %2").arg(mf.format()).arg(mf.division()) };
    for (int i = 0; i < mf.tracks().size(); ++i) {
        for (const auto& te : mf.tracks()[i].events()) {
            lines << QString("%1 %2 %3").arg(i).arg(te.first).arg(QString(midiPeerBytes(te.second).toHex()));
        }
    }
    return lines.join('\n') + '\n';
}

// Runs the peer script with args; its standard output, or the error text
// prefixed with "failed:".
inline QString runMidiPeer(const QStringList& args)
{
    QProcess p;
    p.start("/usr/bin/python3", QStringList { dataPath("midipeer.py") } + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return "failed: " + QString::fromUtf8(p.readAllStandardError());
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QByteArray writeMidiFile(Cv::MidiFile& mf)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_FALSE(mf.write(&b));
    return b.data();
}

}  // namespace CvTest

#endif
