/*
 * Builds the bytes of a binary Capella file from the inside out. CapWriter appends numbers and
 * strings to a byte array, and the free functions use it to turn small structs into finished
 * records. Each level takes the finished bytes of the level below: draw objects go into a chord or
 * rest, those into a voice, voices into a staff, staves into a system, and systems into capFile.
 * Records mostly carry no total length, so a reader finds the next one only if every flag, count
 * and field before it matches what was written.
 */
#ifndef CV_TEST_CAPWRITER_H
#define CV_TEST_CAPWRITER_H

// Writes binary Capella files for the tests: the compact integer and string
// forms, and records with their signature characters.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include "import_export/corpusout.h"

namespace CvTest {

// The methods return the writer, so a record reads as one chain in the order of its bytes.
class CapWriter
{
public:
    QByteArray data;

    CapWriter& byte(int v)
    {
        // Keeps the low eight bits: -1 becomes 0xFF, and 256 wraps to 0.
        data.append(char(v & 0xFF));
        return *this;
    }
    CapWriter& word(int v)
    {
        // Low byte first: 0x1234 is written as 34 12.
        byte(v);
        return byte(v >> 8);
    }
    CapWriter& dword(qint64 v)
    {
        // The low half goes first. The wide parameter lets unsigned 32-bit values through; higher
        // bits are dropped.
        word(int(v & 0xFFFF));
        return word(int((v >> 16) & 0xFFFF));
    }
    CapWriter& uns(quint64 v)
    {
        // Values up to 253 take one byte, since 254 and 255 announce a two-byte or four-byte
        // value. So 253 is FD, 254 is FE FE 00 and 300 is FE 2C 01.
        if (v < 254) {
            return byte(int(v));
        }
        if (v <= 0xFFFF) {
            return byte(254).word(int(v));
        }
        return byte(255).dword(qint64(v));
    }
    CapWriter& sint(int v)
    {
        // -128 and 127 would fit a byte, but their patterns 0x80 and 0x7F are the markers for the
        // longer forms. So 127 is written as 80 7F 00, -200 as 80 38 FF and 40000 as 7F 40 9C 00
        // 00.
        if (v >= -127 && v <= 126) {
            return byte(v);
        }
        if (v >= -32768 && v <= 32767) {
            return byte(0x80).word(v);
        }
        return byte(0x7F).dword(v);
    }
    CapWriter& str(const QByteArray& s)
    {
        // The length counts bytes and no terminator follows; an empty string is a single 0.
        uns(quint64(s.size()));
        data.append(s);
        return *this;
    }
    CapWriter& raw(const QByteArray& b)
    {
        data.append(b);
        return *this;
    }
    CapWriter& point(int x, int y) { return sint(x).sint(y); }
    CapWriter& extra() { return byte(0); }
    CapWriter& color(int index = 0) { return byte(index); }
    // a font record read as a new entry of the font list
    CapWriter& font(const QByteArray& face, int height = 12000, int weight = 400, bool italic = false)
    {
        // The 0 stands where fontRef writes a number, and the full record follows it.
        uns(0).dword(height).dword(0).dword(0).dword(0).dword(weight);
        byte(italic ? 1 : 0).byte(0).byte(0);
        for (int i = 0; i < 5; ++i) {
            byte(0);
        }
        return color(0).str(face);
    }
    // Must be 1 or more, because 0 in this place starts a new font record.
    CapWriter& fontRef(int n) { return uns(quint64(n)); }
};

// The common part of a chord or rest.
struct CapDur {
    // Shares its byte with the flags 0x20 and 0x40, so it must stay below 0x20. In the same way
    // dots must stay within 0 to 3, and tuplet within 1 to 15 when it is set.
    int base = 2;
    int dots = 0;
    bool noDuration = false;
    bool invisible = false;
    int tuplet = 0;
    bool tripartite = false;
    bool prolong = false;
    // a draw object list when not empty
    QByteArray objects;
};

inline void capDurational(CapWriter& w, const CapDur& d)
{
    w.byte(d.dots | (d.noDuration ? 4 : 0) | (d.invisible ? 0x20 : 0));
    // The two flags announce the parts that follow, so they use the same conditions as the writes
    // below. One dot, base 2 and tuplet 3 give 01 22 03.
    w.byte(d.base | (d.tuplet ? 0x20 : 0) | (d.objects.isEmpty() ? 0 : 0x40));
    if (d.tuplet) {
        w.byte(d.tuplet | (d.tripartite ? 0x10 : 0) | (d.prolong ? 0x20 : 0));
    }
    w.raw(d.objects);
}

inline QByteArray capRest(const CapDur& d, int fullMeasures = 0)
{
    CapWriter w;
    w.byte(0).extra();
    capDurational(w, d);
    // The count of full measures is written only behind a 1 here; a plain rest ends with this
    // byte.
    w.byte(fullMeasures ? 1 : 0);
    if (fullMeasures) {
        w.uns(quint64(fullMeasures));
    }
    return w.data;
}

struct CapNote {
    int step = 0;   // diatonic step number of the file
    int alter = 0;
};

struct CapChordExtra {
    int stemDir = 0;
    bool tieBegin = false;
    // -1 leaves the grace part out, as 0 is a style that gets written.
    int graceStyle = -1;
    // lyric slots: a null string is an empty slot
    QList<QString> verses;
    bool hyphen = false;
};

inline QByteArray capChordBody(const CapDur& d, const QList<CapNote>& notes, const CapChordExtra& x = CapChordExtra())
{
    CapWriter w;
    capDurational(w, d);
    // The flags are gathered first because their byte precedes the optional parts. Those follow in
    // the fixed order stem, grace, tie, verses, and each tests the same condition as its flag.
    int f = 0;
    if (x.stemDir) {
        f |= 4;
    }
    if (x.graceStyle >= 0) {
        f |= 8;
    }
    if (x.tieBegin) {
        f |= 0x10;
    }
    if (!x.verses.isEmpty()) {
        f |= 0x40;
    }
    w.byte(f);
    if (x.stemDir) {
        w.byte(x.stemDir).byte(0);
    }
    if (x.graceStyle >= 0) {
        w.byte(x.graceStyle).byte(0);
    }
    if (x.tieBegin) {
        w.byte(2);
    }
    if (!x.verses.isEmpty()) {
        w.uns(quint64(x.verses.size()));
        for (const QString& v : x.verses) {
            // Null and empty differ: a null string writes a lone 0, while an empty one writes a
            // verse with text of length 0.
            if (v.isNull()) {
                w.byte(0);
                continue;
            }
            w.byte(1).byte(0x10 | (x.hyphen ? 4 : 0)).str(v.toLatin1());
        }
    }
    w.uns(quint64(notes.size()));
    for (const CapNote& n : notes) {
        // The step keeps seven bits, so -1 becomes 0x7F. The alteration is shifted up by 2 to
        // avoid negative values: a flat gives 1 << 3 = 0x08, a natural 0x10.
        w.byte(n.step & 0x7F).byte((n.alter + 2) << 3);
    }
    return w.data;
}

inline QByteArray capChord(const CapDur& d, const QList<CapNote>& notes, const CapChordExtra& x = CapChordExtra())
{
    CapWriter w;
    // The leading 1 and the extra byte make the body an object of a voice. capFile uses the body
    // without them for its background chord.
    w.byte(1).extra().raw(capChordBody(d, notes, x));
    return w.data;
}

// form 0 G, 1 C, 2 F; line 0 top to 4 bottom; oct 0 up, 1 plain, 2 down
inline QByteArray capClef(int form, int line, int oct)
{
    return CapWriter().byte(2).extra().color().byte(form | (line << 3) | (oct << 6)).data;
}

inline QByteArray capKey(int fifths)
{
    // Seven flats to seven sharps become 0 to 14; two sharps give 9.
    return CapWriter().byte(3).extra().color().byte(fifths + 7).data;
}

inline QByteArray capMeter(int numerator, int denominatorByte)
{
    return CapWriter().byte(4).extra().color().byte(numerator).byte(denominatorByte).data;
}

inline QByteArray capBarline(int code)
{
    return CapWriter().byte(5).extra().color().byte(code).data;
}

// draw objects
inline CapWriter capDrawCommon(int type, int noteRange = 0)
{
    CapWriter w;
    // The head shared by the draw objects. The note range keeps twelve bits, so values above 4095
    // are cut.
    w.byte(type).byte(0).byte(0).byte(0).byte(0).sint(0).word(noteRange & 0x0FFF);
    return w;
}

inline QByteArray capDrawList(const QList<QByteArray>& objects)
{
    // An empty list still gives one byte, the count 0. Set as a CapDur's objects it is therefore
    // not empty, and the list flag is written.
    CapWriter w;
    w.uns(quint64(objects.size()));
    for (const QByteArray& o : objects) {
        w.raw(o);
    }
    return w.data;
}

inline QByteArray capSlur(int noteRange)
{
    CapWriter w = capDrawCommon(9, noteRange);
    for (int i = 0; i < 4; ++i) {
        w.point(0, 0);
    }
    return w.color().byte(0).byte(0).byte(0).byte(0).data;
}

inline QByteArray capWedge(int noteRange, bool decrescendo)
{
    CapWriter w = capDrawCommon(11, noteRange);
    return w.point(0, 0).point(10, 0).color().byte(0).byte(8 | (decrescendo ? 0x80 : 0)).data;
}

inline QByteArray capVolta(int noteRange, int first, int last, bool rightBent)
{
    CapWriter w = capDrawCommon(12, noteRange);
    // Both numbers share a byte, first in the low half and last in the high half: 1 to 2 gives
    // 0x21. Neither may exceed 15.
    return w.sint(0).sint(10).sint(0).color().byte(1 | (rightBent ? 2 : 0)).byte(first | (last << 4)).data;
}

inline QByteArray capTrill(int noteRange, bool sign)
{
    CapWriter w = capDrawCommon(15, noteRange);
    return w.sint(0).sint(10).sint(0).color().byte(sign ? 1 : 0).data;
}

// a simple text in a new font record
inline QByteArray capSimpleText(const QByteArray& text, const QByteArray& face, int align = 0, int weight = 400,
                                int noteRange = 0)
{
    CapWriter w = capDrawCommon(3, noteRange);
    return w.point(0, 0).byte(align).font(face, 12000, weight).str(text).data;
}

inline QByteArray capRichText(const QByteArray& rtf)
{
    CapWriter w = capDrawCommon(4);
    return w.point(0, 0).sint(100).sint(0).str(rtf).data;
}

inline QByteArray capTransposable(const QList<QByteArray>& variants)
{
    CapWriter w = capDrawCommon(1);
    return w.point(0, 0).byte(0).raw(capDrawList(variants)).sint(0).data;
}

inline QByteArray capGroup(const QByteArray& list)
{
    // The argument must already be a result of capDrawList, since no count is added here;
    // capTransposable takes the single objects and builds the list itself.
    CapWriter w = capDrawCommon(0);
    return w.point(0, 0).raw(list).data;
}

struct CapLayout {
    QByteArray description = "staff";
    QByteArray name;
    QByteArray abbrev;
    int sound = 0;
    int transpose = 0;
    bool percussion = false;
    int barlineMode = 0;
    int dataBlock = -1;   // length of a first data block, none below 0
};

inline QByteArray capStaffLayout(const CapLayout& l)
{
    CapWriter w;
    w.byte(l.barlineMode).byte(1);   // note lines code without its eleven bytes
    w.byte(0).sint(0).sint(0).sint(0).byte(0).byte(0);
    // Packed with the same shifts as in capClef: 0, 3 and 1 give 0x58.
    w.byte(0 | (3 << 3) | (1 << 6));
    w.byte((l.percussion ? 1 : 0) | (l.dataBlock >= 0 ? 2 : 0));
    if (l.dataBlock >= 0) {
        // A block of length 0 is still announced and written, unlike -1. The length has one byte,
        // so 255 is the limit.
        w.byte(0).byte(l.dataBlock).raw(QByteArray(l.dataBlock, 'd'));
    }
    w.sint(l.sound).sint(100).sint(l.transpose);
    w.str(l.description).str(l.name).str(l.abbrev).str("").str("");
    return w.data;
}

inline QByteArray capVoice(const QList<QByteArray>& objects)
{
    CapWriter w;
    // Font 1 is the layout font, which capFile writes before any voice.
    w.byte('C').byte(0).byte(0).fontRef(1).byte(0).extra();
    w.uns(quint64(objects.size()));
    for (const QByteArray& o : objects) {
        w.raw(o);
    }
    return w.data;
}

// time byte pair: numerator and (log2 of the denominator + 1)
inline QByteArray capStaff(int layoutIndex, const QList<QByteArray>& voices, int numerator = 4, int denominatorByte = 3)
{
    CapWriter w;
    // The layout index counts from 0 into the layouts of the file content, and takes one byte.
    w.byte('V').byte(numerator).byte(denominatorByte).byte(layoutIndex).sint(0).sint(0).color().extra();
    w.uns(quint64(voices.size()));
    for (const QByteArray& v : voices) {
        w.raw(v);
    }
    return w.data;
}

inline QByteArray capSystem(const QList<QByteArray>& staves)
{
    CapWriter w;
    w.byte('S').sint(0).byte(0).byte(0).byte(0).uns(0).color().extra().byte(0);
    w.uns(quint64(staves.size()));
    for (const QByteArray& s : staves) {
        w.raw(s);
    }
    return w.data;
}

struct CapBracketRange {
    int from = 0;
    int to = 0;
    bool curly = false;
};

struct CapFileContent {
    QList<CapLayout> layouts = { CapLayout() };
    QList<CapBracketRange> brackets;
    // the page objects: a draw object list of the background chord
    QByteArray pageObjects;
    QList<QByteArray> systems;
    int topDist = 0;
    // staff line distances in 1/100 mm
    int smallLineDist = 120;
    int normalLineDist = 176;
    // Written as it stands, without a length, as the first bytes of the file.
    QByteArray signature = "cap3-v:x";
    qint64 trailer = 0;
};

inline QByteArray capFile(const CapFileContent& f)
{
    // The order of the sections is fixed: the layout font has to come before the references to
    // font 1, and the layouts before the staves that name them by index.
    CapWriter w;
    w.raw(f.signature);
    w.str("a").str("b").str("c").uns(0).uns(0).byte(0);
    // layout section: line distances in 1/100, top distance, then the layout font (font 1)
    w.sint(f.smallLineDist).sint(f.normalLineDist).sint(f.topDist).sint(0).byte(0).byte(0).byte(0).byte(0).sint(0);
    w.font("Times New Roman");
    w.uns(quint64(f.layouts.size()));
    for (const CapLayout& l : f.layouts) {
        w.raw(capStaffLayout(l));
    }
    w.uns(quint64(f.brackets.size()));
    for (const CapBracketRange& b : f.brackets) {
        w.sint(b.from).sint(b.to).byte(b.curly ? 1 : 0);
    }
    w.byte(0).byte(0).byte(0).byte(0).extra();
    w.uns(0);   // draw objects, discarded
    w.uns(0);   // strings, discarded
    // The page objects travel as the draw list of a chord without notes; when they are empty the
    // list flag stays off.
    CapDur background;
    background.objects = f.pageObjects;
    w.raw(capChordBody(background, {}));
    w.byte(0).byte(0).byte(0).byte(0);
    w.fontRef(1);
    for (int i = 0; i < 5; ++i) {
        w.uns(0);
    }
    w.uns(quint64(f.systems.size()));
    for (const QByteArray& s : f.systems) {
        w.raw(s);
    }
    w.dword(f.trailer);
    return w.data;
}

}  // namespace CvTest

#endif
