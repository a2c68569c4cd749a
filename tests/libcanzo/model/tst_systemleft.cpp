/*
 * Builds a one-measure system over a few parts, lays it out and compares the left margin, brackets
 * and names with sums worked out from style values and item widths. Parts must be added before
 * makeSystem, because the system takes its number of staves from the score at that moment. Names,
 * brackets and visibility may change afterwards, and another layout on the same system has to pick
 * the change up. The system is held apart from the score it points to, so it has to go first
 * whenever the score is replaced or torn down.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "instruments/instrument.h"
#include "model/instrumentname.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "libcanzo/scorefixture.h"
#include "model/staff.h"
#include "model/system.h"

namespace tst_systemleft {

using namespace Cv;

// The left end of a system: instrument names, bracket columns and where the
// staves begin.
class SystemLeftTest : public CvTest::ScoreFixture
{
protected:
    // The base class runs first because its score is read right after. Tests that later replace
    // the score go on using these cached values, so they count on the new score having the same
    // defaults.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        sp = score->spatium();
        gap = score->styleP(Sid::bracketDistance);
    }
    void TearDown() override
    {
        // The system was built on the score, so it is released while the score still exists.
        system.reset();
        ScoreFixture::TearDown();
    }

    // Parts of the given staff counts, each named by its long names.
    void addParts(std::initializer_list<int> staves)
    {
        for (int n : staves) {
            addPart(n);
        }
    }
    // Fills the parts from the first one on. A shorter list leaves the remaining parts' names as
    // they were; a longer one would index past the last part.
    void nameParts(std::initializer_list<StaffNameList> names)
    {
        int i = 0;
        for (const StaffNameList& l : names) {
            score->parts()[i++]->instrument()->setLongNames(l);
        }
    }

    // Replaces any earlier system and appends one more measure to the score. The fixture keeps
    // ownership of the returned pointer.
    System* makeSystem()
    {
        system.reset(new System(score.get()));
        system->adjustStavesNumber(score->nstaves());
        Measure* m = appendMeasure();
        system->appendMeasure(m);
        system->setbbox(QRectF(0.0, 0.0, 1000.0, 0.0));
        return system.get();
    }

    // Names, left column, then the vertical layout.
    void layout(double x0 = 0.0, bool first = false, bool indent = false)
    {
        // Names come before layoutSystem because the margin depends on their widths. The true asks
        // for the long names, the ones nameParts sets.
        system->setInstrumentNames(true, Fraction(0, 1));
        system->layoutSystem(x0, first, indent);
        system->layout2();
    }

    // Column 0 is the one next to the staves, and higher columns stand further left. The span
    // counts staves downwards from staffIdx and may run into the next part. The data goes into the
    // Staff, so the system shows it only after a layout.
    void bracket(int staffIdx, int column, BracketType t, int span)
    {
        Staff* st = score->staff(staffIdx);
        st->setBracketType(column, t);
        st->setBracketSpan(column, span);
    }

    // Gives the first match, which is enough because the tests use at most one bracket of a type.
    Bracket* bracketOfType(BracketType t) const
    {
        for (Bracket* b : system->brackets()) {
            if (b->bracketType() == t) {
                return b;
            }
        }
        return nullptr;
    }

    // Measured on a temporary bracket outside the system, so the expected margins do not come from
    // the layout under test.
    static double width(BracketType t, Score* s)
    {
        Bracket b(s);
        BracketItem bi(s, t, 1);
        b.setBracketItem(&bi);
        return b.width();
    }

    int nameCount() const
    {
        int n = 0;
        for (const SysStaff* ss : system->staves()) {
            n += ss->instrumentNames().size();
        }
        return n;
    }

    // Both are in score units, so sums such as 5.0 * sp + gap compare directly with the margin.
    double sp = 0.0;
    double gap = 0.0;
    std::unique_ptr<System> system;
};

// With a single part and the default style there is no name, and so no names column either: the
// margin is 0.
TEST_F(SystemLeftTest, TheOnlyInstrumentIsUnnamedWhenTheStyleSaysSo)
{
    addParts({ 1 });
    nameParts({ { StaffName("Flute") } });
    makeSystem();
    layout();
    EXPECT_EQ(nameCount(), 0);
    EXPECT_DOUBLE_EQ(system->leftMargin(), 0.0);

    score->style().set(Sid::hideInstrumentNameIfOneInstrument, false);
    layout();
    ASSERT_EQ(nameCount(), 1);
    EXPECT_EQ(system->staff(0)->instrumentNames().front()->plainText(), "Flute");
}

TEST_F(SystemLeftTest, NamesFollowTheInstrumentsNameList)
{
    addParts({ 1, 1 });
    nameParts({ { StaffName("A", 0), StaffName("B", 1), StaffName("C", 1) }, { StaffName("Oboe") } });
    makeSystem();
    layout();
    EXPECT_EQ(system->staff(0)->instrumentNames().size(), 3);
    // The shorter list renames only the first part. Its three names must shrink to one, and the
    // Oboe must still be there once, not doubled by the second layout.
    nameParts({ { StaffName("Clarinet") } });
    layout();
    ASSERT_EQ(system->staff(0)->instrumentNames().size(), 1);
    EXPECT_EQ(system->staff(0)->instrumentNames().front()->plainText(), "Clarinet");
    EXPECT_EQ(system->staff(1)->instrumentNames().size(), 1);
}

TEST_F(SystemLeftTest, ABraceOverAHiddenEmptyStaff)
{
    for (bool always : { false, true }) {
        system.reset();
        score.reset(new MasterScore());
        score->style().set(Sid::alwaysShowBracketsWhenEmptyStavesAreHidden, always);
        addParts({ 2 });
        // The brace covers two staves, of which one stays shown. It then shrinks to height 0
        // unless the style keeps it, in which case it is as tall as one staff, 4 spaces.
        bracket(0, 0, BracketType::BRACE, 2);
        makeSystem();
        system->staff(1)->setShow(false);
        layout();
        Bracket* b = bracketOfType(BracketType::BRACE);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->bracketHeight(), always ? 4.0 * sp : 0.0) << always;
        EXPECT_DOUBLE_EQ(b->ipos().y(), always ? system->staff(0)->bbox().top() : 0.0);
    }
}

TEST_F(SystemLeftTest, EveryBracketColumnAddsItsWidthAndTheGap)
{
    addParts({ 2, 1 });
    bracket(0, 0, BracketType::LINE, 1);
    // The span of 3 crosses from the two-staff part into the next one.
    bracket(0, 1, BracketType::NORMAL, 3);
    makeSystem();
    layout(0.0, true, true);
    // the indented first system's names column is 5 spaces wide
    const double expected = 5.0 * sp + width(BracketType::NORMAL, score.get()) + gap
                            + width(BracketType::LINE, score.get()) + gap;
    EXPECT_DOUBLE_EQ(system->leftMargin(), expected);
    EXPECT_DOUBLE_EQ(system->staff(0)->bbox().x(), expected);

    // a column with no bracket in this system still adds the gap
    score->staff(0)->setBracketType(0, BracketType::NO_BRACKET);
    layout(0.0, true, true);
    EXPECT_DOUBLE_EQ(system->leftMargin(), 5.0 * sp + width(BracketType::NORMAL, score.get()) + gap + gap);
}

// Of the four combinations only true with true gives 5 spaces; either flag alone leaves the margin
// at 0.
TEST_F(SystemLeftTest, TheIndentIsOnlyForTheFirstSystem)
{
    addParts({ 1, 1 });
    makeSystem();
    for (bool first : { false, true }) {
        for (bool indent : { false, true }) {
            layout(0.0, first, indent);
            EXPECT_DOUBLE_EQ(system->leftMargin(), first && indent ? 5.0 * sp : 0.0) << first << indent;
        }
    }
}

TEST_F(SystemLeftTest, AnOuterBracketStepsLeftOnlyPastTheInnerBracketsItOverlaps)
{
    struct Case {
        int outerFirst;
        double step;   // besides its own width
    };
    for (const Case& c : { Case { 0, 1.0 }, Case { 2, 0.0 } }) {
        system.reset();
        score.reset(new MasterScore());
        addParts({ 2, 1, 1 });
        bracket(0, 0, BracketType::BRACE, 2);
        // From staff 0 the span of 4 covers the brace's staves 0 and 1, so the bracket moves out
        // by the brace's width plus the gap. From staff 2 it covers staves 2 and 3 only and stands
        // right against the staves, although it is still in column 1.
        bracket(c.outerFirst, 1, BracketType::NORMAL, c.outerFirst == 0 ? 4 : 2);
        makeSystem();
        layout(10.0);
        // The margin does not include the start position, so 10 is added to get the left edge of
        // the staves.
        const double x = 10.0 + system->leftMargin();
        const Bracket* brace = bracketOfType(BracketType::BRACE);
        const Bracket* outer = bracketOfType(BracketType::NORMAL);
        ASSERT_TRUE(brace && outer);
        EXPECT_DOUBLE_EQ(brace->ipos().x(), x - brace->width());
        EXPECT_DOUBLE_EQ(outer->ipos().x(), x - c.step * (brace->width() + gap) - outer->width()) << c.outerFirst;
    }
}

TEST_F(SystemLeftTest, NamesAreAlignedInTheirColumn)
{
    addParts({ 1, 1 });
    nameParts({ { StaffName("Violoncello") }, { StaffName("Oboe") } });
    makeSystem();
    const double x0 = 10.0;
    layout(x0);
    const InstrumentName* longer = system->staff(0)->instrumentNames().front();
    const InstrumentName* shorter = system->staff(1)->instrumentNames().front();
    // The widest name sets the column, plus 1 space between names and staves.
    const double namesWidth = longer->width() + 1.0 * sp;
    EXPECT_DOUBLE_EQ(system->leftMargin(), namesWidth);
    // right-aligned (the style's alignment): both end 1 sp before the staves
    EXPECT_NEAR(longer->x() + longer->bbox().right(), x0 + namesWidth - 1.0 * sp, 1e-9);
    EXPECT_NEAR(shorter->x() + shorter->bbox().right(), x0 + namesWidth - 1.0 * sp, 1e-9);
    // vertically centred on their staff
    EXPECT_DOUBLE_EQ(shorter->y(), system->staff(1)->bbox().center().y());
}

TEST_F(SystemLeftTest, NamesStandBesideTheStavesTheirPositionNames)
{
    struct Case {
        int layoutPos;
        int firstStaff;   // of the part's three
        int lastStaff;
    };
    const Case cases[] = { { 0, 0, 2 }, { 1, 0, 0 }, { 2, 0, 1 }, { 3, 1, 1 }, { 4, 1, 2 }, { 5, 2, 2 } };
    addParts({ 3 });
    // There is only one part, so without this no name would be made and front() would have nothing
    // to return.
    score->style().set(Sid::hideInstrumentNameIfOneInstrument, false);
    makeSystem();
    for (const Case& c : cases) {
        nameParts({ { StaffName("X", c.layoutPos) } });
        system->setInstrumentNames(true, Fraction(0, 1));
        // Set after setInstrumentNames has made the name and before the layout reads it, which is
        // why the layout helper is not used here.
        system->staff(0)->instrumentNames().front()->setLayoutPos(c.layoutPos);
        system->layoutSystem(0.0);
        system->layout2();
        // Position 4, for example, names staves 1 and 2, so the middle lies halfway between the
        // top of staff 1 and the bottom of staff 2.
        const double mid = (system->staff(c.firstStaff)->bbox().top() + system->staff(c.lastStaff)->bbox().bottom()) / 2;
        EXPECT_DOUBLE_EQ(system->staff(0)->instrumentNames().front()->y(), mid) << c.layoutPos;
    }
}

TEST_F(SystemLeftTest, APositionBeyondThePartsStavesStaysOnItsLastStaff)
{
    // Every part has one staff, so positions 2 to 5 all point past the first part. Staves 1 and 2
    // belong to other parts and must not attract its name.
    addParts({ 1, 1, 1 });
    makeSystem();
    for (int pos : { 2, 3, 4, 5 }) {
        nameParts({ { StaffName("X", pos) } });
        system->setInstrumentNames(true, Fraction(0, 1));
        system->staff(0)->instrumentNames().front()->setLayoutPos(pos);
        system->layoutSystem(0.0);
        system->layout2();
        EXPECT_DOUBLE_EQ(system->staff(0)->instrumentNames().front()->y(), system->staff(0)->bbox().center().y())
            << pos;
    }
}

TEST_F(SystemLeftTest, AHiddenTopStaffPassesTheNamesToThePartsFirstShownStaff)
{
    addParts({ 3, 1 });
    nameParts({ { StaffName("Organ") }, { StaffName("Bass") } });
    makeSystem();
    system->staff(0)->setShow(false);
    layout();
    EXPECT_TRUE(system->staff(0)->instrumentNames().empty());
    ASSERT_EQ(system->staff(1)->instrumentNames().size(), 1);
    const InstrumentName* n = system->staff(1)->instrumentNames().front();
    EXPECT_EQ(n->staffIdx(), 1);
    // Centred over the part's two shown staves, 1 and 2; the hidden staff 0 does not count.
    EXPECT_DOUBLE_EQ(n->y(), (system->staff(1)->bbox().top() + system->staff(2)->bbox().bottom()) / 2);

    // the next layout makes it again on the top staff
    system->staff(0)->setShow(true);
    layout();
    EXPECT_EQ(system->staff(0)->instrumentNames().size(), 1);
    EXPECT_TRUE(system->staff(1)->instrumentNames().empty());
}

}  // namespace tst_systemleft
