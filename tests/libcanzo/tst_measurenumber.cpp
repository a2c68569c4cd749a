// Which measures show their number, on which staff, and the range text of
// multi-measure rests.

#include <gtest/gtest.h>

#include "measure.h"
#include "measurenumber.h"
#include "mmrestrange.h"
#include "mstaff.h"
#include "part.h"
#include "scorefixture.h"
#include "system.h"
#include "vbox.h"

namespace tst_measurenumber {

using namespace Cv;

class MeasureNumbers : public CvTest::ScoreFixture
{
protected:
    // Numbers are stored from 0, so m[4] is the bar shown as 5. The tests below use indices for m
    // and 1-based numbers for results.
    void build(int staves, int measures)
    {
        addPart(staves);
        for (int i = 0; i < measures; ++i) {
            Measure* ms = appendMeasure();
            ms->setNo(i);
            m.push_back(ms);
        }
    }

    void TearDown() override
    {
        // the systems go first
        for (Measure* ms : m) {
            // After this no measure has a System as its parent while the base class tears down. It
            // does no harm in tests that build no systems.
            ms->setParent(nullptr);
        }
        ScoreFixture::TearDown();
    }

    void setStyle(Sid sid, const QVariant& v) { score->style().set(sid, v); }

    // The 1-based numbers of the measures that show their number.
    std::vector<int> shown() const
    {
        std::vector<int> l;
        for (const Measure* ms : m) {
            // Asks each measure anew, so a changed style or mode takes effect on the next call
            // without any layout.
            if (ms->showsMeasureNumber()) {
                l.push_back(ms->no() + 1);
            }
        }
        return l;
    }

    // Null when the staff has no number. The cast is unchecked and relies on the measure keeping
    // only MeasureNumber objects in this place.
    MeasureNumber* number(int measure, int staffIdx) const
    {
        return static_cast<MeasureNumber*>(m[size_t(measure)]->noText(staffIdx));
    }

    std::vector<Measure*> m;
    // Owned by the test, not by the score. They live until the fixture itself is destroyed, which
    // is after TearDown().
    std::vector<std::unique_ptr<System>> systems;
};

TEST_F(MeasureNumbers, EveryIntervalFromTheFirstOrTheZerothBar)
{
    build(1, 16);
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::measureNumberInterval, 5);
    setStyle(Sid::showMeasureNumberOne, false);
    // With number one hidden, the count starts at a zeroth bar, so bars divisible by 5 show. With
    // number one shown, it starts at bar 1 and gives 1, 6, 11 and 16.
    EXPECT_EQ(shown(), (std::vector<int> { 5, 10, 15 }));
    setStyle(Sid::showMeasureNumberOne, true);
    EXPECT_EQ(shown(), (std::vector<int> { 1, 6, 11, 16 }));
    setStyle(Sid::measureNumberInterval, 1);
    EXPECT_EQ(shown().size(), 16u);
    setStyle(Sid::showMeasureNumber, false);
    // The general switch wins over interval and first bar.
    EXPECT_TRUE(shown().empty());
}

// An interval below 1 would be a division by zero: it counts as 1.
TEST_F(MeasureNumbers, IntervalOfZeroOrLessCountsAsOne)
{
    build(1, 4);
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::showMeasureNumberOne, false);
    for (int interval : { 0, -3 }) {
        setStyle(Sid::measureNumberInterval, interval);
        // Every bar is due with an interval of 1, but bar 1 stays out because showMeasureNumberOne
        // is off.
        EXPECT_EQ(shown(), (std::vector<int> { 2, 3, 4 })) << interval;
    }
}

TEST_F(MeasureNumbers, ModeAndPickup)
{
    build(1, 6);
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::measureNumberInterval, 5);
    // Bar 5 is the only one due among six bars, and being irregular it loses its number.
    m[4]->setIrregular(true);
    EXPECT_TRUE(shown().empty());
    setStyle(Sid::showMeasureNumber, false);
    // Mode 1 shows the number even though the style has switched numbers off.
    m[2]->setMeasureNumberMode(1);
    EXPECT_EQ(shown(), (std::vector<int> { 3 }));
    setStyle(Sid::showMeasureNumber, true);
    m[4]->setIrregular(false);
    // Mode 2 hides the number even though bar 5 is regular again and due. Bar 3 still shows
    // through its own mode.
    m[4]->setMeasureNumberMode(2);
    EXPECT_EQ(shown(), (std::vector<int> { 3 }));
}

// With numbers per system: the first bar of every system, and the bar after
// a pickup that opens a line.
TEST_F(MeasureNumbers, FirstOfEverySystem)
{
    build(1, 5);
    setStyle(Sid::measureNumberSystem, true);
    // Builds two systems, bars 1 to 3 and bars 4 to 5.
    for (int first : { 0, 3 }) {
        systems.emplace_back(new System(score.get()));
        for (int i = first; i < (first == 0 ? 3 : 5); ++i) {
            systems.back()->appendMeasure(m[size_t(i)]);
        }
    }
    // Bar 1 opens a system too but is missing here: it depends on showMeasureNumberOne, which this
    // test leaves at its default.
    EXPECT_EQ(shown(), (std::vector<int> { 4 }));
    m[3]->setIrregular(true);
    // The irregular bar 4 hands its number on to bar 5, although bar 5 is not first in its system,
    // as the checks below confirm.
    EXPECT_EQ(shown(), (std::vector<int> { 5 }));
    EXPECT_TRUE(m[3]->isFirstInSystem());
    EXPECT_FALSE(m[4]->isFirstInSystem());
}

TEST_F(MeasureNumbers, NumberGoesOnTheFirstShownStaff)
{
    build(2, 5);
    setStyle(Sid::measureNumberSystem, false);
    Measure* five = m[4];
    five->layoutMeasureNumber();
    ASSERT_TRUE(number(4, 0));
    EXPECT_EQ(number(4, 0)->xmlText(), "5");
    EXPECT_TRUE(number(4, 0)->generated());
    EXPECT_EQ(number(4, 0)->parent(), five);
    EXPECT_FALSE(number(4, 1));

    five->setStaffVisible(0, false);
    // Each layout also removes what no longer applies: the number leaves staff 0 and a number
    // appears on staff 1.
    five->layoutMeasureNumber();
    EXPECT_FALSE(number(4, 0));
    ASSERT_TRUE(number(4, 1));

    // no staff shown: staff index 1
    five->setStaffVisible(1, false);
    five->layoutMeasureNumber();
    EXPECT_FALSE(number(4, 0));
    EXPECT_TRUE(number(4, 1));

    setStyle(Sid::measureNumberAllStaves, true);
    five->layoutMeasureNumber();
    // With numbers on all staves both get one, although both are still hidden in this measure.
    EXPECT_TRUE(number(4, 0) && number(4, 1));
}

TEST_F(MeasureNumbers, UserNumberIsRemovedThroughUndo)
{
    build(1, 2);
    MeasureNumber* user = new MeasureNumber(score.get());
    // The track decides the staff, so it is set before the number is added: track 0 puts it on
    // staff 0.
    user->setTrack(0);
    m[1]->add(user);
    ASSERT_EQ(number(1, 0), user);
    // The number is now unwanted, so the next layout has to remove it. Because a user placed it,
    // the removal must be one recorded step that can be undone, hence begin() before the layout
    // and recorded() before end().
    m[1]->setMeasureNumberMode(2);
    begin();
    m[1]->layoutMeasureNumber();
    EXPECT_EQ(recorded(), 1);
    end();
    EXPECT_FALSE(number(1, 0));

    // a generated one goes without a record
    m[1]->setMeasureNumberMode(1);
    // This layout creates a generated number, which the next one can drop without a record because
    // layout can make it again.
    m[1]->layoutMeasureNumber();
    ASSERT_TRUE(number(1, 0));
    m[1]->setMeasureNumberMode(2);
    begin();
    m[1]->layoutMeasureNumber();
    EXPECT_EQ(recorded(), 0);
    end();
    EXPECT_FALSE(number(1, 0));
}

TEST_F(MeasureNumbers, RangeOfAMultiMeasureRest)
{
    build(2, 5);
    setStyle(Sid::mmRestShowMeasureNumberRange, true);
    Measure* mm = m[4];
    // The rest begins at bar 5 and stands for 8 bars, so the last one is 5 + 8 - 1 = 12. The range
    // is joined by an en dash, and every staff gets the text, not only the first.
    mm->setMMRestCount(8);
    mm->layoutMMRestRange();
    for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
        const MMRestRange* r = static_cast<const MMRestRange*>(mm->mmRangeText(staffIdx));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->xmlText(), QString("5\u201312"));
        EXPECT_TRUE(r->generated());
    }
    mm->setMMRestCount(1);
    mm->layoutMMRestRange();
    // A single bar has no range: the text becomes "5" and not "5–5".
    EXPECT_EQ(static_cast<const MMRestRange*>(mm->mmRangeText(0))->xmlText(), "5");

    setStyle(Sid::mmRestShowMeasureNumberRange, false);
    mm->layoutMMRestRange();
    EXPECT_FALSE(mm->mmRangeText(0));
    EXPECT_FALSE(mm->mmRangeText(1));
}

TEST_F(MeasureNumbers, FinalMeasureOfSection)
{
    build(1, 3);
    EXPECT_FALSE(m[0]->isFinalMeasureOfSection());
    m[1]->setSectionBreak(true);
    EXPECT_FALSE(m[0]->isFinalMeasureOfSection());
    EXPECT_TRUE(m[1]->isFinalMeasureOfSection());
    m[1]->setSectionBreak(false);
    VBox* frame = new VBox(score.get());
    frame->setSectionBreak(true);
    // The frame goes between bars 2 and 3. Its section break ends the section for the measure
    // before it, although that measure's own break was just removed.
    score->addMeasure(frame, m[2]);
    EXPECT_TRUE(m[1]->isFinalMeasureOfSection());
}

TEST_F(MeasureNumbers, PickupIsShorterThanTheTimeSignatureInForce)
{
    build(1, 2);
    m[0]->setTicks(Fraction(1, 4));
    // Being short is not enough. A pickup must be irregular as well as shorter than the 4/4 in
    // force here, and the last check shows that irregular alone does not suffice either.
    EXPECT_FALSE(m[0]->isAnacrusis());
    m[0]->setIrregular(true);
    EXPECT_TRUE(m[0]->isAnacrusis());
    m[0]->setTicks(Fraction(4, 4));
    EXPECT_FALSE(m[0]->isAnacrusis());
}

}  // namespace tst_measurenumber
