/*
 * Turns a tree of plain structs, from PtbSong down through blocks, sections and staves to single
 * notes, into the bytes of a file. PtbSong::encode() walks the tree once and appends to one
 * QByteArray inside PtbOut, so the order of the write calls is the file layout and nothing is
 * patched afterwards. The free write functions double as item writers for PtbOut::list, which puts
 * the count and class tags around them. Numbers are cut to the width of their field without a
 * check, so a test can also describe a file that breaks the format.
 */
#ifndef CV_TEST_PTBBYTES_H
#define CV_TEST_PTBBYTES_H

// A small writer of PowerTab files for the importer's tests: the song is
// described record by record and encoded in file order.

#include <cstdint>
#include <functional>
#include <vector>

#include <QByteArray>

namespace CvTest {

// Little-endian primitives of the format.
struct PtbOut {
    QByteArray bytes;

    PtbOut& byte(int v)
    {
        bytes.append(char(v & 0xff));
        return *this;
    }
    PtbOut& int16(int v)
    {
        return byte(v).byte(v >> 8);
    }
    PtbOut& int32(int v)
    {
        for (int i = 0; i < 4; ++i) {
            // The low byte goes first: 0x6a0000ff comes out as ff 00 00 6a.
            byte(int((unsigned(v) >> (8 * i)) & 0xff));
        }
        return *this;
    }
    // a length byte (255 and a short for long texts) and the text
    PtbOut& string(const QByteArray& s)
    {
        // 255 is the marker itself, so a text of exactly 255 bytes already needs the long form;
        // 254 is the longest with a single length byte.
        if (s.size() >= 255) {
            byte(255).int16(s.size());
        } else {
            byte(s.size());
        }
        bytes.append(s);
        return *this;
    }
    PtbOut& raw(const QByteArray& b)
    {
        bytes.append(b);
        return *this;
    }
    // An object list: the count, a class declaration and the items with a
    // class tag between two of them.
    template<class T>
    PtbOut& list(const std::vector<T>& items, const std::function<void(PtbOut&, const T&)>& write,
                 const QByteArray& cls = "CItem")
    {
        int16(int(items.size()));
        // An empty list is its two zero count bytes alone, with no class declaration.
        if (items.empty()) {
            return *this;
        }
        // Marker, schema 1, then the name with a two-byte length, unlike string(). The schema
        // starts four bytes after the start of the list.
        int16(0xffff).int16(1).int16(cls.size()).raw(cls);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) {
                int16(0x8001);
            }
            write(*this, items[i]);
        }
        return *this;
    }
};

struct PtbNote {
    int fret = 0;
    // Index into the tuning of the track: string 0 is the 64 of the default tuning, so fret 3 on
    // it sounds as 67.
    int string = 0;
    int flags = 0;   // 1 tied, 2 dead, 8 hammer-on
    // symbols as (value byte, kind byte); kind 0x65 is a bend
    std::vector<std::pair<int, int>> symbols;
};

inline PtbNote ptbNote(int fret, int string, int flags = 0)
{
    PtbNote n;
    n.fret = fret;
    n.string = string;
    n.flags = flags;
    return n;
}

struct PtbPosition {
    // A slot counted within the section, not a time: the next beat after a half note is still one
    // higher. Time comes from duration.
    int position = 0;
    int duration = 4;
    int flagsA = 0;   // 1 dotted, 2 double dotted, 4 rest
    int flagsB = 0;   // 0x20 palm mute, 4 accent, 2 staccato
    int flagsC = 0;   // 0x20 triplet
    std::vector<PtbNote> notes;
    // kind in the high byte: 0x6a0000nn a rest of nn bars
    std::vector<uint32_t> symbols { 0 };
};

// Leaving out the notes does not make a rest; the caller must also set 4 in flagsA.
inline PtbPosition ptbBeat(int position, int duration, std::vector<PtbNote> notes = {})
{
    PtbPosition p;
    p.position = position;
    p.duration = duration;
    p.notes = std::move(notes);
    return p;
}

struct PtbStaff {
    std::vector<PtbPosition> voice0;
    std::vector<PtbPosition> voice1;
};

// Time-signature byte of n/d (d a power of two).
inline int ptbTime(int n, int d)
{
    int e = 0;
    while ((1 << e) < d) {
        ++e;
    }
    // 3/4 gives (2 << 3) | 2 = 18 and 4/4 gives 26. The five upper bits hold n - 1, so n runs from
    // 1 to 32.
    return ((n - 1) << 3) | e;
}

struct PtbBar {
    // Counts the same slots as PtbPosition: a bar at 4 stands before the beat at 4.
    int position = 0;
    int type = 0;   // 0x20 double bar, 0x60 repeat start, 0x80 + n repeat end, 0xa0 final bar
    int key = 0;    // accidentals (1-7 sharps, 8-14 flats), 0x10 shown, 0x20 cancelled, 0x40 minor
    int time = ptbTime(4, 4);
    int letter = 0;
    QByteArray description;
};

struct PtbChordText {
    int position = 0;
    // The same three numbers as in PtbChord; a chord text names a diagram by repeating its triple.
    int k1 = 0, k2 = 0, k3 = 0;
};

struct PtbSlash {
    int position = 0;
    int b = 0;   // 0x60 triplet
    // Code 2 is a quarter: four default slashes fill a 4/4 measure.
    int c = 2 << 21;   // duration code in bits 21-23, 1 dotted, 2 double dotted, 4 rest
};

struct PtbSection {
    // Coded like PtbBar::type, but this one byte is all that is written for the closing bar line.
    int endBar = 0;
    PtbBar start;
    std::vector<std::pair<int, std::vector<int>>> directions;
    std::vector<PtbChordText> chordTexts;
    std::vector<PtbSlash> slashes;
    std::vector<PtbStaff> staves;
    std::vector<PtbBar> bars;
};

struct PtbTrackInfo {
    QByteArray name = "Guitar";
    int patch = 29;
    std::vector<int> tuning { 64, 59, 55, 50, 45, 40 };
};

struct PtbChord {
    int k1 = 0, k2 = 0, k3 = 0;
    // One fret per string in tuning order: { 3, 0, 0, 0, 2, 3 } on the default tuning sounds 67,
    // 59, 55, 50, 47, 43.
    std::vector<int> frets;
};

struct PtbGuitarIn {
    int section = 0;
    // In both masks bit 0 is the first track of the block: slashMask 0x02 with staffMask 0x01
    // gives the staff to track 0 and the slashes to track 1.
    int slashMask = 0;
    int staffMask = 0;
};

struct PtbTempo {
    int section = 0;
    int tempo = 120;
    int data = 0x0900;   // a shown marker of quarter beats
    QByteArray description = QByteArray();
};

struct PtbSymbol {
    int section = 0;
    int position = 0;
    int value = 0;
};

struct PtbBlock {
    std::vector<PtbTrackInfo> infos;
    std::vector<PtbChord> chords;
    int floatingTexts = 0;
    std::vector<PtbGuitarIn> guitarIns;
    std::vector<PtbTempo> tempos;
    int dynamics = 0;
    std::vector<PtbSymbol> symbols;
    std::vector<PtbSection> sections;
};

inline void writeBar(PtbOut& o, const PtbBar& b)
{
    o.byte(b.position).byte(b.type).byte(b.key);
    o.byte(0).byte(0).byte(0).byte(b.time).byte(0);
    o.byte(b.letter).string(b.description);
}

inline void writeNote(PtbOut& o, const PtbNote& n)
{
    // Fret in the low five bits, string in the upper three: fret 7 on string 2 is 7 | 64 = 71.
    // Frets above 31 wrap.
    o.byte((n.fret & 0x1f) | (n.string << 5)).int16(n.flags).byte(int(n.symbols.size()));
    for (const auto& s : n.symbols) {
        o.byte(0).byte(0).byte(s.first).byte(s.second);
    }
}

inline void writePosition(PtbOut& o, const PtbPosition& p)
{
    o.byte(p.position).byte(0).byte(0).byte(p.flagsA).byte(p.flagsB).byte(p.flagsC).byte(p.duration);
    o.byte(int(p.symbols.size()));
    for (uint32_t s : p.symbols) {
        o.int32(int(s));
    }
    o.list<PtbNote>(p.notes, writeNote, "CNote");
}

inline void writeSection(PtbOut& o, const PtbSection& s)
{
    o.int32(0).int32(0).int32(0).int32(0);
    o.byte(s.endBar);
    o.int32(0);
    writeBar(o, s.start);
    o.list<std::pair<int, std::vector<int>>>(s.directions, [](PtbOut& w, const std::pair<int, std::vector<int>>& d) {
        w.byte(d.first).byte(int(d.second.size()));
        for (int v : d.second) {
            w.int16(v);
        }
    }, "CDirection");
    o.list<PtbChordText>(s.chordTexts, [](PtbOut& w, const PtbChordText& c) {
        w.byte(c.position).int16(c.k1).byte(c.k2).int16(c.k3).byte(0);
    }, "CChordText");
    o.list<PtbSlash>(s.slashes, [](PtbOut& w, const PtbSlash& r) { w.byte(r.position).byte(r.b).int32(r.c); },
                     "CRhythmSlash");
    // the staves follow the head of their list
    o.int16(int(s.staves.size()));
    if (!s.staves.empty()) {
        // Written by hand because list() has a fixed tag of 0x8001 and staves use 0x8002. The 6
        // must stay the length of the name.
        o.int16(0xffff).int16(1).int16(6).raw("CStaff");
    }
    for (size_t i = 0; i < s.staves.size(); ++i) {
        if (i) {
            o.int16(0x8002);
        }
        o.byte(0).byte(0).byte(0).byte(0).byte(0);
        o.list<PtbPosition>(s.staves[i].voice0, writePosition, "CPosition");
        o.list<PtbPosition>(s.staves[i].voice1, writePosition, "CPosition");
    }
    o.list<PtbBar>(s.bars, writeBar, "CBarline");
}

// All eight lists are written in this order even when empty, so an empty block is 16 zero bytes.
inline void writeBlock(PtbOut& o, const PtbBlock& b)
{
    o.list<PtbTrackInfo>(b.infos, [](PtbOut& w, const PtbTrackInfo& t) {
        w.byte(0).string(t.name).byte(t.patch).raw(QByteArray(7, '\0')).string("").byte(0);
        w.byte(int(t.tuning.size()));
        for (int p : t.tuning) {
            w.byte(p);
        }
    }, "CGuitar");
    o.list<PtbChord>(b.chords, [](PtbOut& w, const PtbChord& c) {
        w.int16(c.k1).byte(c.k2).int16(c.k3).byte(0).byte(0).byte(int(c.frets.size()));
        for (int f : c.frets) {
            w.byte(f);
        }
    }, "CChordDiagram");
    // The vector only supplies the count; its items are ignored and each text is the same. The
    // count must not be negative.
    o.list<int>(std::vector<int>(size_t(b.floatingTexts), 0), [](PtbOut& w, const int&) {
        w.string("text").int32(1).int32(2).int32(3).int32(4).byte(0);
        w.string("Arial").int32(10).int32(0).byte(0).byte(0).byte(0).int32(0);
    }, "CFloatingText");
    o.list<PtbGuitarIn>(b.guitarIns, [](PtbOut& w, const PtbGuitarIn& g) {
        w.int16(g.section).byte(0).byte(0).byte(g.slashMask).byte(g.staffMask);
    }, "CGuitarIn");
    o.list<PtbTempo>(b.tempos, [](PtbOut& w, const PtbTempo& t) {
        w.int16(t.section).byte(0).int16(t.tempo).int16(t.data).string(t.description);
    }, "CTempoMarker");
    o.list<int>(std::vector<int>(size_t(b.dynamics), 0), [](PtbOut& w, const int&) {
        w.int16(0).byte(0).byte(0).int16(0);
    }, "CDynamic");
    o.list<PtbSymbol>(b.symbols, [](PtbOut& w, const PtbSymbol& s) {
        // The value fills the upper half of the field: 7 is written as 00 00 07 00.
        w.int16(s.section).byte(s.position).int32(s.value << 16);
    }, "CSectionSymbol");
    o.list<PtbSection>(b.sections, writeSection, "CSection");
}

struct PtbSong {
    QByteArray tag = "ptab";
    int version = 4;
    int classification = 0;   // 0 song, 1 lesson
    QByteArray title = "Song";
    PtbBlock guitars;
    PtbBlock basses;

    // the version and song-information blocks
    QByteArray head() const
    {
        PtbOut o;
        o.raw(tag).int16(version);
        o.byte(classification);
        // Any other classification takes the song layout but keeps its own byte, which is how a
        // test gets a file with classification 2.
        if (classification == 1) {
            o.string(title).string("lesson").int16(0).byte(0).string("").string("").string("");
        } else {
            o.byte(0).string(title).string("artist");
            o.byte(0).byte(0).string("album").int16(1999).byte(0);   // variant 0
            o.byte(0).string("words").string("music");
            for (int i = 0; i < 7; ++i) {
                o.string("");
            }
        }
        return o.bytes;
    }

    QByteArray encode() const
    {
        PtbOut o;
        o.raw(head());
        writeBlock(o, guitars);
        writeBlock(o, basses);
        return o.bytes;
    }
};

}  // namespace CvTest

#endif
