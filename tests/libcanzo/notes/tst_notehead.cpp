/*
 * Checks how noteheads are looked up by name, by symbol and by scheme. The short form of noteHead
 * goes by stem direction, group and type into a symbol table; the long form first lets a scheme
 * turn pitch class and key into a group and then uses the same table. The scheme tests therefore
 * give expected results as calls of the short form and pin a few to symbol names. The palette
 * element goes the other way, from its symbol back to a group. The last tests follow group, type
 * and scheme through property text and XML, where unknown names become defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>

#include "notes/accidental.h"
#include "notes/notehead.h"
#include "core/property.h"
#include "libcanzo/roundtrip.h"
#include "symbols/sym.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_notehead {

using namespace Cv;

using G = NoteHead::Group;
using T = NoteHead::Type;
using S = NoteHead::Scheme;

// First argument of noteHead: 1 takes the up-stem side of the table, 0 the down-stem one.
constexpr int UP = 1;
constexpr int DOWN = 0;

// Returns a std::string so that EXPECT_EQ compares the text and a failure prints the name and not
// a number.
std::string symName(SymId id)
{
    return Sym::id2name(id);
}

// --- names -------------------------------------------------------------------

TEST(NoteHeadNames, everyGroupReadsBackFromItsFileName)
{
    // name2group answers HEAD_NORMAL for a name it does not know, so any other group whose name is
    // missing there fails here. Two groups sharing one name would fail as well, since only one of
    // them can read back.
    for (int i = 0; i < int(G::HEAD_GROUPS); ++i) {
        const QString name = NoteHead::group2name(G(i));
        EXPECT_FALSE(name.isEmpty()) << i;
        EXPECT_EQ(NoteHead::name2group(name), G(i)) << name.toStdString();
        EXPECT_FALSE(NoteHead::group2userName(G(i)).isEmpty()) << i;
    }
}

TEST(NoteHeadNames, groupNamesAtTheEndsAndInTheMiddle)
{
    struct Case {
        G group;
        const char* name;
        const char* userName;
    };
    // File names do not follow from the enumerators: HEAD_BREVIS_ALT is altbrevis and HEAD_A_SHARP
    // is a-sharp-name. User names hold sharp and flat signs outside ASCII, hence fromUtf8 below.
    const Case cases[] = {
        { G::HEAD_NORMAL, "normal", "Normal" },
        { G::HEAD_XCIRCLE, "xcircle", "XCircle" },
        { G::HEAD_SLASHED1, "slashed1", "Slashed (Forwards)" },
        { G::HEAD_BREVIS_ALT, "altbrevis", "Alt. Brevis" },
        { G::HEAD_TI, "ti", "Ti" },
        { G::HEAD_DO_WALKER, "do-walker", "Do (Walker)" },
        { G::HEAD_SI_NAME, "si-name", "Si (Name)" },
        { G::HEAD_A_SHARP, "a-sharp-name", "A\u266F (Name)" },
        { G::HEAD_G_FLAT, "g-flat-name", "G\u266D (Name)" },
        { G::HEAD_H_SHARP, "h-sharp-name", "H\u266F (Name)" },
        { G::HEAD_CUSTOM, "custom", "Custom" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoteHead::group2name(c.group), c.name);
        EXPECT_EQ(NoteHead::group2userName(c.group), QString::fromUtf8(c.userName)) << c.name;
    }
}

TEST(NoteHeadNames, valuesOutsideTheEnumerationsHaveNoName)
{
    // The lookups have to check both ends of the range: HEAD_INVALID is -1, HEAD_GROUPS,
    // HEAD_TYPES and HEAD_SCHEMES lie past the last named value, and the casts reach numbers
    // further out.
    EXPECT_TRUE(NoteHead::group2name(G::HEAD_INVALID).isEmpty());
    EXPECT_TRUE(NoteHead::group2name(G::HEAD_GROUPS).isEmpty());
    EXPECT_TRUE(NoteHead::group2userName(G(100)).isEmpty());
    EXPECT_TRUE(NoteHead::type2name(T::HEAD_TYPES).isEmpty());
    EXPECT_TRUE(NoteHead::type2name(T(-2)).isEmpty());
    EXPECT_TRUE(NoteHead::scheme2name(S::HEAD_SCHEMES).isEmpty());
    EXPECT_TRUE(NoteHead::scheme2userName(S(-2)).isEmpty());
}

TEST(NoteHeadNames, typesAndSchemes)
{
    struct TypeCase {
        T type;
        const char* name;
        const char* userName;
    };
    const TypeCase types[] = {
        { T::HEAD_AUTO, "auto", "Auto" }, { T::HEAD_WHOLE, "whole", "Whole" }, { T::HEAD_HALF, "half", "Half" },
        { T::HEAD_QUARTER, "quarter", "Quarter" }, { T::HEAD_BREVIS, "breve", "Breve" },
    };
    for (const TypeCase& c : types) {
        EXPECT_EQ(NoteHead::type2name(c.type), c.name);
        EXPECT_EQ(NoteHead::type2userName(c.type), c.userName);
        EXPECT_EQ(NoteHead::name2type(c.name), c.type);
    }

    struct SchemeCase {
        S scheme;
        const char* name;
        const char* userName;
    };
    const SchemeCase schemes[] = {
        { S::HEAD_AUTO, "auto", "Auto" },
        { S::HEAD_NORMAL, "normal", "Normal" },
        { S::HEAD_PITCHNAME, "name-pitch", "Pitch Names" },
        { S::HEAD_PITCHNAME_GERMAN, "name-pitch-german", "German Pitch Names" },
        { S::HEAD_SOLFEGE, "solfege-movable", "Solf\u00e8ge Movable Do" },
        { S::HEAD_SOLFEGE_FIXED, "solfege-fixed", "Solf\u00e8ge Fixed Do" },
        { S::HEAD_SHAPE_NOTE_4, "shape-4", "4-shape (Walker)" },
        { S::HEAD_SHAPE_NOTE_7_AIKIN, "shape-7-aikin", "7-shape (Aikin)" },
        { S::HEAD_SHAPE_NOTE_7_FUNK, "shape-7-funk", "7-shape (Funk)" },
        { S::HEAD_SHAPE_NOTE_7_WALKER, "shape-7-walker", "7-shape (Walker)" },
    };
    for (const SchemeCase& c : schemes) {
        EXPECT_EQ(NoteHead::scheme2name(c.scheme), c.name);
        EXPECT_EQ(NoteHead::scheme2userName(c.scheme), QString::fromUtf8(c.userName));
        EXPECT_EQ(NoteHead::name2scheme(c.name), c.scheme);
    }
}

TEST(NoteHeadNames, unknownNamesReadAsTheDefaults)
{
    // Matching is exact: a trailing space, another case, a number or an unknown name all lead to
    // the default. The default scheme is HEAD_NORMAL, not HEAD_AUTO, while the default type is
    // HEAD_AUTO.
    for (const char* s : { "", "Normal", "cross ", "name-pitch-German", "h-flat-name", "60", "none" }) {
        EXPECT_EQ(NoteHead::name2group(s), G::HEAD_NORMAL) << s;
        EXPECT_EQ(NoteHead::name2type(s), T::HEAD_AUTO) << s;
        EXPECT_EQ(NoteHead::name2scheme(s), S::HEAD_NORMAL) << s;
    }
    EXPECT_EQ(NoteHead::name2group("custom"), G::HEAD_CUSTOM);
}

// --- the symbol table ------------------------------------------------------

TEST(NoteHeadSymbols, cells)
{
    struct Case {
        int direction;
        G group;
        T type;
        const char* sym;
    };
    // Names are written out here, so the expected values do not depend on the function under test.
    // The rows cover groups whose two stem directions differ, HEAD_BREVIS_ALT, which borrows the
    // normal half head, and arguments for which noSym is the answer.
    const Case cases[] = {
        { DOWN, G::HEAD_NORMAL, T::HEAD_WHOLE, "noteheadWhole" },
        { UP, G::HEAD_NORMAL, T::HEAD_BREVIS, "noteheadDoubleWhole" },
        { UP, G::HEAD_XCIRCLE, T::HEAD_QUARTER, "noteheadCircleX" },
        { DOWN, G::HEAD_WITHX, T::HEAD_QUARTER, "noteheadVoidWithX" },
        { DOWN, G::HEAD_LARGE_ARROW, T::HEAD_HALF, "noteheadLargeArrowUpHalf" },
        { UP, G::HEAD_LARGE_ARROW, T::HEAD_HALF, "noteheadLargeArrowDownHalf" },
        { UP, G::HEAD_LARGE_ARROW, T::HEAD_BREVIS, "noteheadLargeArrowDownDoubleWhole" },
        { DOWN, G::HEAD_BREVIS_ALT, T::HEAD_BREVIS, "noteheadDoubleWholeSquare" },
        { DOWN, G::HEAD_BREVIS_ALT, T::HEAD_HALF, "noteheadHalf" },
        { DOWN, G::HEAD_SLASH, T::HEAD_QUARTER, "noteheadSlashHorizontalEnds" },
        { UP, G::HEAD_SLASH, T::HEAD_BREVIS, "noteheadSlashWhiteDoubleWhole" },
        { DOWN, G::HEAD_SLASH, T::HEAD_BREVIS, "noteheadSlashWhiteWhole" },
        { UP, G::HEAD_FA, T::HEAD_HALF, "noteShapeTriangleLeftWhite" },
        { DOWN, G::HEAD_FA, T::HEAD_HALF, "noteShapeTriangleRightWhite" },
        { UP, G::HEAD_FA, T::HEAD_QUARTER, "noteShapeTriangleLeftBlack" },
        { DOWN, G::HEAD_SOL, T::HEAD_WHOLE, "noteShapeRoundWhite" },
        { UP, G::HEAD_TI_FUNK, T::HEAD_BREVIS, "noteShapeTriangleRoundLeftDoubleWhole" },
        { DOWN, G::HEAD_DO_NAME, T::HEAD_WHOLE, "noteDoWhole" },
        { UP, G::HEAD_SI_NAME, T::HEAD_QUARTER, "noteSiBlack" },
        { DOWN, G::HEAD_H_SHARP, T::HEAD_HALF, "noteHSharpHalf" },
        // named heads have no breve
        { DOWN, G::HEAD_DO_NAME, T::HEAD_BREVIS, "noSym" },
        { UP, G::HEAD_C, T::HEAD_BREVIS, "noSym" },
        { UP, G::HEAD_H_SHARP, T::HEAD_BREVIS, "noSym" },
        // no row, or no type
        { UP, G::HEAD_CUSTOM, T::HEAD_QUARTER, "noSym" },
        { UP, G::HEAD_INVALID, T::HEAD_QUARTER, "noSym" },
        { UP, G::HEAD_GROUPS, T::HEAD_QUARTER, "noSym" },
        { UP, G::HEAD_NORMAL, T::HEAD_AUTO, "noSym" },
        { UP, G::HEAD_NORMAL, T::HEAD_TYPES, "noSym" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(symName(noteHead(c.direction, c.group, c.type)), c.sym)
            << NoteHead::group2name(c.group).toStdString() << " type " << int(c.type) << " dir " << c.direction;
    }
}

// The generated table as a whole: the shape of the rows and where the two
// stem directions differ.
TEST(NoteHeadSymbols, tableLayout)
{
    for (int g = 0; g < int(G::HEAD_CUSTOM); ++g) {
        // Relies on the order of the enumeration: every group from HEAD_DO_NAME up to HEAD_CUSTOM
        // is a named head without a breve cell. A group inserted in that range has to follow this
        // or be excepted here.
        const bool named = g >= int(G::HEAD_DO_NAME);
        for (int t = 0; t < int(T::HEAD_TYPES); ++t) {
            const SymId down = noteHead(DOWN, G(g), T(t));
            const SymId up = noteHead(UP, G(g), T(t));
            const bool missing = named && T(t) == T::HEAD_BREVIS;
            // Only the down-stem cell is compared with noSym. For the groups where the directions
            // agree, the next check carries the result over to the up-stem cell.
            EXPECT_EQ(down == SymId::noSym, missing) << g << " " << t;
            // Large arrows and fa shapes turn with the stem in every type; the slash group differs
            // only in its breve, white double whole for up and white whole for down.
            const bool differs = G(g) == G::HEAD_LARGE_ARROW || G(g) == G::HEAD_FA
                                 || (G(g) == G::HEAD_SLASH && T(t) == T::HEAD_BREVIS);
            EXPECT_EQ(down != up, differs) << g << " " << t;
        }
    }
}

// --- schemes ---------------------------------------------------------------

TEST(NoteHeadSchemes, pitchNamesByTpc)
{
    struct Case {
        int tpc;
        G plain;
        G german;
    };
    // Tpc 6 to 26 are the seven letters with a flat, nothing or a sharp, in steps of a fifth.
    // German naming differs in three of them: 12 is B, 19 is H and 26 is H sharp.
    const Case cases[] = {
        { 6, G::HEAD_F_FLAT, G::HEAD_F_FLAT },   { 7, G::HEAD_C_FLAT, G::HEAD_C_FLAT },
        { 8, G::HEAD_G_FLAT, G::HEAD_G_FLAT },   { 9, G::HEAD_D_FLAT, G::HEAD_D_FLAT },
        { 10, G::HEAD_A_FLAT, G::HEAD_A_FLAT },  { 11, G::HEAD_E_FLAT, G::HEAD_E_FLAT },
        { 12, G::HEAD_B_FLAT, G::HEAD_B },       { 13, G::HEAD_F, G::HEAD_F },
        { 14, G::HEAD_C, G::HEAD_C },            { 15, G::HEAD_G, G::HEAD_G },
        { 16, G::HEAD_D, G::HEAD_D },            { 17, G::HEAD_A, G::HEAD_A },
        { 18, G::HEAD_E, G::HEAD_E },            { 19, G::HEAD_B, G::HEAD_H },
        { 20, G::HEAD_F_SHARP, G::HEAD_F_SHARP }, { 21, G::HEAD_C_SHARP, G::HEAD_C_SHARP },
        { 22, G::HEAD_G_SHARP, G::HEAD_G_SHARP }, { 23, G::HEAD_D_SHARP, G::HEAD_D_SHARP },
        { 24, G::HEAD_A_SHARP, G::HEAD_A_SHARP }, { 25, G::HEAD_E_SHARP, G::HEAD_E_SHARP },
        { 26, G::HEAD_B_SHARP, G::HEAD_H_SHARP },
        // double and triple alterations keep the group passed in
        { 5, G::HEAD_CROSS, G::HEAD_CROSS },     { 27, G::HEAD_CROSS, G::HEAD_CROSS },
        { -8, G::HEAD_CROSS, G::HEAD_CROSS },    { 40, G::HEAD_CROSS, G::HEAD_CROSS },
        { -9, G::HEAD_CROSS, G::HEAD_CROSS },
    };
    for (const Case& c : cases) {
        // Keys -7, 0 and 7 must give the same head, because a pitch name does not depend on the
        // key.
        for (int key = -7; key <= 7; key += 7) {
            // HEAD_CROSS goes in as the group to be replaced. It is no result of these schemes, so
            // a row that keeps it shows that the pitch class was not mapped.
            EXPECT_EQ(noteHead(UP, G::HEAD_CROSS, T::HEAD_QUARTER, c.tpc, Key(key), S::HEAD_PITCHNAME),
                      noteHead(UP, c.plain, T::HEAD_QUARTER)) << c.tpc;
            EXPECT_EQ(noteHead(UP, G::HEAD_CROSS, T::HEAD_QUARTER, c.tpc, Key(key), S::HEAD_PITCHNAME_GERMAN),
                      noteHead(UP, c.german, T::HEAD_QUARTER)) << c.tpc;
        }
    }
    // The loop compares noteHead with itself, so these lines tie the German B and H to symbol
    // names from outside it.
    EXPECT_EQ(symName(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_WHOLE, 19, Key::C, S::HEAD_PITCHNAME_GERMAN)),
              "noteHWhole");
    EXPECT_EQ(symName(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_HALF, 12, Key::C, S::HEAD_PITCHNAME_GERMAN)),
              "noteBHalf");
    EXPECT_EQ(symName(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_HALF, 12, Key::C, S::HEAD_PITCHNAME)),
              "noteBFlatHalf");
}

TEST(NoteHeadSchemes, fixedSolfegeFollowsTheLetterOnly)
{
    struct Case {
        int tpc;
        G group;
    };
    // Tpcs seven apart share a letter, so 14 and 7 are both do, and 32 = 18 + 14 is still mi.
    const Case cases[] = {
        { 14, G::HEAD_DO_NAME },  // C
        { 7, G::HEAD_DO_NAME },   // C flat
        { 16, G::HEAD_RE_NAME },  // D
        { 32, G::HEAD_MI_NAME },  // E double sharp
        { 30, G::HEAD_RE_NAME },  // D double sharp
        { 20, G::HEAD_FA_NAME },  // F sharp
        { 15, G::HEAD_SOL_NAME }, // G
        { 17, G::HEAD_LA_NAME },  // A
        { 19, G::HEAD_SI_NAME },  // B: si, not ti
        { 12, G::HEAD_SI_NAME },  // B flat
        { 5, G::HEAD_SI_NAME },   // B double flat
    };
    for (const Case& c : cases) {
        for (int key : { -3, 0, 5 }) {
            EXPECT_EQ(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_HALF, c.tpc, Key(key), S::HEAD_SOLFEGE_FIXED),
                      noteHead(DOWN, c.group, T::HEAD_HALF)) << c.tpc << " in " << key;
        }
    }
    EXPECT_EQ(noteHead(DOWN, G::HEAD_DIAMOND, T::HEAD_HALF, -9, Key::C, S::HEAD_SOLFEGE_FIXED),
              noteHead(DOWN, G::HEAD_DIAMOND, T::HEAD_HALF));
}

// Degree-based schemes in G major (key 1): G is degree 0, F sharp degree 6.
TEST(NoteHeadSchemes, scaleDegreesInG)
{
    // The index is the scale degree. The letter decides it, not the alteration, so F sharp is
    // degree 6 in G.
    const int tpcs[7] = { 15, 17, 19, 14, 16, 18, 20 };  // G A B C D E F#
    struct Case {
        S scheme;
        G groups[7];
    };
    // Four shapes repeat fa, sol, la and keep mi for degree 6. The three seven-shape schemes share
    // mi, fa, sol and la, and only the heads for do, re and ti vary. Movable solfege ends on
    // HEAD_TI_NAME where the fixed one uses HEAD_SI_NAME.
    const Case cases[] = {
        { S::HEAD_SHAPE_NOTE_4,
          { G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_MI } },
        { S::HEAD_SHAPE_NOTE_7_AIKIN,
          { G::HEAD_DO, G::HEAD_RE, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_TI } },
        { S::HEAD_SHAPE_NOTE_7_FUNK,
          { G::HEAD_DO_FUNK, G::HEAD_RE_FUNK, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA, G::HEAD_TI_FUNK } },
        { S::HEAD_SHAPE_NOTE_7_WALKER,
          { G::HEAD_DO_WALKER, G::HEAD_RE_WALKER, G::HEAD_MI, G::HEAD_FA, G::HEAD_SOL, G::HEAD_LA,
            G::HEAD_TI_WALKER } },
        { S::HEAD_SOLFEGE,
          { G::HEAD_DO_NAME, G::HEAD_RE_NAME, G::HEAD_MI_NAME, G::HEAD_FA_NAME, G::HEAD_SOL_NAME, G::HEAD_LA_NAME,
            G::HEAD_TI_NAME } },
    };
    for (const Case& c : cases) {
        for (int d = 0; d < 7; ++d) {
            for (int dir : { DOWN, UP }) {
                EXPECT_EQ(noteHead(dir, G::HEAD_CROSS, T::HEAD_QUARTER, tpcs[d], Key::G, c.scheme),
                          noteHead(dir, c.groups[d], T::HEAD_QUARTER))
                    << NoteHead::scheme2name(c.scheme).toStdString() << " degree " << d;
            }
        }
    }
    // F sharp in G with four shapes is mi; the same F sharp in C (degree 3) is fa
    EXPECT_EQ(symName(noteHead(UP, G::HEAD_NORMAL, T::HEAD_QUARTER, 20, Key::G, S::HEAD_SHAPE_NOTE_4)),
              "noteShapeDiamondBlack");
    // The sharp does not change the degree, and the up stem picks the left triangle for fa. The
    // next check gets the right triangle for G in G, degree 0 and also fa, with the stem down.
    EXPECT_EQ(symName(noteHead(UP, G::HEAD_NORMAL, T::HEAD_QUARTER, 20, Key::C, S::HEAD_SHAPE_NOTE_4)),
              "noteShapeTriangleLeftBlack");
    EXPECT_EQ(symName(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_QUARTER, 15, Key::G, S::HEAD_SHAPE_NOTE_4)),
              "noteShapeTriangleRightBlack");
}

TEST(NoteHeadSchemes, normalAutoAndUnknownSchemesKeepTheGroup)
{
    // HEAD_SCHEMES and -5 lie outside the named schemes and must act like no scheme at all. Tpc 19
    // would be changed to a B head by HEAD_PITCHNAME, so an applied scheme would show.
    for (S s : { S::HEAD_AUTO, S::HEAD_NORMAL, S::HEAD_SCHEMES, S(-5) }) {
        for (G g : { G::HEAD_NORMAL, G::HEAD_SLASH, G::HEAD_C }) {
            EXPECT_EQ(noteHead(UP, g, T::HEAD_HALF, 19, Key::D, s), noteHead(UP, g, T::HEAD_HALF)) << int(s);
        }
    }
}

TEST(NoteHeadSchemes, namedBreveHasNoCell)
{
    // the caller falls back to the normal group for these
    EXPECT_EQ(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_BREVIS, 14, Key::C, S::HEAD_PITCHNAME), SymId::noSym);
    EXPECT_EQ(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_BREVIS, 14, Key::C, S::HEAD_SOLFEGE), SymId::noSym);
    // A scheme as such does not rule out a breve: C in C is degree 0, HEAD_DO, and the shape
    // groups have a breve cell.
    EXPECT_EQ(symName(noteHead(DOWN, G::HEAD_NORMAL, T::HEAD_BREVIS, 14, Key::C, S::HEAD_SHAPE_NOTE_7_AIKIN)),
              "noteShapeTriangleUpDoubleWhole");
}

// --- the palette element ---------------------------------------------------

class NoteHeadElement : public CvTest::ElementTestBase
{
};

TEST_F(NoteHeadElement, groupFromSymbol)
{
    struct Case {
        const char* sym;
        G group;
    };
    // headGroup is worked out from the symbol by looking through the down-stem half and breve
    // cells. noteheadHalf is in both HEAD_NORMAL and HEAD_BREVIS_ALT and gives HEAD_NORMAL, so the
    // order of the search matters. A symbol found in no such cell gives HEAD_INVALID.
    const Case cases[] = {
        { "noteheadHalf", G::HEAD_NORMAL },
        { "noteheadDoubleWhole", G::HEAD_NORMAL },
        { "noteheadXHalf", G::HEAD_CROSS },
        { "noteheadDoubleWholeSquare", G::HEAD_BREVIS_ALT },
        { "noteheadSlashWhiteWhole", G::HEAD_SLASH },        // the down-stem slash breve
        { "noteShapeTriangleRightWhite", G::HEAD_FA },
        { "noteShapeTriangleRoundWhite", G::HEAD_TI },       // last group searched
        { "noteheadLargeArrowUpHalf", G::HEAD_LARGE_ARROW },
        // not a down-stem half or breve of groups 0..22
        { "noteheadBlack", G::HEAD_INVALID },
        { "noteheadWhole", G::HEAD_INVALID },
        { "noteheadLargeArrowDownHalf", G::HEAD_INVALID },
        { "noteheadSlashWhiteDoubleWhole", G::HEAD_INVALID },
        { "noteShapeKeystoneWhite", G::HEAD_INVALID },       // group 23
        { "noteReHalf", G::HEAD_INVALID },                    // group 30
        { "accidentalSharp", G::HEAD_INVALID },
        { "noSym", G::HEAD_INVALID },
    };
    // One element takes all symbols in turn, so the group has to follow each setSym; HEAD_INVALID
    // has to replace the group of an earlier row.
    NoteHead h(score.get());
    for (const Case& c : cases) {
        h.setSym(Sym::name2id(c.sym));
        EXPECT_EQ(h.headGroup(), c.group) << c.sym;
    }
}

TEST_F(NoteHeadElement, cloneAndFileFormKeepTypeAndSymbol)
{
    NoteHead h(score.get());
    h.setSym(SymId::noteheadDiamondHalf);
    EXPECT_EQ(h.type(), ElementType::NOTE_HEAD);

    std::unique_ptr<NoteHead> c(h.clone());
    EXPECT_EQ(c->type(), ElementType::NOTE_HEAD);
    EXPECT_EQ(c->headGroup(), G::HEAD_DIAMOND);

    // The symbol's name goes into the file, and the group is found again from it after reading.
    const QString xml = CvTest::writeElement(h);
    EXPECT_TRUE(xml.contains("<NoteHead>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<name>noteheadDiamondHalf</name>")) << xml.toStdString();

    NoteHead r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.sym(), SymId::noteheadDiamondHalf);
    EXPECT_EQ(r.headGroup(), G::HEAD_DIAMOND);
}

// --- property values -------------------------------------------------------

class NoteHeadProperty : public CvTest::ElementTestBase
{
protected:
    // Returns what the writer puts out for one property, or an empty string when v equals def.
    // trimmed() takes off the white space around the tag.
    QString tagged(Pid id, const QVariant& v, const QVariant& def)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer's life before the buffer is read, so nothing it
            // holds back is missed.
            XmlWriter xml(score.get(), &buffer);
            xml.tag(id, v, def);
        }
        return QString::fromUtf8(buffer.data()).trimmed();
    }

    static QVariant read(Pid id, const QString& doc)
    {
        XmlReader r(doc, "test");
        r.readNextStartElement();
        return readProperty(id, r);
    }
};

TEST_F(NoteHeadProperty, textForms)
{
    struct Case {
        Pid id;
        QVariant value;
        const char* text;
    };
    // A group held as a plain int has to give its name just like one held as the enumeration. The
    // flag mxl makes no difference for these three properties.
    const Case cases[] = {
        { Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_CROSS), "cross" },
        { Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_CUSTOM), "custom" },
        { Pid::HEAD_GROUP, QVariant(int(G::HEAD_H)), "h-name" },       // held as int
        { Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_INVALID), "-1" }, // no name: the number
        { Pid::HEAD_TYPE, QVariant::fromValue(T::HEAD_BREVIS), "breve" },
        { Pid::HEAD_TYPE, QVariant::fromValue(T::HEAD_AUTO), "auto" },
        { Pid::HEAD_SCHEME, QVariant::fromValue(S::HEAD_SOLFEGE_FIXED), "solfege-fixed" },
        { Pid::HEAD_SCHEME, QVariant::fromValue(S::HEAD_AUTO), "auto" },
    };
    for (const Case& c : cases) {
        for (bool mxl : { false, true }) {
            EXPECT_EQ(propertyToString(c.id, c.value, mxl), c.text);
        }
    }
}

TEST_F(NoteHeadProperty, parsedValuesHoldTheEnumerations)
{
    struct Case {
        Pid id;
        const char* text;
        QVariant value;
    };
    // Three rows hold text that is no known name: Slash differs by its capital, and brevis and
    // shape-5 do not exist. They come out as the defaults HEAD_NORMAL, HEAD_AUTO and HEAD_NORMAL.
    const Case cases[] = {
        { Pid::HEAD_GROUP, "slash", QVariant::fromValue(G::HEAD_SLASH) },
        { Pid::HEAD_GROUP, "custom", QVariant::fromValue(G::HEAD_CUSTOM) },
        { Pid::HEAD_GROUP, "Slash", QVariant::fromValue(G::HEAD_NORMAL) },
        { Pid::HEAD_TYPE, "half", QVariant::fromValue(T::HEAD_HALF) },
        { Pid::HEAD_TYPE, "brevis", QVariant::fromValue(T::HEAD_AUTO) },
        { Pid::HEAD_SCHEME, "shape-4", QVariant::fromValue(S::HEAD_SHAPE_NOTE_4) },
        { Pid::HEAD_SCHEME, "shape-5", QVariant::fromValue(S::HEAD_NORMAL) },
    };
    for (const Case& c : cases) {
        const QVariant v = propertyFromString(c.id, c.text);
        // The type is compared on its own, because a plain int with the right number must not pass
        // for the enumeration.
        EXPECT_EQ(v.userType(), c.value.userType()) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // arg fills both %1 with the property's tag name, so the same text goes through the XML
        // reader too and has to give the same value.
        const QVariant r = read(c.id, QString("<%1>%2</%1>").arg(propertyName(c.id), c.text));
        EXPECT_EQ(r, c.value) << c.text;
    }
}

TEST_F(NoteHeadProperty, writtenUnlessDefault)
{
    const QVariant normal = QVariant::fromValue(G::HEAD_NORMAL);
    EXPECT_EQ(tagged(Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_NORMAL), normal), "");
    EXPECT_EQ(tagged(Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_DIAMOND), normal), "<head>diamond</head>");
    EXPECT_EQ(tagged(Pid::HEAD_TYPE, QVariant::fromValue(T::HEAD_WHOLE), QVariant::fromValue(T::HEAD_AUTO)),
              "<headType>whole</headType>");
    EXPECT_EQ(tagged(Pid::HEAD_SCHEME, QVariant::fromValue(S::HEAD_PITCHNAME_GERMAN),
                     QVariant::fromValue(S::HEAD_AUTO)),
              "<headScheme>name-pitch-german</headScheme>");
    EXPECT_EQ(tagged(Pid::HEAD_GROUP, QVariant::fromValue(G::HEAD_INVALID), normal), "<head>-1</head>");
}

// The accidental type is an int in the table but is written as its symbol name.
TEST_F(NoteHeadProperty, accidentalTypeTakesItsTextFromTheAccidental)
{
    // The third argument is tried both ways and a symbol name comes out each time; FLAT2 shows
    // that it is not the enumerator's spelling.
    EXPECT_EQ(propertyToString(Pid::ACCIDENTAL_TYPE, int(AccidentalType::SHARP), true), "accidentalSharp");
    EXPECT_EQ(propertyToString(Pid::ACCIDENTAL_TYPE, int(AccidentalType::FLAT2), false), "accidentalDoubleFlat");
    EXPECT_EQ(tagged(Pid::ACCIDENTAL_TYPE, int(AccidentalType::NATURAL), int(AccidentalType::NONE)),
              "<subtype>accidentalNatural</subtype>");
}

}  // namespace tst_notehead
