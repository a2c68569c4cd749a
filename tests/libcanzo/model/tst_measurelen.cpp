/*
 * Changes the length of a measure and checks what becomes of its voices, the start of the next
 * measure and the slurs around it. Each test builds a score, runs the change through adjust() and
 * compares the text that voice() returns or the ticks of measures and slurs. In that text an entry
 * is the position in the measure, then R or C for rest or chord, then the duration, with a
 * trailing m on a measure rest. Each test also calls undo() and expects the old state back.
 */
#include <gtest/gtest.h>

#include "libcanzo/measurecmdfixture.h"
#include "spanners/slur.h"

namespace tst_measurelen {

using namespace CvTest;

class MeasureLen : public MeasureCmdFixture
{
protected:
    // The change runs between begin() and end(), so a single undo() or redo() afterwards covers
    // all of it. With append false the measure is not refilled with rests.
    void adjust(Measure* m, const Fraction& len, bool append = true)
    {
        begin();
        m->adjustToLen(len, append);
        end();
    }
};

TEST_F(MeasureLen, ShorteningAMeasureRestSplitsItIntoUndottedValues)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    Measure* m = measure(0);
    // At 3/4 the rest no longer matches the 4/4 signature, so it becomes 1/2 + 1/4 and not a
    // dotted half.
    adjust(m, Fraction(3, 4));
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    EXPECT_EQ(measure(1)->tick(), Fraction(3, 4));
    EXPECT_EQ(voice(m, 0), "0:R 1/2, 1/2:R 1/4");
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");

    undo();
    EXPECT_EQ(m->ticks(), Fraction(4, 4));
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    EXPECT_EQ(voice(m, 0), "0:R 1m");

    redo();
    EXPECT_EQ(voice(m, 0), "0:R 1/2, 1/2:R 1/4");
}

TEST_F(MeasureLen, BackToTheTimeSignatureGivesAMeasureRest)
{
    // The first measure lasts 3/4 under a 4/4 signature, so growing by 1/4 brings it to its
    // nominal length.
    build(1, { { 3, 4 }, { 4, 4 } }, { { 4, 4 }, { 4, 4 } });
    Measure* m = measure(0);
    adjust(m, Fraction(4, 4));
    EXPECT_EQ(voice(m, 0), "0:R 1m");
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    undo();
    EXPECT_EQ(voice(m, 0), "0:R 3/4m");
    EXPECT_EQ(measure(1)->tick(), Fraction(3, 4));
}

TEST_F(MeasureLen, ShorteningCutsVoicesFromTheirEnd)
{
    build(1, { { 4, 4 } }, {}, false);
    Measure* m = measure(0);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 48 });
    for (int i = 0; i < 4; ++i) {
        putChord(score.get(), Fraction(i, 4), 1, DT::V_QUARTER, { 60 + i });
    }
    const std::string v0 = voice(m, 0);
    const std::string v1 = voice(m, 1);

    adjust(m, Fraction(3, 4));
    // the cut whole note leaves its remaining time as a rest in the first
    // voice; an upper voice only loses what lies past the new end
    EXPECT_EQ(voice(m, 0), "0:R 3/4m");
    // The fourth quarter starts at 3/4, exactly the new end, and is dropped.
    EXPECT_EQ(voice(m, 1), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4");
    EXPECT_EQ(voice(m, 2), "");

    undo();
    EXPECT_EQ(voice(m, 0), v0);
    EXPECT_EQ(voice(m, 1), v1);
    EXPECT_EQ(m->ticks(), Fraction(4, 4));
}

TEST_F(MeasureLen, CutMeasureRestComesBackOnUndo)
{
    build(1, { { 4, 4 } });
    Measure* m = measure(0);
    putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 48 });
    // a chord beside the rest: the rest is cut like any value, and without
    // appending nothing refills the voices
    adjust(m, Fraction(3, 4), false);
    EXPECT_EQ(voice(m, 0), "");
    EXPECT_EQ(voice(m, 1), "");
    undo();
    // The trailing m matters: a plain whole rest would not be the old state.
    EXPECT_EQ(voice(m, 0), "0:R 1m");
    EXPECT_EQ(voice(m, 1), "0:C 1");
}

TEST_F(MeasureLen, LengtheningFillsOnlyTheFirstVoice)
{
    build(1, { { 3, 4 }, { 3, 4 } }, {}, false);
    Measure* m = measure(0);
    for (int i = 0; i < 3; ++i) {
        putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 });
    }
    putChord(score.get(), Fraction(0, 1), 1, DT::V_HALF, { 48 });
    // The new quarter at 3/4 gets a rest in voice 0, while voice 1 still ends at 1/2.
    adjust(m, Fraction(4, 4));
    EXPECT_EQ(m->ticks(), Fraction(4, 4));
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    EXPECT_EQ(voice(m, 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:R 1/4");
    EXPECT_EQ(voice(m, 1), "0:C 1/2");
    undo();
    EXPECT_EQ(voice(m, 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4");
    EXPECT_EQ(measure(1)->tick(), Fraction(3, 4));
}

TEST_F(MeasureLen, SpannersFollowTheChangedTime)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    // Slurs are added outside begin() and end(), so undo() reverts just the length change and
    // these pointers stay usable.
    auto slur = [this](const Fraction& tick, const Fraction& ticks) {
        Slur* s = new Slur(score.get());
        s->setTrack(0);
        s->setTick(tick);
        s->setTicks(ticks);
        score->addSpanner(s);
        return s;
    };
    Slur* before = slur(Fraction(0, 1), Fraction(1, 2));    // ends before the cut
    Slur* across = slur(Fraction(1, 2), Fraction(1, 1));    // covers the cut
    Slur* after = slur(Fraction(5, 4), Fraction(1, 4));     // in the next measure

    adjust(measure(0), Fraction(3, 4));
    EXPECT_EQ(before->tick(), Fraction(0, 1));
    EXPECT_EQ(before->ticks(), Fraction(1, 2));
    EXPECT_EQ(across->tick(), Fraction(1, 2));
    // The slur ran from 1/2 to 3/2; losing the quarter between 3/4 and 1 leaves 1 - 1/4 = 3/4.
    EXPECT_EQ(across->ticks(), Fraction(3, 4));
    EXPECT_EQ(after->tick(), Fraction(1, 1));
    EXPECT_EQ(after->ticks(), Fraction(1, 4));

    undo();
    EXPECT_EQ(across->ticks(), Fraction(1, 1));
    EXPECT_EQ(after->tick(), Fraction(5, 4));

    // inserting time moves what starts at or after the old end and
    // lengthens what reaches over it
    adjust(measure(0), Fraction(5, 4));
    EXPECT_EQ(across->ticks(), Fraction(5, 4));
    EXPECT_EQ(after->tick(), Fraction(3, 2));
    EXPECT_EQ(before->ticks(), Fraction(1, 2));
}

}  // namespace tst_measurelen
