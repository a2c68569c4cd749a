/*
 * Changes the length of chords and rests, directly or through commands, and checks that each
 * measure stays exactly filled. Most tests build measures, place chords and rests in them, run one
 * edit and compare the text that voice() returns for a measure and track. In that text each entry
 * gives a position within the measure, C or R for chord or rest, and a length, with 1m for a
 * measure rest. The contents are placed outside begin() and end(), so a later undo() takes back
 * the edit and leaves the starting score.
 */
#include <gtest/gtest.h>

#include "notes/beam.h"
#include "edit/editdata.h"
#include "libcanzo/edit/noteinputfixture.h"
#include "notes/rest.h"
#include "spanners/tie.h"

namespace tst_durations {

using namespace CvTest;

class ChangeLength : public NoteInputFixture
{
protected:
    // Ties the first note of a to the first note of b on track 0. It goes through undoAddElement()
    // without opening a command itself, so callers wrap it in begin() and end().
    void tie(Chord* a, Chord* b)
    {
        Tie* t = new Tie(score.get());
        t->setStartNote(a->notes()[0]);
        t->setEndNote(b->notes()[0]);
        t->setTick(a->tick());
        t->setTick2(b->tick());
        t->setTrack(0);
        score->undoAddElement(t);
    }
};

TEST_F(ChangeLength, ShorterValueLeavesRests)
{
    struct Case {
        Fraction target;
        const char* result;
    };
    // 3/8 is a single dotted value, so the chord takes all of it. 5/16 is not: the chord keeps
    // 1/4, the other 1/16 becomes a rest, and 1/2 - 5/16 = 3/16 fills the room up to the old end.
    const Case cases[] = {
        { Fraction(3, 8), "0:C 3/8, 3/8:R 1/8, 1/2:R 1/2" },
        { Fraction(5, 16), "0:C 1/4, 1/4:R 1/16, 5/16:R 3/16, 1/2:R 1/2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(frac(c.target).toStdString());
        // GoogleTest calls SetUp() once per test, not per case, so the loop calls it again before
        // building the next score.
        SetUp();
        build(1, { Fraction(1, 1) }, {}, false);
        Chord* half = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        begin();
        score->changeCRlen(half, c.target);
        end();
        EXPECT_EQ(voice(measure(0), 0), c.result);
        undo();
        EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    }
}

TEST_F(ChangeLength, ShorterChordDropsItsForwardTiesOnly)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    Chord* b = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
    Chord* c = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 60 });
    begin();
    tie(a, b);
    tie(b, c);
    end();
    begin();
    // The chord now ends at 3/8 and no longer reaches c at 1/2, so that tie goes from both of its
    // notes. The start at 1/4 hasn't moved, which is why the tie from a stays.
    score->changeCRlen(b, Fraction(1, 8));
    end();
    EXPECT_NE(b->notes()[0]->tieBack(), nullptr);
    EXPECT_EQ(b->notes()[0]->tieFor(), nullptr);
    EXPECT_EQ(c->notes()[0]->tieBack(), nullptr);
}

TEST_F(ChangeLength, LongerChordTakesTheRoomAfterItTiedOverBarLines)
{
    struct Value {
        Fraction tick;
        DT type;
    };
    struct Case {
        Fraction tick;
        Fraction target;
        // Together with the quarter chord at tick, these must fill the first measure exactly.
        std::vector<Value> rests;
        const char* m0;
        const char* m1;
    };
    const Fraction q(1, 4);
    const Fraction e(1, 8);
    // In the first case a quarter fits before the bar line, and the other 1/2 - 1/4 = 1/4 replaces
    // the start of the next measure's rest. The last two split the same 5/8 differently: 1/8 + 1/2
    // from an eighth past the bar line, 1/2 + 1/8 from the bar line itself.
    const Case cases[] = {
        { Fraction(3, 4), Fraction(1, 2), { { Fraction(0, 1), DT::V_QUARTER }, { q, DT::V_QUARTER }, { Fraction(1, 2), DT::V_QUARTER } },
          "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4", "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2" },
        // off the half-note grid the shorter value comes first
        { e, Fraction(5, 8), { { Fraction(0, 1), DT::V_EIGHTH }, { Fraction(3, 8), DT::V_EIGHTH }, { Fraction(1, 2), DT::V_HALF } },
          "0:R 1/8, 1/8:C 1/8, 1/4:C 1/2, 3/4:R 1/4", "0:R 1m" },
        { Fraction(0, 1), Fraction(5, 8), { { q, DT::V_QUARTER }, { Fraction(1, 2), DT::V_HALF } },
          "0:C 1/2, 1/2:C 1/8, 5/8:R 1/8, 3/4:R 1/4", "0:R 1m" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(frac(c.tick).toStdString());
        SetUp();
        build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
        Chord* ch = putChord(score.get(), c.tick, 0, DT::V_QUARTER, { 60 });
        for (const Value& v : c.rests) {
            putRest(score.get(), v.tick, 0, v.type);
        }
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
        begin();
        score->changeCRlen(ch, c.target);
        end();
        EXPECT_EQ(voice(measure(0), 0), c.m0);
        EXPECT_EQ(voice(measure(1), 0), c.m1);
        // Looked up by position, so the check doesn't rely on ch still being the chord that stands
        // there.
        Chord* first = chordAt(c.tick);
        ASSERT_NE(first->notes()[0]->tieFor(), nullptr);
        EXPECT_NE(first->notes()[0]->tieFor()->endNote(), nullptr);
        undo();
        EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    }
}

TEST_F(ChangeLength, MeasureRestChangedToItsOwnLengthBecomesAnOrdinaryRest)
{
    build(1, { Fraction(3, 4) });
    ChordRest* r = static_cast<ChordRest*>(measure(0)->findChordRest(Fraction(0, 1), 0));
    begin();
    score->changeCRlen(r, Fraction(3, 4));
    end();
    // The length is the same, yet the text changes from 1m to 3/4: the rest now has a written
    // value of its own, a dotted half.
    EXPECT_EQ(voice(measure(0), 0), "0:R 3/4");
    EXPECT_EQ(r->durationType().dots(), 1);
}

TEST_F(ChangeLength, StepFromAMeasureRestStartsAtTheTimeSignature)
{
    build(1, { Fraction(1, 1) });
    score->select(measure(0)->findChordRest(Fraction(0, 1), 0));
    // An eighth is set to show that it plays no part: the step goes from the whole measure of 4/4
    // one value down to a half, not from an eighth to a 16th.
    score->inputState().setDuration(TDuration(DT::V_EIGHTH));
    begin();
    score->cmdIncDecDuration(1, false);
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/2, 1/2:R 1/2");
    EXPECT_EQ(score->inputState().duration(), TDuration(DT::V_HALF));
}

// A dotted 128th lasts 22.5 ticks: the rests written after it are reckoned
// exactly, so the measure keeps its length.
TEST_F(ChangeLength, RestOfAValueFinerThanATickKeepsTheMeasureFull)
{
    for (const Fraction& tick : { Fraction(0, 1), Fraction(1, 8), Fraction(3, 8), Fraction(5, 8) }) {
        SCOPED_TRACE(frac(tick).toStdString());
        SetUp();
        build(1, { Fraction(6, 8), Fraction(6, 8) }, { Fraction(6, 8), Fraction(6, 8) }, false);
        for (int i = 0; i < 6; ++i) {
            putChord(score.get(), Fraction(i, 8), 0, DT::V_EIGHTH, { 60 + i });
        }
        putRest(score.get(), Fraction(6, 8), 0, DT::V_MEASURE);
        const std::string before = voice(measure(0), 0);
        score->select(chordAt(tick)->notes()[0]);
        score->inputState().setDuration(TDuration(DT::V_128TH));
        score->inputState().setDots(1);
        EditData ed;
        // No begin() and end() here: the command makes its own undo step, which the single undo()
        // below takes back.
        score->cmd("pad-rest", ed);
        // Starts at zero and follows the end of the last element, so a gap or an overlap of any
        // size shows up. A dotted 128th is 3/256, which leaves 1/8 - 3/256 = 29/256 for the rests
        // after it.
        Fraction end;
        for (Segment* s = measure(0)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (Element* e = s->element(0)) {
                EXPECT_EQ(s->rtick(), end) << voice(measure(0), 0);
                end = s->rtick() + static_cast<ChordRest*>(e)->actualTicks();
            }
        }
        EXPECT_EQ(end, Fraction(6, 8)) << voice(measure(0), 0);
        EXPECT_TRUE(score->sanityCheck());
        // A rounding error in the first measure's length would also move the start of the second.
        EXPECT_EQ(measure(1)->tick(), Fraction(6, 8));
        undo();
        EXPECT_EQ(voice(measure(0), 0), before);
    }
}

// "pad-rest" over a range makes every chord a rest and gives the input value
// to the last of them in the score, however the chords lie in memory (they
// are made here from the last to the first).
TEST_F(ChangeLength, RestsOverARangeGiveTheInputValueToTheLastOne)
{
    build(2, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    for (int i = 7; i >= 0; --i) {
        for (int staff : { 1, 0 }) {
            putChord(score.get(), Fraction(i, 4), staff * VOICES, DT::V_QUARTER, { 60 + i });
        }
    }
    score->select(measure(0), SelectType::RANGE, 0);
    // The second call extends the range, so it runs from the first staff of measure 0 to the
    // second staff of measure 1.
    score->select(measure(1), SelectType::RANGE, 1);
    score->inputState().setDuration(TDuration(DT::V_EIGHTH));
    EditData ed;
    score->cmd("pad-rest", ed);
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
    EXPECT_EQ(voice(measure(0), VOICES), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
    EXPECT_EQ(voice(measure(1), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
    // Both staves have a chord at the last beat, and the lower staff counts as later. Its rest
    // gets the eighth, with another eighth filling the beat, although that chord was created
    // first.
    EXPECT_EQ(voice(measure(1), VOICES), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/8, 7/8:R 1/8");
    EXPECT_TRUE(score->sanityCheck());
}

TEST_F(ChangeLength, ResetBeamModesWithoutSelectionCoversTheScore)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    Chord* c1 = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Rest* r1 = putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Chord* c2 = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 62 });
    // Each mode differs from the one its element is reset to, which is AUTO for chords and NONE
    // for rests. The chords lie in different measures, so a reset of just the first one would be
    // noticed.
    c1->setBeamMode(Beam::Mode::BEGIN);
    r1->setBeamMode(Beam::Mode::AUTO);
    c2->setBeamMode(Beam::Mode::NONE);
    begin();
    score->cmdResetBeamMode();
    end();
    EXPECT_EQ(c1->beamMode(), Beam::Mode::AUTO);
    EXPECT_EQ(r1->beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(c2->beamMode(), Beam::Mode::AUTO);
    // The command may cover the whole score when nothing is selected, but it must not leave a
    // selection behind.
    EXPECT_TRUE(score->selection().isNone());
    undo();
    EXPECT_EQ(c1->beamMode(), Beam::Mode::BEGIN);
    EXPECT_EQ(c2->beamMode(), Beam::Mode::NONE);
}

}  // namespace tst_durations
