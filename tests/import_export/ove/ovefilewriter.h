/*
 * Builds Overture files in memory as big-endian byte arrays that tests can load or write to disk.
 * OveBytes appends numbers, padding and text, and the record structs and static functions use it
 * to turn settings into chunk bodies. OveFileWriter adds names and sizes and appends the chunks to
 * one buffer. Its appending calls return the writer, so the order of a call chain is the order of
 * chunks in the file: header() first, end() last. The version given at construction selects
 * layouts of different length, so records built with common() must go into a file of the same
 * version.
 */
#ifndef CV_TEST_OVEFILEWRITER_H
#define CV_TEST_OVEFILEWRITER_H

// Writes Overture files of version 3 or 4 record by record, big-endian, for
// the reader's tests: the header, track, page, line and staff records, title
// and lyric chunks, and the bar group with its measure, conductor and bar-data
// chunks and their element records.

#include <QByteArray>
#include <QList>
#include <QString>

namespace CvTest {

// Big-endian bytes.
class OveBytes
{
public:
    // Keeps the low eight bits, so a negative value goes out in two's complement: -2 becomes 0xFE.
    OveBytes& u8(int v)
    {
        _data.append(static_cast<char>(v & 0xFF));
        return *this;
    }
    // High byte first; u8 masks away what is left above the low byte. 480 (0x01E0) goes out as 01
    // E0.
    OveBytes& u16(int v) { return u8(v >> 8).u8(v); }
    OveBytes& u32(unsigned v) { return u16(static_cast<int>(v >> 16)).u16(static_cast<int>(v & 0xFFFF)); }
    OveBytes& zeros(int n)
    {
        _data.append(QByteArray(n, '\0'));
        return *this;
    }
    OveBytes& raw(const QByteArray& bytes)
    {
        _data.append(bytes);
        return *this;
    }
    // text padded with zero bytes (or cut) to n bytes
    OveBytes& text(const QByteArray& t, int n) { return raw(t.left(n)).zeros(qMax(0, n - t.size())); }
    // sets the byte at offset of what was written so far
    OveBytes& put(int offset, int v)
    {
        _data[offset] = static_cast<char>(v & 0xFF);
        return *this;
    }
    int size() const { return _data.size(); }
    const QByteArray& bytes() const { return _data; }

private:
    QByteArray _data;
};

// The settings of one track record.
struct OveTrackRecord {
    QByteArray name = "Flute";
    QByteArray briefName = "Fl.";
    int patch = 73;
    bool showName = true;
    bool showBriefName = false;
    int transpose = 0;
    int startClef = 0;
    int voiceCount = 1;
    struct Drum {
        int line;
        int head;
        int pitch;
        int voice;
    };
    // bytes() has room for 16 drums; further entries are not written.
    QList<Drum> drums;

    // the 314 bytes of the record
    QByteArray bytes() const
    {
        OveBytes b;
        // Names take 32 bytes each, cut or padded, so the fields behind them keep their offsets
        // whatever the name: patch is at 73, transpose at 87, the clef at 90 and again at 91.
        b.text(name, 32).text(briefName, 32).zeros(9).u8(patch).u8(showName).u8(showBriefName).zeros(1).u8(0).zeros(1)
            .u8(0).u8(0).zeros(1).u8(0).u8(voiceCount).zeros(3).u8(transpose).zeros(2).u8(startClef).u8(startClef)
            .u8(0).u8(100);
        for (int i = 0; i < 8; ++i) {
            b.u8(1);
        }
        b.zeros(12);
        // Eight blocks of 16 bytes, one per voice, whatever voiceCount says. Each ends with the
        // track's patch.
        for (int v = 0; v < 8; ++v) {
            b.zeros(5).u8(v).u8(100).u8(0).u8(64).zeros(6).u8(patch);
        }
        for (int v = 0; v < 8; ++v) {
            b.u8(0);
        }
        // The drum table goes out by field, not by drum: 16 lines, then 16 heads, 16 pitches and
        // 16 voices. It starts at byte 250, so the pitch of drum 0 is at 282. Unused slots are
        // zero.
        for (int field = 0; field < 4; ++field) {
            for (int i = 0; i < 16; ++i) {
                if (i < drums.size()) {
                    const Drum& d = drums.at(i);
                    b.u8(field == 0 ? d.line : field == 1 ? d.head : field == 2 ? d.pitch : d.voice);
                } else {
                    b.u8(0);
                }
            }
        }
        return b.bytes();
    }
};

// groupStaffCount counts the staves joined below this one, so 1 spans two staves. The import tests
// expect groupType 1 to give a brace and 2 a bracket.
struct OveStaffRecord {
    int clef = 0;
    int key = 0;
    int groupType = 0;
    int groupStaffCount = 0;
};

// One element record of a conductor or bar-data chunk: size field, code, body.
inline QByteArray oveRecord(int code, const QByteArray& body, int sizeFix = 7)
{
    // The size field is the body length plus sizeFix, not the plain length: a body of 6 bytes with
    // the default writes 13. Record kinds that count differently pass their own sizeFix, such as 6
    // for notes and rests.
    return OveBytes().u16(body.size() + sizeFix).u8(code).raw(body).bytes();
}

class OveFileWriter
{
public:
    explicit OveFileWriter(int version = 4) : _version(version) {}
    // Any version other than 4 gets the version 3 layouts.
    bool v4() const { return _version == 4; }

    OveFileWriter& header()
    {
        OveBytes h;
        h.u8(_version).zeros(6).u8(0).zeros(1).u8(0).u8(1).u8(0).u8(0).u8(0).u8(1);
        return name("OVSC").sizeChunk(h.bytes());
    }
    OveFileWriter& name(const char* n)
    {
        // n must point to at least four characters; its terminating zero is not written.
        _b.raw(QByteArray(n, 4));
        return *this;
    }
    OveFileWriter& sizeChunk(const QByteArray& data)
    {
        // The size counts data alone, without the name or the four size bytes.
        _b.u32(static_cast<unsigned>(data.size())).raw(data);
        return *this;
    }
    OveFileWriter& chunk(const char* n, const QByteArray& data) { return name(n).sizeChunk(data); }
    OveFileWriter& raw(const QByteArray& bytes)
    {
        _b.raw(bytes);
        return *this;
    }
    OveFileWriter& count(int n)
    {
        _b.u16(n);
        return *this;
    }

    OveFileWriter& tracks(const QList<OveTrackRecord>& records)
    {
        // List chunks carry a 16-bit count straight after the name and no size field.
        name("TRKL").count(records.size());
        for (const OveTrackRecord& r : records) {
            // Version 4 wraps each record in a chunk of its own. Version 3 puts them back to back,
            // so only their fixed length separates them.
            if (v4()) {
                chunk("TRAK", r.bytes());
            } else {
                _b.raw(r.bytes());
            }
        }
        return *this;
    }

    OveFileWriter& pages(int n = 1)
    {
        name("PAGL").count(n);
        for (int i = 0; i < n; ++i) {
            OveBytes p;
            p.u16(0).u16(1).zeros(4).u16(7).u16(9).u16(6).u16(4).u16(5).u32(168).u32(168).u32(168).u32(168).u32(2880)
                .u32(3728);
            chunk("PAGE", p.bytes());
        }
        return *this;
    }

    // staffCount must match the number of STAF chunks written after the line. lines() leaves the
    // bar range at its defaults, however many bars the song has.
    static QByteArray lineRecord(int staffCount, int beginBar = 0, int barCount = 4)
    {
        return OveBytes().zeros(2).u16(beginBar).u16(barCount).u16(staffCount).zeros(4).u16(0).u16(0).u16(0).zeros(4)
            .bytes();
    }
    // 54 bytes in version 4 and 46 in version 3, where the gap before the group fields is eight
    // bytes shorter.
    QByteArray staffRecord(const OveStaffRecord& s) const
    {
        return OveBytes().zeros(7).u8(s.clef).u8(s.key).zeros(2).u8(1).zeros(12).u16(0).zeros(v4() ? 26 : 18)
            .u8(s.groupType).u8(s.groupStaffCount).bytes();
    }
    // lines, each with its staves
    OveFileWriter& lines(const QList<QList<OveStaffRecord>>& staves)
    {
        name("LINL").count(staves.size());
        for (const QList<OveStaffRecord>& line : staves) {
            chunk("LINE", lineRecord(line.size()));
            for (const OveStaffRecord& s : line) {
                chunk("STAF", staffRecord(s));
            }
        }
        return *this;
    }

    // title chunk of kind id with four texts
    OveFileWriter& title(unsigned id, const QList<QByteArray>& items)
    {
        OveBytes t;
        t.u32(id).zeros(4);
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                t.zeros(6);
            }
            // value() gives an empty array past the end of items, so a short list still writes
            // four texts, the missing ones as length 0. One text of 8 characters makes a body of
            // 42 bytes: 8 + 4 * 2 + 3 * 6 + 8.
            const QByteArray item = items.value(i);
            t.u16(item.size()).raw(item);
        }
        return chunk("TITL", t.bytes());
    }

    // The tests leave length at 1024 for 3/4 and 6/8 bars too and still expect the right bar
    // lengths, so the signature in the conductor chunk is what counts there.
    static QByteArray measureRecord(int left = 0, int right = 0, int tempo = 0, int length = 1024)
    {
        return OveBytes().zeros(2).u8(0).u8(0).zeros(4).u8(left).u8(right).u16(tempo).u16(length).zeros(6).zeros(4)
            .zeros(2).u16(0).bytes();
    }
    static QByteArray timeBlock(int numerator, int denominator, bool symbol = false)
    {
        return OveBytes().u8(numerator).u8(denominator).zeros(2).u16(480).u16(1920).zeros(4).u8(symbol).zeros(1).u8(0)
            .u8(0).u8(1).u8(0).zeros(6).zeros(3).zeros(3).zeros(4).u8(4).u8(1).bytes();
    }
    // The record count comes first, then the 36 bytes of the time block, then the records.
    static QByteArray condChunk(int numerator, int denominator, const QList<QByteArray>& records = {},
                                bool symbol = false)
    {
        OveBytes c;
        c.u16(records.size()).raw(timeBlock(numerator, denominator, symbol));
        for (const QByteArray& r : records) {
            c.raw(r);
        }
        return c.bytes();
    }
    static QByteArray bdatChunk(const QList<QByteArray>& records = {})
    {
        OveBytes c;
        c.u16(records.size());
        for (const QByteArray& r : records) {
            c.raw(r);
        }
        return c.bytes();
    }

    // bar group: one measure and conductor chunk per bar, then the bar data
    // of every track, track by track
    OveFileWriter& bars(const QList<QByteArray>& measures, const QList<QByteArray>& conds,
                        const QList<QByteArray>& bdats)
    {
        // The count is taken from measures alone and nothing checks the other lists. The caller
        // must give one conductor chunk per measure and one bar-data chunk per bar and track: 3
        // bars on 4 tracks need 12.
        name("BARL").count(measures.size());
        for (const QByteArray& m : measures) {
            chunk("MEAS", m);
        }
        for (const QByteArray& c : conds) {
            chunk("COND", c);
        }
        for (const QByteArray& d : bdats) {
            chunk("BDAT", d);
        }
        return *this;
    }
    // n empty bars of numerator/denominator over trackCount tracks
    OveFileWriter& plainBars(int n, int trackCount, int numerator = 4, int denominator = 4)
    {
        QList<QByteArray> measures;
        QList<QByteArray> conds;
        QList<QByteArray> bdats;
        for (int i = 0; i < n; ++i) {
            measures << measureRecord();
            conds << condChunk(numerator, denominator);
        }
        for (int i = 0; i < n * trackCount; ++i) {
            bdats << bdatChunk();
        }
        return bars(measures, conds, bdats);
    }

    // the name that ends the chunk list
    OveFileWriter& end()
    {
        _b.u32(0xFFFFFFFFu).u32(0);
        return *this;
    }

    // the common block of an element: tick, start offset (and colour)
    QByteArray common(int tick, int offset) const
    {
        // Four bytes in version 3, six in version 4, so the fields after it in a record move by
        // two.
        OveBytes c;
        c.u16(tick).u16(offset);
        if (v4()) {
            c.u8(0).u8(0);
        }
        return c.bytes();
    }

    const QByteArray& bytes() const { return _b.bytes(); }

    // A whole file: header, the tracks, a page, one line with a staff per
    // track, titles, n bars of 4/4.
    static QByteArray song(int version, const QList<OveTrackRecord>& tracks, int barCount = 2,
                           const QList<OveStaffRecord>& staves = {})
    {
        OveFileWriter w(version);
        w.header().tracks(tracks).pages();
        QList<OveStaffRecord> line = staves;
        // Pads the given staves with default ones up to one per track; a longer list is kept as it
        // is.
        while (line.size() < tracks.size()) {
            line << OveStaffRecord();
        }
        w.lines({ line });
        w.plainBars(barCount, tracks.size());
        return w.title(0x00000001, { "Sonatina" }).title(0x00020002, { "Anna Weber" }).end().bytes();
    }

private:
    int _version;
    OveBytes _b;
};

}  // namespace CvTest

#endif
