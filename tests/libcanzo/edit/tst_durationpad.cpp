/*
 * Checks what a press on a duration, dot or rest pad does to the input state and to the score.
 * Each test prepares the input state, sends a pad through padToggle() and reads back the duration,
 * dots, rest flag or notes. The outcome depends on three things: whether note-entry mode is on,
 * which entry method is set, and whether something is selected. Presses expected to change notes
 * or rests stand between begin() and end(), while those that touch just the input state do not.
 */
#include <gtest/gtest.h>

#include "libcanzo/countingview.h"
#include "edit/editdata.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_durationpad {

using namespace CvTest;

// Gives each test one part and one measure to work on. GoogleTest builds a new fixture object per
// test, so view.starts never carries over from one test to the next.
class DurationPad : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
    }

    InputState& is() { return score->inputState(); }

    void setInput(DT t, int dots)
    {
        TDuration d(t);
        d.setDots(dots);
        is().setDuration(d);
    }

    // ed keeps the address of view, so view is declared first and outlives it.
    CountingView view;
    EditData ed { &view };
};

TEST_F(DurationPad, DotPads)
{
    struct Case {
        DT type;
        int dots;
        Pad pad;
        int result;
    };
    // A pad that matches the current dots removes them, and another count replaces them: a quarter
    // with 2 dots and DOT ends with 1. Each dot needs one more halving above the 1024th, so a
    // 128th takes three (256th, 512th, 1024th) but DOT4 on it leaves 0.
    const Case cases[] = {
        { DT::V_1024TH, 0, Pad::DOT, 0 },    { DT::V_QUARTER, 1, Pad::DOT, 0 },   { DT::V_QUARTER, 0, Pad::DOT, 1 },
        { DT::V_QUARTER, 2, Pad::DOT, 1 },   { DT::V_512TH, 0, Pad::DOT, 1 },     { DT::V_512TH, 0, Pad::DOTDOT, 0 },
        { DT::V_EIGHTH, 0, Pad::DOTDOT, 2 }, { DT::V_EIGHTH, 2, Pad::DOTDOT, 0 }, { DT::V_256TH, 0, Pad::DOT3, 0 },
        { DT::V_128TH, 0, Pad::DOT3, 3 },    { DT::V_WHOLE, 3, Pad::DOT3, 0 },    { DT::V_128TH, 0, Pad::DOT4, 0 },
        { DT::V_64TH, 0, Pad::DOT4, 4 },     { DT::V_HALF, 4, Pad::DOT4, 0 },
    };
    is().setNoteEntryMode(true);
    for (const Case& c : cases) {
        // Packs the case into one number, since several cases share a type or a pad and a failure
        // must show which one it was.
        SCOPED_TRACE(int(c.type) * 100 + int(c.pad) * 10 + c.dots);
        setInput(c.type, c.dots);
        score->padToggle(c.pad, ed);
        EXPECT_EQ(is().duration().dots(), c.result);
        EXPECT_EQ(is().duration().type(), c.type);
    }
    EXPECT_EQ(view.starts, 0);
}

TEST_F(DurationPad, DurationPadsSetTheValueWithoutDots)
{
    // Indexed by the pad's numeric value, so the order here must follow the Pad enumerators from 0
    // up to NOTE1024, longest value first.
    const DT types[] = { DT::V_LONG,  DT::V_BREVE, DT::V_WHOLE,  DT::V_HALF,  DT::V_QUARTER,
                         DT::V_EIGHTH, DT::V_16TH, DT::V_32ND,   DT::V_64TH,  DT::V_128TH,
                         DT::V_256TH, DT::V_512TH, DT::V_1024TH };
    is().setNoteEntryMode(true);
    for (int p = 0; p <= int(Pad::NOTE1024); ++p) {
        SCOPED_TRACE(p);
        // The dot and the rest flag are set again on every pass; otherwise the first press would
        // clear them and later passes would prove nothing.
        setInput(DT::V_QUARTER, 1);
        is().setRest(true);
        score->padToggle(Pad(p), ed);
        EXPECT_EQ(is().duration().type(), types[p]);
        EXPECT_EQ(is().duration().dots(), 0);
        EXPECT_FALSE(is().rest());  // step input turns the rest off
    }
}

TEST_F(DurationPad, RestPad)
{
    // in note-entry mode it toggles the rest flag
    is().setNoteEntryMode(true);
    // A rest can't carry an accidental, so the sharp set here has to be gone once the rest flag
    // turns on.
    is().setAccidentalType(AccidentalType::SHARP);
    score->padToggle(Pad::REST, ed);
    EXPECT_TRUE(is().rest());
    EXPECT_EQ(is().accidentalType(), AccidentalType::NONE);
    score->padToggle(Pad::REST, ed);
    EXPECT_FALSE(is().rest());

    // with nothing selected it starts note entry with a quarter rest
    is().setNoteEntryMode(false);
    // A dotted half differs from the expected quarter in both type and dots, which shows that the
    // pad replaces the old input value.
    setInput(DT::V_HALF, 1);
    score->padToggle(Pad::REST, ed);
    EXPECT_EQ(view.starts, 1);
    EXPECT_TRUE(is().rest());
    EXPECT_EQ(is().duration(), TDuration(DT::V_QUARTER));

    // on a selected chord it leaves a rest of the chord's value
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    putRest(score.get(), Fraction(2, 4), 0, DT::V_HALF);
    score->select(c, SelectType::ADD, 0);
    // The input value equals the chord's own, so the rest fills the chord's whole place and no
    // remainder has to be written after it.
    setInput(DT::V_HALF, 0);
    begin();
    score->padToggle(Pad::REST, ed);
    end();
    Element* e = score->firstMeasure()->findSegment(SegmentType::ChordRest, Fraction(0, 1))->element(0);
    ASSERT_TRUE(e && e->type() == ElementType::REST);
    EXPECT_EQ(static_cast<Rest*>(e)->durationType(), TDuration(DT::V_HALF));
}

TEST_F(DurationPad, RhythmInputReappliesTheDotAndEntersANote)
{
    putRest(score.get(), Fraction(0, 1), 0, DT::V_WHOLE);
    putKey(score.get(), Fraction(0, 1), 0, Key::C);
    is().setNoteEntryMode(true);
    is().setNoteEntryMethod(NoteEntryMethod::RHYTHM);
    is().setTrack(0);
    is().setSegment(score->firstMeasure()->first(SegmentType::ChordRest));
    // Unlike step input, the rhythm method keeps the dot through a new value: the dotted eighth
    // becomes a dotted quarter, 1/4 + 1/8 = 3/8. The note therefore lasts 3/8, and the input
    // position moves on to that tick.
    setInput(DT::V_EIGHTH, 1);
    begin();
    score->padToggle(Pad::NOTE4, ed);
    end();
    EXPECT_EQ(is().duration().type(), DT::V_QUARTER);
    EXPECT_EQ(is().duration().dots(), 1);
    Element* e = score->firstMeasure()->findSegment(SegmentType::ChordRest, Fraction(0, 1))->element(0);
    ASSERT_TRUE(e && e->type() == ElementType::CHORD);
    Chord* c = static_cast<Chord*>(e);
    EXPECT_EQ(c->ticks(), Fraction(3, 8));
    EXPECT_EQ(c->durationType().dots(), 1);
    EXPECT_EQ(c->notes()[0]->pitch(), 71);  // the middle line of a treble staff
    ASSERT_TRUE(is().segment());
    EXPECT_EQ(is().segment()->tick(), Fraction(3, 8));
    EXPECT_TRUE(score->sanityCheck());
}

TEST_F(DurationPad, SelectedChordsTakeTheValue)
{
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    Chord* b = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 62 });
    putRest(score.get(), Fraction(2, 4), 0, DT::V_HALF);
    score->select(a, SelectType::ADD, 0);
    score->select(b, SelectType::ADD, 0);
    begin();
    score->padToggle(Pad::NOTE8, ed);
    end();
    // Both chords are read through the pointers from before the press, so the value must change in
    // place rather than through new chords.
    EXPECT_EQ(a->durationType(), TDuration(DT::V_EIGHTH));
    EXPECT_EQ(b->durationType(), TDuration(DT::V_EIGHTH));
    EXPECT_EQ(a->ticks(), Fraction(1, 8));
    EXPECT_TRUE(score->sanityCheck());
    EXPECT_EQ(view.starts, 0);

    // nothing selected: note entry starts with the chosen value
    score->deselectAll();
    score->padToggle(Pad::NOTE16, ed);
    EXPECT_EQ(view.starts, 1);
    EXPECT_EQ(is().duration(), TDuration(DT::V_16TH));
}

}  // namespace tst_durationpad
