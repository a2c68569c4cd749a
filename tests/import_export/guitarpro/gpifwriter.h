#ifndef CV_TEST_GPIFWRITER_H
#define CV_TEST_GPIFWRITER_H

// Writes the files of Guitar Pro 6 and 7 for the importer's tests: a score
// document from its lists of elements, the sector file system that holds
// it, that file system packed with literal runs and back-references, and
// the zip archive of version 7.

#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "file/cvzipwriter.h"

namespace CvTest {

// Bits written most significant first, as the container's reader takes them.
struct BitOut {
    QByteArray bytes;
    int bits = 0;

    void bit(int b)
    {
        if (bits % 8 == 0) {
            bytes.append('\0');
        }
        if (b) {
            bytes[bits / 8] = char(bytes.at(bits / 8) | (0x80 >> (bits % 8)));
        }
        ++bits;
    }
    // n bits of v, its highest first
    void value(int v, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            bit((v >> i) & 1);
        }
    }
    // n bits of v, its lowest first
    void reversed(int v, int n)
    {
        for (int i = 0; i < n; ++i) {
            bit((v >> i) & 1);
        }
    }
    // a run of at most 3 literal bytes
    void literal(const QByteArray& b)
    {
        bit(0);
        reversed(b.size(), 2);
        for (char c : b) {
            value(static_cast<unsigned char>(c), 8);
        }
    }
    void reference(int offset, int size, int wordSize)
    {
        bit(1);
        value(wordSize, 4);
        reversed(offset, wordSize);
        reversed(size, wordSize);
    }
};

inline QByteArray le32(int v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i) {
        b.append(char((unsigned(v) >> (8 * i)) & 0xff));
    }
    return b;
}

// "BCFZ", a stored length and the stream; the length covers the whole
// stream unless given.
inline QByteArray bcfz(const BitOut& stream, int storedLength = -1)
{
    return "BCFZ" + le32(storedLength < 0 ? stream.bytes.size() + 8 : storedLength) + stream.bytes;
}

// data packed as literal runs only
inline QByteArray bcfzLiteral(const QByteArray& data)
{
    BitOut o;
    for (int i = 0; i < data.size(); i += 3) {
        o.literal(data.mid(i, 3));
    }
    return bcfz(o);
}

struct BcfsMember {
    QByteArray name;
    QByteArray data;
    // the size the entry states; the data's size when negative
    int statedSize = -1;
    // block numbers; consecutive ones after the entry when empty
    std::vector<int> blocks;
};

// A file system of the members in order, each entry followed by its blocks.
inline QByteArray bcfs(const std::vector<BcfsMember>& members)
{
    constexpr int sector = 4096;
    QByteArray fs(sector, '\0');   // sector 0, never read
    for (const BcfsMember& m : members) {
        const int entry = fs.size() / sector;
        QByteArray e(sector, '\0');
        e.replace(0, 4, le32(2));
        e.replace(4, m.name.size(), m.name);
        e.replace(140, 4, le32(m.statedSize < 0 ? m.data.size() : m.statedSize));
        std::vector<int> blocks = m.blocks;
        const int count = (m.data.size() + sector - 1) / sector;
        if (blocks.empty()) {
            for (int i = 0; i < count; ++i) {
                blocks.push_back(entry + 1 + i);
            }
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            e.replace(148 + 4 * int(i), 4, le32(blocks[i]));
        }
        fs += e;
        QByteArray data = m.data;
        data.append(QByteArray(count * sector - data.size(), '\0'));
        fs += data;
    }
    return "BCFS" + fs;
}

inline QByteArray bcfs(const QByteArray& gpif)
{
    return bcfs({ { "score.gpif", gpif, -1, {} } });
}

// A score document from its lists; master bars and the rest are whole elements.
struct GpifDoc {
    QString score;
    QString masterTrack;
    QStringList tracks;
    QStringList masterBars;
    QStringList bars;
    QStringList voices;
    QStringList beats;
    QStringList notes;
    QStringList rhythms;

    QByteArray xml() const
    {
        auto list = [](const char* name, const QStringList& items) {
            return QString("<%1><!-- order -->%2</%1>").arg(name, items.join(""));
        };
        return QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><GPIF><GPRevision>7</GPRevision>"
                       "<Score>%1</Score><MasterTrack>%2</MasterTrack><Tracks>%3</Tracks>")
                   .arg(score, masterTrack, tracks.join(""))
                   .toUtf8()
               + list("MasterBars", masterBars).toUtf8() + list("Bars", bars).toUtf8()
               + list("Voices", voices).toUtf8() + list("Beats", beats).toUtf8() + list("Notes", notes).toUtf8()
               + list("Rhythms", rhythms).toUtf8() + "</GPIF>";
    }

    QByteArray gpx() const { return bcfzLiteral(bcfs(xml())); }

    QByteArray gp() const { return zip({ { "Content/score.gpif", xml() } }); }

    static QByteArray zip(const std::vector<std::pair<QString, QByteArray>>& entries)
    {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        Cv::CvZipWriter w(&b);
        for (const auto& e : entries) {
            w.addFile(e.first, e.second);
        }
        w.close();
        return bytes;
    }

    // A guitar track in standard tuning.
    static QString guitar(const QString& name = "Guitar", const QString& extra = QString())
    {
        return "<Track id=\"0\"><Name>" + name
               + "</Name><Instrument ref=\"e-gtr6\"/><GeneralMidi><Program>29</Program>"
                 "<PrimaryChannel>0</PrimaryChannel></GeneralMidi><Properties><Property name=\"Tuning\">"
                 "<Pitches>40 45 50 55 59 64</Pitches></Property></Properties>"
               + extra + "</Track>";
    }
    static QString masterBar(const QString& bars, const QString& inner = "<Time>4/4</Time>")
    {
        return "<MasterBar>" + inner + "<Bars>" + bars + "</Bars></MasterBar>";
    }
    static QString bar(int id, const QString& voices, const QString& inner = "<Clef>G2</Clef>")
    {
        return QString("<Bar id=\"%1\">%2<Voices>%3</Voices></Bar>").arg(id).arg(inner, voices);
    }
    static QString voice(int id, const QString& beats)
    {
        return QString("<Voice id=\"%1\"><Beats>%2</Beats></Voice>").arg(id).arg(beats);
    }
    // inner stands before the rhythm and the notes, as the program writes it
    static QString beat(int id, int rhythm, const QString& notes, const QString& inner = QString())
    {
        return QString("<Beat id=\"%1\">%3<Rhythm ref=\"%2\"/>%4</Beat>")
               .arg(id)
               .arg(rhythm)
               .arg(inner, notes.isNull() ? QString() : "<Notes>" + notes + "</Notes>");
    }
    static QString note(int id, const QString& properties, const QString& inner = QString())
    {
        return QString("<Note id=\"%1\">%2<Properties>%3</Properties></Note>").arg(id).arg(inner, properties);
    }
    static QString fretNote(int id, int string, int fret, const QString& inner = QString())
    {
        return note(id, QString("<Property name=\"String\"><String>%1</String></Property>"
                                "<Property name=\"Fret\"><Fret>%2</Fret></Property>")
                            .arg(string)
                            .arg(fret),
                    inner);
    }
    static QString rhythm(int id, const QString& value, const QString& inner = QString())
    {
        return QString("<Rhythm id=\"%1\"><NoteValue>%2</NoteValue>%3</Rhythm>").arg(id).arg(value, inner);
    }

    // A guitar track whose one bar, under each master bar named, holds four
    // quarter notes on frets 3 to 6 of the first string.
    static GpifDoc fourQuarters(const QStringList& masterBarIds = { "0" })
    {
        GpifDoc d;
        d.tracks << guitar();
        for (const QString& id : masterBarIds) {
            d.masterBars << masterBar(id);
        }
        d.bars << bar(0, "0 -1 -1 -1");
        d.voices << voice(0, "0 1 2 3");
        for (int i = 0; i < 4; ++i) {
            d.beats << beat(i, 0, QString::number(i));
            d.notes << fretNote(i, 0, 3 + i);
        }
        d.rhythms << rhythm(0, "Quarter");
        return d;
    }
};

}  // namespace CvTest

#endif
