/*
 * Checks the clef table, the two types a clef keeps (concert and transposing), its XML form and
 * the place layout gives its symbol. The tests share a fixture that supplies the score. A test
 * that lays out a clef first calls addStaff(), then sets the track and type, runs layout() and
 * reads bbox(). Expected places come from the symbol's own font box plus a distance down from the
 * top staff line, counted in spatium(), so they don't depend on the glyph's measurements.
 */
#include <gtest/gtest.h>

#include "signatures/clef.h"
#include "libcanzo/roundtrip.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"

namespace tst_clef {

using namespace Cv;

class ClefTest : public CvTest::ElementTestBase
{
protected:
    // Call it at most once per test: the fixture keeps a single pointer, and TearDown() frees just
    // the staff that pointer holds.
    void addStaff()
    {
        staff = new Staff(score.get());
        score->staves().append(staff);
    }
    // GoogleTest runs this before it destroys the fixture, so the score can still be reached here
    // to take the staff out.
    void TearDown() override
    {
        if (staff) {
            // The score's list holds the bare pointer, so the entry goes first; deleting the staff
            // alone would leave a dangling entry in the list.
            score->staves().removeOne(staff);
            delete staff;
        }
    }
    // Null means that the test added no staff, and TearDown() then has nothing to undo.
    Staff* staff = nullptr;
};

TEST_F(ClefTest, TableRoundTripsByTagAndValue)
{
    // Rows stand in enum order, because the loop compares each row's index with the value of its
    // type. A new type needs its row at the matching index. Symbols repeat, as with gClef for G
    // and G_1, so a symbol doesn't identify a type, while a tag does.
    const struct { ClefType type; const char* tag; SymId sym; } rows[] = {
        { ClefType::G, "G", SymId::gClef },
        { ClefType::G15_MB, "G15mb", SymId::gClef15mb },
        { ClefType::G8_VB, "G8vb", SymId::gClef8vb },
        { ClefType::G8_VA, "G8va", SymId::gClef8va },
        { ClefType::G15_MA, "G15ma", SymId::gClef15ma },
        { ClefType::G8_VB_O, "G8vbo", SymId::gClef8vbOld },
        { ClefType::G8_VB_P, "G8vbp", SymId::gClef8vbParens },
        { ClefType::G_1, "G1", SymId::gClef },
        { ClefType::C1, "C1", SymId::cClef },
        { ClefType::C2, "C2", SymId::cClef },
        { ClefType::C3, "C3", SymId::cClef },
        { ClefType::C4, "C4", SymId::cClef },
        { ClefType::C5, "C5", SymId::cClef },
        { ClefType::C_19C, "C_19C", SymId::cClefSquare },
        { ClefType::C1_F18C, "C1_F18C", SymId::cClefFrench },
        { ClefType::C3_F18C, "C3_F18C", SymId::cClefFrench },
        { ClefType::C4_F18C, "C4_F18C", SymId::cClefFrench },
        { ClefType::C1_F20C, "C1_F20C", SymId::cClefFrench20C },
        { ClefType::C3_F20C, "C3_F20C", SymId::cClefFrench20C },
        { ClefType::C4_F20C, "C4_F20C", SymId::cClefFrench20C },
        { ClefType::F, "F", SymId::fClef },
        { ClefType::F15_MB, "F15mb", SymId::fClef15mb },
        { ClefType::F8_VB, "F8vb", SymId::fClef8vb },
        { ClefType::F8_VA, "F8va", SymId::fClef8va },
        { ClefType::F15_MA, "F15ma", SymId::fClef15ma },
        { ClefType::F3, "F3", SymId::fClef },
        { ClefType::F5, "F5", SymId::fClef },
        { ClefType::F_F18C, "F_F18C", SymId::fClefFrench },
        { ClefType::F_19C, "F_19C", SymId::fClef19thCentury },
        { ClefType::PERC, "PERC", SymId::unpitchedPercussionClef1 },
        { ClefType::PERC2, "PERC2", SymId::unpitchedPercussionClef2 },
        { ClefType::TAB, "TAB", SymId::sixStringTabClef },
        { ClefType::TAB4, "TAB4", SymId::fourStringTabClef },
        { ClefType::TAB2, "TAB2", SymId::sixStringTabClefSerif },
        { ClefType::TAB4_SERIF, "TAB4_SERIF", SymId::fourStringTabClefSerif },
    };
    // A type added without a row stops the test here, before the loop can report every later row
    // as shifted.
    ASSERT_EQ(sizeof(rows) / sizeof(rows[0]), size_t(ClefType::MAX));
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        SCOPED_TRACE(rows[i].tag);
        EXPECT_EQ(int(rows[i].type), int(i));
        EXPECT_STREQ(ClefInfo::tag(rows[i].type), rows[i].tag);
        EXPECT_EQ(ClefInfo::tag2type(rows[i].tag), rows[i].type);
        EXPECT_EQ(ClefInfo::symId(rows[i].type), rows[i].sym);
    }
    // Tags match by case, and text that matches none, the empty string included, gives INVALID and
    // not the first type.
    EXPECT_EQ(ClefInfo::tag2type("g"), ClefType::INVALID);
    EXPECT_EQ(ClefInfo::tag2type(""), ClefType::INVALID);
    EXPECT_EQ(ClefInfo::pitchOffset(ClefType::G), 45);
    EXPECT_EQ(ClefInfo::name(ClefType::TAB2), "Tablature Serif");
}

TEST_F(ClefTest, ConcertAndTransposingTypes)
{
    score->style().set(Sid::concertPitch, true);
    Clef c(score.get());
    // On a new clef the first setClefType() fills both types. The later call with C4 changes the
    // concert type alone, because concertPitch is on.
    c.setClefType(ClefType::F);
    EXPECT_EQ(c.concertClef(), ClefType::F);
    EXPECT_EQ(c.transposingClef(), ClefType::F);
    c.setClefType(ClefType::C4);
    EXPECT_EQ(c.concertClef(), ClefType::C4);
    EXPECT_EQ(c.transposingClef(), ClefType::F);   // only the current mode changes
    EXPECT_EQ(c.clefType(), ClefType::C4);
    // The clef itself isn't touched here: clefType() chooses between the stored types by the
    // style's value at the time of the call, so the answer goes from C4 back to F.
    score->style().set(Sid::concertPitch, false);
    EXPECT_EQ(c.clefType(), ClefType::F);
}

TEST_F(ClefTest, FileFormRoundTrip)
{
    Clef c(score.get());
    // The two types differ on purpose, since equal ones would hide a reader or writer that swaps
    // them.
    c.setConcertClef(ClefType::G);
    c.setTransposingClef(ClefType::G8_VB);
    c.setSmall(true);
    c.setShowCourtesy(false);
    c.setTrack(4);
    const QString xml = CvTest::writeElement(c);
    EXPECT_TRUE(xml.contains("<concertClefType>G</concertClefType>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<transposingClefType>G8vb</transposingClefType>")) << qPrintable(xml);

    Clef r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.concertClef(), ClefType::G);
    EXPECT_EQ(r.transposingClef(), ClefType::G8_VB);
    EXPECT_TRUE(r.small());
    EXPECT_FALSE(r.showCourtesy());
    // Writing the copy again and comparing the whole text also covers output that the checks above
    // don't name.
    EXPECT_EQ(CvTest::writeElement(r), xml);

    // one type serves both modes; older files name it "subtype"
    Clef f(score.get());
    CvTest::readElement(f, "<Clef><subtype>F</subtype></Clef>");
    EXPECT_EQ(f.concertClef(), ClefType::F);
    EXPECT_EQ(f.transposingClef(), ClefType::F);
    // With equal types the transposing element is left out; the G and G8vb pair above needs both.
    EXPECT_FALSE(CvTest::writeElement(f).contains("transposingClefType"));
}

// The symbol sits on the clef's line; percussion clefs centre on the staff.
TEST_F(ClefTest, LayoutPutsTheSymbolOnItsLine)
{
    addStaff();
    const double sp = spatium();
    const struct { ClefType type; double y; } rows[] = {
        { ClefType::G, 3 }, { ClefType::F, 1 }, { ClefType::C3, 2 }, { ClefType::C4, 1 },
        { ClefType::C1, 4 }, { ClefType::G_1, 4 }, { ClefType::F5, 0 }, { ClefType::F3, 2 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(ClefInfo::tag(r.type));
        Clef c(score.get());
        c.setTrack(0);
        c.setClefType(r.type);
        c.layout();
        EXPECT_EQ(c.symId(), ClefInfo::symId(r.type));
        // Stops the test on an empty box, whose top edge would say nothing about the symbol's
        // place.
        ASSERT_FALSE(c.bbox().isEmpty());
        // the glyph's origin is on the line: its box is the font box moved down by y
        EXPECT_NEAR(c.bbox().top(), c.symBbox(c.symId()).top() + r.y * sp, 0.01);
    }

    Clef perc(score.get());
    perc.setTrack(0);
    perc.setClefType(ClefType::PERC);
    perc.layout();
    // Five lines span four spaces, so the middle of the staff is 2 spaces down. The centre of the
    // box is compared here, not the glyph's origin.
    EXPECT_NEAR(perc.bbox().center().y(), 2 * sp, 0.01);

    Clef g(score.get());
    g.setTrack(0);
    g.setClefType(ClefType::G);
    g.layout();
    // Kept as a copy, because the second layout() replaces the clef's box.
    const QRectF normal = g.bbox();
    g.setSmall(true);
    g.layout();
    EXPECT_NEAR(g.bbox().height(), normal.height() * score->styleD(Sid::smallClefMag), 0.01);
    EXPECT_NEAR(g.bbox().width(), normal.width() * score->styleD(Sid::smallClefMag), 0.01);

    // clear() undoes the layout, so neither the symbol nor its box may survive it.
    g.clear();
    EXPECT_TRUE(g.bbox().isEmpty());
    EXPECT_EQ(g.symId(), SymId::noSym);
}

// Where the clef's glyph origin lies, from the laid-out box.
double originY(const Clef& c)
{
    // The glyph reaches above or below its origin by a fixed part of its font box; subtracting
    // that box's top leaves just the distance that layout() moved it.
    return c.bbox().top() - c.symBbox(c.symId()).top();
}

TEST_F(ClefTest, StaffTypeMovesAndSizeKeepsTheReferenceLine)
{
    addStaff();
    const double sp = spatium();

    // a step offset moves a pitched clef with the notes, half a space a step
    StaffType shifted;
    shifted.setStepOffset(1);
    staff->setStaffType(Fraction(0, 1), shifted);
    Clef g(score.get());
    g.setTrack(0);
    g.setClefType(ClefType::G);
    g.layout();
    // The G line is 3 spaces down and one step adds half a space: 3 + 0.5 = 3.5.
    EXPECT_NEAR(originY(g), 3.5 * sp, 1e-9);

    // a small clef scales about its origin: it stays on its line
    staff->setStaffType(Fraction(0, 1), StaffType());
    // The box is stored by layout(), so without this call it would still show the 3.5 spaces of
    // the shifted staff type.
    g.layout();
    const double normal = originY(g);
    g.setSmall(true);
    g.layout();
    EXPECT_NEAR(originY(g), normal, 1e-9);
    // Being unchanged isn't enough: this also shows that the plain staff type brought the clef
    // back to 3 spaces.
    EXPECT_NEAR(normal, 3.0 * sp, 1e-9);

    // a tablature clef centres on the six lines 1.5 spaces apart
    staff->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    Clef tab(score.get());
    tab.setTrack(0);
    tab.setClefType(ClefType::TAB);
    tab.layout();
    ASSERT_FALSE(tab.bbox().isEmpty());
    // Six lines have five gaps, so the staff is 5 * 1.5 = 7.5 spaces high and its middle lies at
    // 3.75.
    EXPECT_NEAR(tab.bbox().center().y(), 3.75 * sp, 1e-9);
}

// The 19th-century C clef reads like a treble clef (same line and pitch
// offset), so its glyph goes on the G line, where the notes expect it.
TEST_F(ClefTest, SquareCClefStandsOnTheTrebleLine)
{
    addStaff();
    // These two equalities are the ground for the 3 spaces expected below; if either table entry
    // changes, that number has to be thought through again.
    EXPECT_EQ(ClefInfo::xmlLine(ClefType::C_19C), ClefInfo::xmlLine(ClefType::G));
    EXPECT_EQ(ClefInfo::pitchOffset(ClefType::C_19C), ClefInfo::pitchOffset(ClefType::G));
    Clef c(score.get());
    c.setTrack(0);
    c.setClefType(ClefType::C_19C);
    c.layout();
    EXPECT_EQ(c.symId(), SymId::cClefSquare);
    ASSERT_FALSE(c.bbox().isEmpty());
    EXPECT_NEAR(originY(c), 3.0 * spatium(), 1e-9);
}

}  // namespace tst_clef
