/*
 * Exercises a key signature element on its own: the symbols it lays out for a key, clef and
 * preceding key, the XML it writes and reads, its accessibility text, its properties, and the
 * accidental state built from it. Several tests walk a table of rows and name the row in the
 * failure message. Symbol lists are compared as text through the two describe() functions, one for
 * real symbols and one for expected steps. XML passes through memory only, from written() to
 * readFrom(). The fixture's score is shared state: its file version decides how symbols are read,
 * and its undo stack takes the property changes.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>

#include "notes/accidentalstate.h"
#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_keysigelement {

using namespace Cv;

// An expected symbol in layout terms: x in staff spaces, line in half line distances counted
// downwards from the top line. In treble clef 0 is the top line, 4 the middle line and -1 the
// space above the staff.
struct Sym3 {
    SymId sym;
    double x;
    int line;
};

// Turns a symbol list into one string, so a mismatch shows both complete lists. The y position is
// divided by half the line distance, which gives the step again: y 2.25 at line distance 1.5 is
// 2.25 / 0.75 = 3. Since std::to_string keeps six decimals, tiny rounding differences in a value
// such as 3.35 do not matter.
std::string describe(const QList<KeySym>& l, double lineDistance = 1.0)
{
    std::string s;
    for (const KeySym& k : l) {
        s += std::string(Sym::id2name(k.sym)) + "(" + std::to_string(k.spos.x()) + ","
             + std::to_string(k.spos.y() / (0.5 * lineDistance)) + ") ";
    }
    return s;
}

// Builds real symbols from the expected steps with a half space per step, then uses the other
// overload at its default distance of 1.0. Step 3 becomes y 1.5 and is printed as 3 again, so
// expected rows stay the same whatever line distance the tested staff has.
std::string describe(const std::vector<Sym3>& l)
{
    QList<KeySym> ks;
    for (const Sym3& s : l) {
        KeySym k;
        k.sym = s.sym;
        k.spos = QPointF(s.x, s.line * 0.5);
        ks.append(k);
    }
    return describe(ks);
}

constexpr SymId S = SymId::accidentalSharp;
constexpr SymId F = SymId::accidentalFlat;
constexpr SymId N = SymId::accidentalNatural;

class KeySigElement : public CvTest::ElementTestBase
{
protected:
    // Returns the XML of one key signature. The writer lives in an inner block so that it is
    // destroyed before the buffer's bytes are taken; whatever it passes on at its end is then
    // included.
    QByteArray written(const KeySig& k)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            k.write(xml);
        }
        return buffer.data();
    }

    // A key signature read from the XML of one KeySig element.
    std::unique_ptr<KeySig> readFrom(const QByteArray& doc)
    {
        XmlReader e(doc, "test");
        // Moves the reader onto the KeySig start tag, so that read() begins inside the element and
        // handles its children.
        e.readNextStartElement();
        std::unique_ptr<KeySig> k(new KeySig(score.get()));
        k->read(e);
        return k;
    }
};

// The symbols of a standard key, in the order they are listed: naturals placed
// before, the key's accidentals last to first, naturals placed after.
TEST_F(KeySigElement, StandardKeySymbols)
{
    // Each symbol takes one space in x, counted across naturals and accidentals together. For D
    // after Bb the naturals take 0 and 1, so the sharps start at 2: F sharp at 2 and C sharp at 3,
    // listed in reverse. Naturals behind sharps stand a little further off, at 1.15 after one
    // sharp and 3.35 after three, while those behind the single flat of F follow at plain 1, 2 and
    // 3.
    const struct {
        const char* what;
        Key key;
        Key prev;
        // Selects where the naturals go. The rows show that it matters only when the old key has
        // accidentals to cancel; with C before, styles 0 and 2 both give just the new key.
        int naturalsStyle;
        std::vector<Sym3> syms;
    } rows[] = {
        { "G from C", Key::G, Key::C, 2, { { S, 0, 0 } } },
        { "F from C", Key::F, Key::C, 2, { { F, 0, 4 } } },
        { "C from C", Key::C, Key::C, 2, {} },
        { "E major", Key::E, Key::C, 0, { { S, 3, 2 }, { S, 2, -1 }, { S, 1, 3 }, { S, 0, 0 } } },
        { "C# major", Key::C_S, Key::C, 0,
          { { S, 6, 4 }, { S, 5, 1 }, { S, 4, 5 }, { S, 3, 2 }, { S, 2, -1 }, { S, 1, 3 }, { S, 0, 0 } } },
        { "Cb major", Key::C_B, Key::C, 0,
          { { F, 6, 7 }, { F, 5, 3 }, { F, 4, 6 }, { F, 3, 2 }, { F, 2, 5 }, { F, 1, 1 }, { F, 0, 4 } } },
        // opposite sides: the naturals come first
        { "D after Bb, style 2", Key::D, Key::B_B, 2, { { N, 0, 4 }, { N, 1, 1 }, { S, 3, 3 }, { S, 2, 0 } } },
        { "Eb after A, style 2", Key::E_B, Key::A, 2,
          { { N, 0, 0 }, { N, 1, 3 }, { N, 2, -1 }, { F, 5, 5 }, { F, 4, 1 }, { F, 3, 4 } } },
        // same side, style 1: the old key's remaining accidental first
        { "A after E, style 1", Key::A, Key::E, 1, { { N, 0, 2 }, { S, 3, -1 }, { S, 2, 3 }, { S, 1, 0 } } },
        // same side, style 2: after the key, with more room where the next sharp line is lower
        { "A after E, style 2", Key::A, Key::E, 2, { { S, 2, -1 }, { S, 1, 3 }, { S, 0, 0 }, { N, 3.35, 2 } } },
        { "G after D, style 2", Key::G, Key::D, 2, { { S, 0, 0 }, { N, 1.15, 3 } } },
        { "F after Ab, style 2", Key::F, Key::A_B, 2, { { F, 0, 4 }, { N, 1, 1 }, { N, 2, 5 }, { N, 3, 2 } } },
        { "D after G, style 2", Key::D, Key::G, 2, { { S, 1, 3 }, { S, 0, 0 } } },
        // style 0 cancels only into C major
        { "A after E, style 0", Key::A, Key::E, 0, { { S, 2, -1 }, { S, 1, 3 }, { S, 0, 0 } } },
        { "D after Bb, style 0", Key::D, Key::B_B, 0, { { S, 1, 3 }, { S, 0, 0 } } },
        { "C after A, style 0", Key::C, Key::A, 0, { { N, 0, 0 }, { N, 1, 3 }, { N, 2, -1 } } },
        { "C after Bb, style 1", Key::C, Key::B_B, 1, { { N, 0, 4 }, { N, 1, 1 } } },
        // a key still holding the invalid key lays out as far as the key lines go
        { "invalid key", Key::INVALID, Key::INVALID, 2,
          { { F, 6, 7 }, { F, 5, 3 }, { F, 4, 6 }, { F, 3, 2 }, { F, 2, 5 }, { F, 1, 1 }, { F, 0, 4 } } },
    };
    for (const auto& r : rows) {
        KeySig k(score.get());
        KeySigEvent ev;
        ev.setKey(r.key);
        // A default event stands in for the invalid key here, so the row covers a key signature
        // whose key was never set. Its number is -8, one beyond the seven flats of C flat major,
        // and the expected layout stops at seven.
        if (r.key == Key::INVALID) {
            ev = KeySigEvent();
        }
        k.setKeySigEvent(ev);
        // The event must be in place before this call, because the symbols are stored in the key
        // signature's own event and read back from there. The previous key decides which naturals
        // appear.
        k.layoutSymbols(ClefType::G, r.prev, r.naturalsStyle);
        EXPECT_EQ(describe(k.keySigEvent().keySymbols()), describe(r.syms)) << r.what;
    }
}

// Seven sharps and seven flats show every clef's key lines.
TEST_F(KeySigElement, KeyLinesOfEveryClef)
{
    // Clefs with the same lines share a row. Index i is the position in the order of accidentals,
    // F C G D A E B for sharps and B E A D G C F for flats. In the first row sharps[6] and
    // flats[0] are therefore both 4, the line of B.
    const struct {
        std::vector<const char*> clefs;
        int sharps[7];
        int flats[7];
    } rows[] = {
        { { "G", "G15mb", "G8vb", "G8va", "G15ma", "G8vbo", "G8vbp", "C_19C", "F5", "PERC", "PERC2", "TAB", "TAB4",
            "TAB2", "TAB4_SERIF" },
          { 0, 3, -1, 2, 5, 1, 4 }, { 4, 1, 5, 2, 6, 3, 7 } },
        { { "G1", "F", "F15mb", "F8vb", "F8va", "F15ma", "F_F18C", "F_19C" }, { 2, 5, 1, 4, 7, 3, 6 },
          { 6, 3, 7, 4, 8, 5, 9 } },
        { { "C1", "C1_F18C", "C1_F20C" }, { 5, 1, 4, 0, 3, -1, 2 }, { 2, 6, 3, 7, 4, 8, 5 } },
        { { "C2" }, { 3, 6, 2, 5, 1, 4, 0 }, { 0, 4, 1, 5, 2, 6, 3 } },
        { { "C3", "C3_F18C", "C3_F20C" }, { 1, 4, 0, 3, 6, 2, 5 }, { 5, 2, 6, 3, 7, 4, 8 } },
        { { "C4", "C4_F18C", "C4_F20C" }, { 6, 2, 5, 1, 4, 0, 3 }, { 3, 0, 4, 1, 5, 2, 6 } },
        { { "C5", "F3" }, { 4, 0, 3, -1, 2, 5, 1 }, { 1, 5, 2, 6, 3, 7, 4 } },
    };
    // Compared with ClefType::MAX at the end, so a clef type added without an entry in the table
    // makes the test fail. This relies on each tag standing in the table just once.
    int clefsSeen = 0;
    for (const auto& r : rows) {
        for (const char* tag : r.clefs) {
            const ClefType clef = ClefInfo::tag2type(tag);
            // Stops the test at a tag that names no clef, which would otherwise be counted and
            // laid out as if it were valid.
            ASSERT_NE(clef, ClefType::INVALID) << tag;
            ++clefsSeen;
            for (const bool sharps : { true, false }) {
                KeySig k(score.get());
                k.setKey(sharps ? Key::C_S : Key::C_B);
                k.layoutSymbols(clef, Key::C, 2);
                std::vector<Sym3> expected;
                // Runs downwards because the layout lists the last accidental first. The x
                // position is still i, so the first expected symbol is the seventh accidental at x
                // 6 and the last is the first one at x 0.
                for (int i = 6; i >= 0; --i) {
                    expected.push_back({ sharps ? S : F, double(i), sharps ? r.sharps[i] : r.flats[i] });
                }
                EXPECT_EQ(describe(k.keySigEvent().keySymbols()), describe(expected)) << tag;
            }
            // naturals use the lines of the key they cancel
            KeySig k(score.get());
            // C after B flat leaves two naturals and nothing else. Unlike the accidentals they are
            // listed from first to last: in treble clef step 4 at x 0, then step 1 at x 1.
            k.setKey(Key::C);
            k.layoutSymbols(clef, Key::B_B, 2);
            EXPECT_EQ(describe(k.keySigEvent().keySymbols()), describe({ { N, 0, r.flats[0] }, { N, 1, r.flats[1] } }))
                << tag;
        }
    }
    EXPECT_EQ(clefsSeen, int(ClefType::MAX));
}

// Symbols stand on lines of the staff type's line distance; layout turns staff
// spaces into raster positions and unites the symbol boxes.
TEST_F(KeySigElement, LayoutPositionsAndBox)
{
    // Gives the score a staff whose lines are 1.5 spaces apart, from tick 0 on. It has to be in
    // the staff list before the key signature below refers to it by track.
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    StaffType wide;
    wide.setLineDistance(Spatium(1.5));
    staff->setStaffType(Fraction(0, 1), wide);

    KeySig k(score.get());
    // Ties the key signature to the wide staff. Track 0 lies on the first staff, and that staff's
    // type supplies the line distance used by layoutSymbols.
    k.setTrack(0);
    k.setKey(Key::D);
    k.layoutSymbols(ClefType::G, Key::C, 2);
    EXPECT_EQ(describe(k.keySigEvent().keySymbols(), 1.5), describe({ { S, 1, 3 }, { S, 0, 0 } }));
    // The C sharp stands 3 steps below the top line, and a step is half of 1.5, so y is 3 * 0.75 =
    // 2.25 spaces. This checks the stored value itself, without the division made by describe().
    EXPECT_DOUBLE_EQ(k.keySigEvent().keySymbols()[0].spos.y(), 2.25);

    // A custom key keeps the user's positions.
    KeySig c(score.get());
    KeySigEvent ev;
    ev.setKey(Key::C);
    ev.setCustom(true);
    // Any mode but NONE would do: a custom signature with mode NONE counts as atonal, and this
    // case needs its symbols.
    ev.setMode(KeyMode::MAJOR);
    for (const auto& p : { std::make_pair(S, QPointF(0.0, 1.5)), std::make_pair(F, QPointF(2.0, -0.5)) }) {
        KeySym ks;
        ks.sym = p.first;
        ks.spos = p.second;
        ev.keySymbols().append(ks);
    }
    c.setKeySigEvent(ev);
    // Keeps spos, which is in staff spaces, as it was given and derives pos from it by multiplying
    // with the size of a space.
    c.layout();
    const double sp = spatium();
    const QList<KeySym>& syms = c.keySigEvent().keySymbols();
    ASSERT_EQ(syms.size(), 2);
    EXPECT_EQ(syms[0].pos, QPointF(0.0, 1.5 * sp));
    EXPECT_EQ(syms[1].pos, QPointF(2.0 * sp, -0.5 * sp));
    // The box is the union of both glyph boxes, each moved to its own position. A box taken from
    // the glyphs at the origin would miss the offset of 2 spaces between them.
    const QRectF expected = c.symBbox(S).translated(syms[0].pos) | c.symBbox(F).translated(syms[1].pos);
    EXPECT_EQ(c.bbox(), expected);
    EXPECT_GT(c.bbox().width(), 2.0 * sp);

    // A palette key signature: treble clef, no naturals, symbols one space apart.
    KeySig p(score.get());
    // No track and no staff are set, so layout() must supply the clef, previous key and line
    // distance itself. The symbols are listed last first: entry 0 is the third flat, at x 2 and
    // step 5, which is 5 * 0.5 = 2.5 spaces down.
    p.setKey(Key::E_B);
    p.layout();
    ASSERT_EQ(p.keySigEvent().keySymbols().size(), 3);
    EXPECT_EQ(p.keySigEvent().keySymbols()[0].pos, QPointF(2.0 * sp, 2.5 * sp));
    EXPECT_FALSE(p.bbox().isEmpty());
}

TEST_F(KeySigElement, WriteAndReadBack)
{
    // Makes the same three symbols for whichever mode is passed, so any difference between the two
    // written documents comes from the mode alone.
    auto customEvent = [](KeyMode mode) {
        KeySigEvent ev;
        ev.setKey(Key::C);
        ev.setCustom(true);
        ev.setMode(mode);
        const std::pair<SymId, QPointF> syms[] = {
            { SymId::accidentalKoron, QPointF(0.0, 1.5) },
            { SymId::accidentalDoubleSharp, QPointF(1.25, -0.5) },
            { SymId::accidentalFlat, QPointF(2.5, 3.0) },
        };
        for (const auto& p : syms) {
            KeySym ks;
            ks.sym = p.first;
            ks.spos = p.second;
            ev.keySymbols().append(ks);
        }
        return ev;
    };

    // custom: the symbols and their positions survive
    KeySig custom(score.get());
    custom.setKeySigEvent(customEvent(KeyMode::UNKNOWN));
    const QByteArray customXml = written(custom);
    EXPECT_TRUE(customXml.contains("<custom>1</custom>")) << customXml.constData();
    EXPECT_TRUE(customXml.contains("<sym>accidentalKoron</sym>")) << customXml.constData();
    // UNKNOWN is the mode of a signature that was given none, and it leaves no trace in the file.
    EXPECT_FALSE(customXml.contains("<mode>")) << customXml.constData();
    auto c = readFrom(customXml);
    EXPECT_TRUE(c->isCustom());
    EXPECT_EQ(c->keySigEvent(), custom.keySigEvent());
    ASSERT_EQ(c->keySigEvent().keySymbols().size(), 3);
    // Checks the positions one by one as well, so they are covered whatever the comparison of
    // events takes into account. Values such as 1.25 and -0.5 are exact in binary, which lets them
    // survive the text form unchanged.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->keySigEvent().keySymbols()[i].spos, custom.keySigEvent().keySymbols()[i].spos) << i;
    }

    // atonal: "custom" with mode none, read back without symbols
    KeySig atonal(score.get());
    // The event still holds three symbols at this point. Writing leaves them out because mode NONE
    // makes the signature atonal, so what comes back has an empty list.
    atonal.setKeySigEvent(customEvent(KeyMode::NONE));
    const QByteArray atonalXml = written(atonal);
    EXPECT_TRUE(atonalXml.contains("<custom>1</custom>")) << atonalXml.constData();
    EXPECT_TRUE(atonalXml.contains("<mode>none</mode>")) << atonalXml.constData();
    EXPECT_FALSE(atonalXml.contains("KeySym")) << atonalXml.constData();
    auto a = readFrom(atonalXml);
    EXPECT_TRUE(a->isCustom());
    EXPECT_TRUE(a->isAtonal());
    EXPECT_TRUE(a->keySigEvent().keySymbols().isEmpty());

    // standard key with mode and both flags
    KeySig standard(score.get());
    standard.setKey(Key::B_B);
    standard.keySigEvent();
    // Works on a copy: mode and instrument flag are set there, and the key signature changes only
    // when the event is handed back to it. The courtesy flag belongs to the element and is set
    // separately.
    KeySigEvent ev = standard.keySigEvent();
    ev.setMode(KeyMode::DORIAN);
    ev.setForInstrumentChange(true);
    standard.setKeySigEvent(ev);
    standard.setShowCourtesy(false);
    const QByteArray standardXml = written(standard);
    EXPECT_TRUE(standardXml.contains("<accidental>-2</accidental>")) << standardXml.constData();
    EXPECT_TRUE(standardXml.contains("<mode>dorian</mode>")) << standardXml.constData();
    EXPECT_TRUE(standardXml.contains("<showCourtesySig>0</showCourtesySig>")) << standardXml.constData();
    EXPECT_TRUE(standardXml.contains("<forInstrumentChange>1</forInstrumentChange>")) << standardXml.constData();
    auto s = readFrom(standardXml);
    EXPECT_EQ(s->keySigEvent(), standard.keySigEvent());
    EXPECT_EQ(s->mode(), KeyMode::DORIAN);
    EXPECT_FALSE(s->showCourtesy());
    EXPECT_TRUE(s->forInstrumentChange());

    // defaults write nothing optional
    KeySig plain(score.get());
    plain.setKey(Key::C);
    // Three line ends are the opening tag, one child and the closing tag. Any optional value
    // written at its default would add a line and fail here.
    EXPECT_EQ(written(plain).count('\n'), 3) << written(plain).constData();
}

TEST_F(KeySigElement, ReadsOlderForms)
{
    // What reading makes of missing, old or odd input. An absent key becomes C, and 9 accidentals
    // are limited to the 7 of C sharp major. An unknown mode name leaves the mode UNKNOWN without
    // harming the key. The custom tag makes the signature custom whatever its number, and without
    // symbols the mode becomes NONE.
    const struct {
        const char* xml;
        Key key;
        bool custom;
        KeyMode mode;
    } rows[] = {
        { "<KeySig/>", Key::C, false, KeyMode::UNKNOWN },
        { "<KeySig><showNaturals>1</showNaturals><natural>2</natural></KeySig>", Key::C, false, KeyMode::UNKNOWN },
        { "<KeySig><subtype>13</subtype></KeySig>", Key::E_B, false, KeyMode::UNKNOWN },
        { "<KeySig><accidental>9</accidental></KeySig>", Key::C_S, false, KeyMode::UNKNOWN },
        { "<KeySig><accidental>3</accidental><mode>lydisch</mode></KeySig>", Key::A, false, KeyMode::UNKNOWN },
        { "<KeySig><accidental>-1</accidental><mode>minor</mode></KeySig>", Key::F, false, KeyMode::MINOR },
        { "<KeySig><custom>0</custom></KeySig>", Key::C, true, KeyMode::NONE },
        { "<KeySig><custom>1</custom><KeySym><sym>accidentalSharp</sym><pos x=\"1\" y=\"2\"/></KeySym></KeySig>",
          Key::C, true, KeyMode::UNKNOWN },
    };
    for (const auto& r : rows) {
        auto k = readFrom(r.xml);
        EXPECT_EQ(k->key(), r.key) << r.xml;
        EXPECT_EQ(k->isCustom(), r.custom) << r.xml;
        EXPECT_EQ(k->mode(), r.mode) << r.xml;
    }

    // symbols given by number or by an unknown name; other children are skipped
    auto k = readFrom("<KeySig><custom>1</custom>"
                      "<KeySym><sym>" + QByteArray::number(int(SymId::accidentalNatural)) + "</sym><junk/></KeySym>"
                      "<KeySym><sym>noSuchSymbol</sym><pos x=\"0.5\" y=\"-1\"/></KeySym></KeySig>");
    // A symbol that cannot be resolved still keeps its entry and position, as noSym, so the list
    // has as many entries as the file has KeySym elements. The first one has no position and
    // contains a foreign child, and neither stops the reading of the second.
    ASSERT_EQ(k->keySigEvent().keySymbols().size(), 2);
    EXPECT_EQ(k->keySigEvent().keySymbols()[0].sym, SymId::accidentalNatural);
    EXPECT_EQ(k->keySigEvent().keySymbols()[1].sym, SymId::noSym);
    EXPECT_EQ(k->keySigEvent().keySymbols()[1].spos, QPointF(0.5, -1.0));
}

// Files of format 1.14 and older give custom symbols by old number or old name.
TEST_F(KeySigElement, ReadsSymbolsOfOldFiles)
{
    // Mixes the forms on purpose: an old number with a meaning, an old name, a current name, and
    // an old number without a meaning. One document read under different versions then shows which
    // lookup was used.
    const QByteArray doc = "<KeySig><custom>1</custom>"
                           "<KeySym><sym>32</sym><pos x=\"0\" y=\"1\"/></KeySym>"
                           "<KeySym><sym>flat flat</sym></KeySym>"
                           "<KeySym><sym>accidentalSharp</sym></KeySym>"
                           "<KeySym><sym>35</sym></KeySym>"
                           "</KeySig>";
    // Up to 114 numbers and names go through the old tables, where the current name
    // accidentalSharp is unknown and gives noSym. From 115 on the same text is taken as current
    // symbol ids and names, so 32 is whatever Sym::toSymId makes of it and the old name fails
    // instead.
    const struct {
        int version;
        SymId syms[4];
    } rows[] = {
        { 114, { SymId::accidentalSharp, SymId::accidentalDoubleFlat, SymId::noSym, SymId::noSym } },
        { 100, { SymId::accidentalSharp, SymId::accidentalDoubleFlat, SymId::noSym, SymId::noSym } },
        { 115, { Sym::toSymId(32), SymId::noSym, SymId::accidentalSharp, Sym::toSymId(35) } },
    };
    for (const auto& r : rows) {
        // Has to come before reading, since the key signature takes the version from its score.
        // GoogleTest builds a new fixture for each test, so the last version set here does not
        // reach other tests.
        score->setCvcVersion(r.version);
        auto k = readFrom(doc);
        const QList<KeySym>& l = k->keySigEvent().keySymbols();
        ASSERT_EQ(l.size(), 4) << r.version;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(l[i].sym, r.syms[i]) << r.version << " symbol " << i;
        }
        EXPECT_EQ(l[0].spos, QPointF(0.0, 1.0)) << r.version;
    }
}

TEST_F(KeySigElement, ConvertFromOldId)
{
    // Covers every number from 31 to 58 and also -1. Valid old numbers run from 32 to 57 with gaps
    // at 35, 43, 47, 52 and 54; the gaps and everything outside must give noSym rather than a
    // neighbouring symbol.
    const std::pair<int, SymId> rows[] = {
        { 31, SymId::noSym },
        { 32, SymId::accidentalSharp },
        { 33, SymId::accidentalThreeQuarterTonesSharpArrowUp },
        { 34, SymId::accidentalQuarterToneSharpArrowDown },
        { 35, SymId::noSym },
        { 36, SymId::accidentalQuarterToneSharpStein },
        { 37, SymId::accidentalBuyukMucennebSharp },
        { 38, SymId::accidentalKomaSharp },
        { 39, SymId::accidentalThreeQuarterTonesSharpStein },
        { 40, SymId::accidentalNatural },
        { 41, SymId::accidentalQuarterToneSharpNaturalArrowUp },
        { 42, SymId::accidentalQuarterToneFlatNaturalArrowDown },
        { 43, SymId::noSym },
        { 44, SymId::accidentalFlat },
        { 45, SymId::accidentalQuarterToneFlatArrowUp },
        { 46, SymId::accidentalThreeQuarterTonesFlatArrowDown },
        { 47, SymId::noSym },
        { 48, SymId::accidentalBakiyeFlat },
        { 49, SymId::accidentalBuyukMucennebFlat },
        { 50, SymId::accidentalThreeQuarterTonesFlatZimmermann },
        { 51, SymId::accidentalQuarterToneFlatStein },
        { 52, SymId::noSym },
        { 53, SymId::accidentalDoubleFlat },
        { 54, SymId::noSym },
        { 55, SymId::accidentalDoubleSharp },
        { 56, SymId::accidentalSori },
        { 57, SymId::accidentalKoron },
        { 58, SymId::noSym },
        { -1, SymId::noSym },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(KeySig::convertFromOldId(r.first), r.second) << r.first;
    }
}

TEST_F(KeySigElement, AccessibleInfo)
{
    const struct {
        Key key;
        const char* name;
    } rows[] = {
        { Key::C, "C major, A minor" },
        { Key::G, "G major, E minor" },
        { Key::D, "D major, B minor" },
        { Key::A, "A major, F♯ minor" },
        { Key::E, "E major, C♯ minor" },
        { Key::B, "B major, G♯ minor" },
        { Key::F_S, "F♯ major, D♯ minor" },
        { Key::C_S, "C♯ major, A♯ minor" },
        { Key::F, "F major, D minor" },
        { Key::B_B, "B♭ major, G minor" },
        { Key::E_B, "E♭ major, C minor" },
        { Key::A_B, "A♭ major, F minor" },
        { Key::D_B, "D♭ major, B♭ minor" },
        { Key::G_B, "G♭ major, E♭ minor" },
        { Key::C_B, "C♭ major, A♭ minor" },
    };
    for (const auto& r : rows) {
        KeySig k(score.get());
        k.setKey(r.key);
        // The names contain sharp and flat signs outside ASCII, so they are decoded as UTF-8
        // explicitly.
        EXPECT_EQ(k.accessibleInfo(), QString("Key Signature: ") + QString::fromUtf8(r.name)) << int(r.key);
    }
    // the mode does not change the text
    KeySig minor(score.get());
    minor.setKey(Key::F);
    minor.setProperty(Pid::KEYSIG_MODE, int(KeyMode::MINOR));
    EXPECT_EQ(minor.accessibleInfo(), QString("Key Signature: F major, D minor"));

    KeySig atonal(score.get());
    KeySigEvent ev;
    ev.setKey(Key::C);
    ev.setCustom(true);
    ev.setMode(KeyMode::NONE);
    atonal.setKeySigEvent(ev);
    EXPECT_EQ(atonal.accessibleInfo(), QString("Key Signature: Open/Atonal"));

    // Only the mode differs from the atonal case above. The event is a separate copy, so it has to
    // be set again before the text can change.
    ev.setMode(KeyMode::UNKNOWN);
    atonal.setKeySigEvent(ev);
    EXPECT_EQ(atonal.accessibleInfo(), QString("Key Signature: Custom"));

    // the invalid key says its number rather than reading outside the name list
    KeySig invalid(score.get());
    EXPECT_EQ(invalid.accessibleInfo(), QString("Key Signature: -8"));
}

TEST_F(KeySigElement, PropertiesAndCopies)
{
    KeySig k(score.get());
    for (Pid id : { Pid::KEY, Pid::SHOW_COURTESY, Pid::KEYSIG_MODE }) {
        EXPECT_EQ(k.getProperty(id), k.propertyDefault(id)) << propertyName(id);
    }
    // Takes a plain number and limits it as reading does: 12 becomes 7, the key with seven sharps.
    EXPECT_TRUE(k.setProperty(Pid::KEY, 12));
    EXPECT_EQ(k.key(), Key::C_S);
    EXPECT_TRUE(k.setProperty(Pid::SHOW_COURTESY, false));
    EXPECT_FALSE(k.showCourtesy());

    // a generated key signature refuses its own properties, not the generic ones
    k.setGenerated(true);
    for (const auto& p : { std::make_pair(Pid::KEY, QVariant(2)), std::make_pair(Pid::SHOW_COURTESY, QVariant(true)),
                           std::make_pair(Pid::KEYSIG_MODE, QVariant(int(KeyMode::MINOR))) }) {
        // A refusal means both a false return and an unchanged value; the checks after the loop
        // cover the second half.
        EXPECT_FALSE(k.setProperty(p.first, p.second)) << propertyName(p.first);
    }
    EXPECT_EQ(k.key(), Key::C_S);
    EXPECT_FALSE(k.showCourtesy());
    EXPECT_EQ(k.mode(), KeyMode::UNKNOWN);
    // Setting a generic property succeeds and also ends the generated state. The refusals above
    // therefore have to be tested before this line, as afterwards the signature is an ordinary
    // one.
    EXPECT_TRUE(k.setProperty(Pid::VISIBLE, false));
    EXPECT_FALSE(k.generated());
    EXPECT_FALSE(k.setProperty(Pid::PITCH, 60));

    // copies keep the event and courtesy flag, never the hidden naturals
    k.setHideNaturals(true);
    // The clone is a new object owned by the pointer. It compares equal although only the original
    // hides its naturals, so that flag takes no part in the comparison.
    std::unique_ptr<KeySig> c(k.clone());
    EXPECT_EQ(*c, k);
    EXPECT_FALSE(c->showCourtesy());
    EXPECT_FALSE(c->hideNaturals());

    // changes through the undo stack
    begin();
    k.undoSetShowCourtesy(true);
    k.undoSetMode(KeyMode::MINOR);
    // Repeats a value that is already set. All three changes lie between begin() and end() and
    // form one undo step, so a single undo must still lead back to false and not stop at true.
    k.undoSetShowCourtesy(true);
    end();
    EXPECT_TRUE(k.showCourtesy());
    EXPECT_EQ(k.mode(), KeyMode::MINOR);
    score->undoStack()->undo();
    EXPECT_FALSE(k.showCourtesy());
    EXPECT_EQ(k.mode(), KeyMode::UNKNOWN);

    KeySigEvent ev;
    ev.setKey(Key::G);
    k.changeKeySigEvent(ev);
    EXPECT_EQ(k.keySigEvent(), ev);
}

// A custom symbol far below the staff gives a negative step under the clef: the
// accidental state from such a key signature keeps to its 75 steps and still
// alters the symbol's letter in every octave.
TEST_F(KeySigElement, CustomSymbolBelowTheRangeOfSteps)
{
    auto k = readFrom("<KeySig><custom>1</custom>"
                      "<KeySym><sym>accidentalSharp</sym><pos x=\"0\" y=\"40\"/></KeySym>"
                      "<KeySym><sym>accidentalFlat</sym><pos x=\"1\" y=\"-40\"/></KeySym></KeySig>");
    ASSERT_EQ(k->keySigEvent().keySymbols().size(), 2);
    k->layout();

    for (ClefType clef : { ClefType::G, ClefType::F, ClefType::C3 }) {
        // The symbols stand 40 spaces below and above the origin, and a space holds two steps, so
        // each is 80 steps away from the clef's offset.
        const int low = ClefInfo::pitchOffset(clef) - 80;
        const int high = ClefInfo::pitchOffset(clef) + 80;
        // Makes sure the case is worth testing: for each of these clefs one symbol must fall below
        // step 0 and the other beyond the last step.
        ASSERT_LT(low, 0);
        ASSERT_GE(high, AccidentalState::steps);
        AccidentalState as;
        as.init(k->keySigEvent(), clef);
        // In C++ the remainder of a negative number is negative, so 7 is added before the second
        // remainder. With low at -33, for example, -33 % 7 is -5 and the letter is 2.
        const int sharpLetter = ((low % 7) + 7) % 7;
        const int flatLetter = high % 7;
        for (int step = 0; step < AccidentalState::steps; ++step) {
            AccidentalVal expected = AccidentalVal::NATURAL;
            // The order of the two tests does not matter: high and low are 160 steps apart, and
            // 160 % 7 is 6, so the two letters never coincide.
            if (step % 7 == sharpLetter) {
                expected = AccidentalVal::SHARP;
            } else if (step % 7 == flatLetter) {
                expected = AccidentalVal::FLAT;
            }
            EXPECT_EQ(as.accidentalVal(step), expected) << step;
        }
    }
}

}  // namespace tst_keysigelement
