// MIDI files exchanged with the peer (mido): it reads what we write, and we
// read what it writes, as the same messages.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "midi/midifile.h"
#include "midifiletest.h"
#include "testutil.h"

namespace tst_midipeer {

using namespace Cv;

// A file that can't be opened gives an empty array, so a search in it fails the calling test
// instead of passing by accident.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both checks are EXPECT, since ASSERT works only in functions returning void. After a failed open
// or read the caller still gets a MidiFile, and its text comparison goes on.
MidiFile readFile(const QString& path)
{
    MidiFile mf;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mf.read(&f));
    return mf;
}

TEST(MidiFilePeer, PeerReadsOurFiles)
{
    MidiFile mf;
    mf.setDivision(480);
    MidiTrack conductor;
    conductor.insert(0, MidiEvent::meta(META_TRACK_NAME, "Dirigent"));
    conductor.insert(0, MidiEvent::meta(META_TIME_SIGNATURE, QByteArray::fromHex("03021808")));
    conductor.insert(0, MidiEvent::meta(META_TEMPO, QByteArray::fromHex("07a120")));
    // At division 480, tick 1440 is three quarters, the end of the first 3/4 bar. There the tempo
    // goes from 500000 (07a120) to 600000 (0927c0) microseconds per quarter, and the metre to 6/8.
    conductor.insert(1440, MidiEvent::meta(META_TEMPO, QByteArray::fromHex("0927c0")));
    conductor.insert(1440, MidiEvent::meta(META_TIME_SIGNATURE, QByteArray::fromHex("06031808")));
    MidiTrack part;
    part.setOutChannel(3);
    // The name has a two-byte UTF-8 letter and a NUL at its end, so it must survive as raw bytes
    // with its exact length.
    part.insert(0, MidiEvent::meta(META_TRACK_NAME, QString("Flöte").toUtf8() + '\0'));
    part.insert(0, MidiEvent::meta(META_KEY_SIGNATURE, QByteArray::fromHex("fd00")));
    part.insert(0, MidiEvent::meta(META_PORT_CHANGE, QByteArray(1, 2)));
    part.insert(0, MidiEvent(ME_CONTROLLER, 3, CTRL_PROGRAM, 73));
    part.insert(0, MidiEvent(ME_CONTROLLER, 3, CTRL_VOLUME, 100));
    part.insert(0, MidiEvent(ME_NOTEON, 3, 72, 80));
    part.insert(0, MidiEvent(ME_NOTEON, 3, 76, 80));
    part.insert(240, MidiEvent(ME_PITCHBEND, 3, 0x00, 0x50));
    MidiEvent sysex(ME_SYSEX, 0, 0, 0);
    sysex.setEData(QByteArray::fromHex("7e7f0901"));
    part.insert(300, sysex);
    part.insert(479, MidiEvent(ME_NOTEON, 3, 72, 0));
    part.insert(479, MidiEvent(ME_NOTEON, 3, 76, 0));
    // The gap from tick 479 is 199521, above 16383, so its delta time takes three bytes in the
    // file.
    part.insert(200000, MidiEvent(ME_NOTEON, 3, 60, 1));
    mf.tracks() << conductor << part;

    QTemporaryDir dir;
    const QString path = dir.filePath("ours.mid");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Here false means success, the reverse of read().
    EXPECT_FALSE(mf.write(&f));
    // Closing flushes the buffered bytes before another process opens the path.
    f.close();

    const QString expected = CvTest::midiPeerText(mf);
    EXPECT_EQ(CvTest::runMidiPeer({ "dump", path }), expected);
    EXPECT_EQ(CvTest::midiPeerText(readFile(path)), expected);
}

TEST(MidiFilePeer, WeReadPeerFiles)
{
    QTemporaryDir dir;
    for (const char* kind : { "format0", "format1", "sysex" }) {
        const QString path = dir.filePath(QString(kind) + ".mid");
        ASSERT_EQ(CvTest::runMidiPeer({ "write", kind, path }), "") << kind;
        const QString peer = CvTest::runMidiPeer({ "dump", path });
        ASSERT_FALSE(peer.startsWith("failed")) << kind;
        EXPECT_EQ(CvTest::midiPeerText(readFile(path)), peer) << kind;
    }
    // the peer's files use running status
    EXPECT_TRUE(bytesOf(dir.filePath("format1.mid")).contains(QByteArray::fromHex("903c40003e40")));
}

}  // namespace tst_midipeer
