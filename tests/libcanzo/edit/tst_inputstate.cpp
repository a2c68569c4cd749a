// The note-input state: values taken from the selection, dots, and the
// moves of the input position.

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "instruments/drumset.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "libcanzo/selectfixture.h"

namespace tst_inputstate {

using namespace Cv;
using namespace CvTest;

using DT = TDuration::DurationType;

// Works on the input state that belongs to the score. Selections go through selectList, while
// segments and tracks are set directly to test moves.
class InputStateTest : public SelectFixture
{
protected:
    InputState& is() { return score->inputState(); }
    // Adding elements to the selection is followed by an explicit update, which is where the input
    // state takes its values from.
    void selectList(const std::vector<Element*>& l)
    {
        sel().clear();
        for (Element* e : l) {
            sel().add(e);
        }
        is().update(sel());
    }
    static TDuration dotted(DT t, int dots)
    {
        TDuration d(t);
        d.setDots(dots);
        return d;
    }
};

TEST_F(InputStateTest, DurationAndRestFromTheSelection)
{
    Chord* e1 = chord(q(0), 0, { 60 }, DT::V_EIGHTH);
    Chord* e2 = chord(Fraction(1, 8), 0, { 62 }, DT::V_EIGHTH);
    Chord* qu = chord(q(1), 0, { 64 });
    Rest* r1 = rest(q(2), 0);
    Rest* r2 = rest(q(3), 0);
    Chord* d1 = chord(q(4), 0, { 60 }, DT::V_EIGHTH);
    Chord* d2 = chord(q(5), 0, { 60 }, DT::V_EIGHTH);
    // These two chords keep their ticks and only get a dotted duration type, the value the input
    // state is compared with.
    d1->setDurationType(dotted(DT::V_EIGHTH, 1));
    d2->setDurationType(dotted(DT::V_EIGHTH, 1));

    const struct {
        std::vector<Element*> sel;
        TDuration duration;
        bool rest;
    } cases[] = {
        { { e1->notes()[0], e2->notes()[0], qu->notes()[0] }, TDuration(DT::V_INVALID), false },
        { { d1->notes()[0], d2->notes()[0] }, dotted(DT::V_EIGHTH, 1), false },
        { { r1, qu->notes()[0] }, TDuration(DT::V_QUARTER), false },
        { { r1, r2 }, TDuration(DT::V_QUARTER), true },
        { { e1->notes()[0], d1->notes()[0] }, TDuration(DT::V_INVALID), false },
        { { put(ElementType::DYNAMIC, SegmentType::ChordRest, q(0), 0) }, TDuration(DT::V_INVALID), false },
    };
    for (const auto& c : cases) {
        // Starts from true, so that a false result has to come from the update and cannot be left
        // over.
        is().setRest(true);
        selectList(c.sel);
        EXPECT_TRUE(is().duration() == c.duration) << int(is().duration().type()) << " dots " << is().duration().dots();
        EXPECT_EQ(is().rest(), c.rest);
    }
}

TEST_F(InputStateTest, AccidentalOfTheSelectedNotes)
{
    Chord* c = chord(q(0), 0, { 61, 66 });
    Note* a = c->notes()[0];
    Note* b = c->notes()[1];
    Note* plain = chord(q(1), 0, { 60 })->notes()[0];
    for (Note* n : { a, b }) {
        Accidental* acc = new Accidental(score.get());
        acc->setAccidentalType(AccidentalType::SHARP);
        n->add(acc);
    }
    selectList({ a, b });
    EXPECT_EQ(is().accidentalType(), AccidentalType::SHARP);
    // Both orders are tried, since a note without an accidental has to clear the result whether it
    // comes before or after the sharp one.
    selectList({ a, plain });
    EXPECT_EQ(is().accidentalType(), AccidentalType::NONE);
    selectList({ plain, a });
    EXPECT_EQ(is().accidentalType(), AccidentalType::NONE);
}

TEST_F(InputStateTest, SingleElementSetsTrackNoteTypeAndBeamMode)
{
    Chord* c = chord(q(0), 5, { 60, 67 });
    c->setBeamMode(Beam::Mode::NONE);
    Note* top = c->notes()[1];
    Chord* g = new Chord(score.get());
    g->setNoteType(NoteType::APPOGGIATURA);
    g->setTrack(5);
    Note* gn = new Note(score.get());
    gn->setPitch(62);
    g->add(gn);
    top->setTrack(5);

    // A different track is set first, so that the update has something to move to prevTrack: 2
    // becomes the previous track and 5 the current one.
    is().setTrack(2);
    selectList({ c });
    EXPECT_EQ(is().track(), 5);
    EXPECT_EQ(is().prevTrack(), 2);
    EXPECT_EQ(is().noteType(), NoteType::NORMAL);
    EXPECT_EQ(is().beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(is().drumNote(), -1);

    // a grace note's chord: the note type comes from the note
    c->add(g);
    selectList({ gn });
    EXPECT_EQ(is().noteType(), NoteType::APPOGGIATURA);

    Rest* r = rest(q(1), 2);
    r->setBeamMode(Beam::Mode::BEGIN);
    // The leftover grace type must not survive the selection of a rest, which resets it to NORMAL.
    is().setNoteType(NoteType::ACCIACCATURA);
    selectList({ r });
    EXPECT_EQ(is().track(), 2);
    EXPECT_EQ(is().prevTrack(), 5);
    EXPECT_EQ(is().noteType(), NoteType::NORMAL);
    EXPECT_EQ(is().beamMode(), Beam::Mode::BEGIN);

    // a range leaves track and note type alone
    sel().setRange(crSeg(q(0)), nullptr, 0, 1);
    sel().updateSelectedElements();
    is().update(sel());
    EXPECT_EQ(is().track(), 2);
}

TEST_F(InputStateTest, DrumNoteOnlyOnADrumStaff)
{
    Chord* c = chord(q(0), 0, { 36, 38 });
    selectList({ c->notes()[0] });
    EXPECT_EQ(is().drumNote(), -1);

    Instrument* instr = score->staff(0)->part()->instrument();
    instr->setUseDrumset(true);
    // Selecting again is needed after switching the drumset on, because the drum note is worked
    // out during the update.
    selectList({ c->notes()[0] });
    EXPECT_EQ(is().drumNote(), 36);
    // a chord gives its top note
    selectList({ c });
    EXPECT_EQ(is().drumNote(), 38);
    // Returns the instrument to its normal state once the drum checks are done.
    instr->setUseDrumset(false);
}

TEST_F(InputStateTest, SetDots)
{
    EXPECT_EQ(is().duration().type(), DT::V_INVALID);
    // With no valid duration to put the dot on, a quarter is assumed.
    is().setDots(1);
    EXPECT_TRUE(is().duration() == dotted(DT::V_QUARTER, 1));
    is().setDuration(TDuration(DT::V_HALF));
    is().setDots(2);
    EXPECT_TRUE(is().duration() == dotted(DT::V_HALF, 2));
    is().setDots(0);
    EXPECT_TRUE(is().duration() == TDuration(DT::V_HALF));
    is().setDuration(TDuration(DT::V_MEASURE));
    // Removing dots from a measure duration leaves it as it is; it does not turn into an ordinary
    // note value.
    is().setDots(0);
    EXPECT_EQ(is().duration().type(), DT::V_MEASURE);
}

TEST_F(InputStateTest, NextInputPosSkipsGapRests)
{
    chord(q(0), 0);
    Rest* gap = rest(q(1), 0);
    gap->setGap(true);
    chord(q(2), 0);
    // voice 2 has a gap rest in measure 1 only, and nothing in measure 2
    chord(q(4), 0);
    chord(q(5), 0);
    // A gap rest is no place for input, so voice 2 counts as empty although it has an element at
    // the first tick.
    Rest* gap2 = rest(q(0), 1, DT::V_WHOLE);
    gap2->setGap(true);

    is().setTrack(0);
    is().setSegment(crSeg(q(0)));
    // The gap rest at q(1) is passed over, and the chord at q(2) is the next position.
    EXPECT_EQ(is().nextInputPos(), crSeg(q(2)));
    EXPECT_EQ(is().cr()->tick(), q(0));

    // in an empty voice: the first chord-rest segment of the next measure
    is().setTrack(1);
    EXPECT_EQ(is().nextInputPos(), crSeg(q(4)));

    // at the end of the score
    is().setTrack(0);
    is().setSegment(crSeg(q(5)));
    EXPECT_EQ(is().nextInputPos(), nullptr);
    EXPECT_TRUE(is().endOfScore());
    // A move that finds no next position returns null but keeps the segment, so the input position
    // never becomes null by running off the end.
    EXPECT_EQ(is().moveToNextInputPos(), nullptr);
    EXPECT_EQ(is().segment(), crSeg(q(5)));
    EXPECT_TRUE(is().endOfScore());
}

TEST_F(InputStateTest, EndOfScoreAfterMoving)
{
    chord(q(0), 0);
    chord(q(1), 0);
    is().setTrack(0);
    is().setSegment(crSeg(q(0)));
    EXPECT_FALSE(is().endOfScore());
    EXPECT_EQ(is().moveToNextInputPos(), crSeg(q(1)));
    // A successful move keeps the segment it came from as the last one, while setSegment makes
    // both the same.
    EXPECT_EQ(is().lastSegment(), crSeg(q(0)));
    // Arriving at the final chord by a move is not yet the end of the score. Only the next move,
    // which finds nowhere to go, makes endOfScore true; that way the final chord itself can still
    // be written to.
    EXPECT_FALSE(is().endOfScore());
    EXPECT_EQ(is().moveToNextInputPos(), nullptr);
    EXPECT_TRUE(is().endOfScore());
}

TEST_F(InputStateTest, MoveInputPos)
{
    Chord* c = chord(q(1), 0);
    is().setSegment(crSeg(q(1)));
    Chord* d = chord(q(3), 0);
    // a note is neither a segment nor a chord-rest
    is().moveInputPos(c->notes()[0]);
    EXPECT_EQ(is().segment(), crSeg(q(1)));
    is().moveInputPos(d);
    EXPECT_EQ(is().segment(), crSeg(q(3)));
    EXPECT_EQ(is().lastSegment(), crSeg(q(1)));
    // Null is ignored in the same way as a note: the segment and the tick stay at q(3).
    is().moveInputPos(nullptr);
    EXPECT_EQ(is().segment(), crSeg(q(3)));
    EXPECT_EQ(is().tick(), q(3));
    // The static helpers accept null. chordRest goes from a note up to its chord, but note does
    // not go from a chord down to one of its notes.
    EXPECT_EQ(InputState::chordRest(c->notes()[0]), c);
    EXPECT_EQ(InputState::chordRest(nullptr), nullptr);
    EXPECT_EQ(InputState::note(c), nullptr);
}

TEST_F(InputStateTest, MultiMeasureRestSegmentsMoveToTheFirstMeasure)
{
    // Gives the ordinary second measure a chord-rest segment at the same tick, which is the one
    // the input position has to end up on.
    chord(q(4), 0);
    Measure* mmr = new Measure(score.get());
    mmr->setTick(q(4));
    mmr->setTicks(Fraction(1, 1));
    mmr->setMMRestCount(1);
    // The multi-measure rest points back to m1, and m2 refers to it through setMMRest, while m1
    // itself is left unchanged.
    mmr->setPrev(m1);
    m2->setMMRest(mmr);
    Segment* s = mmr->getSegment(SegmentType::ChordRest, q(4));
    // Both ways of setting the position have to replace the segment. Input into the multi-measure
    // rest would otherwise miss the real measure that it stands for.
    is().setSegment(s);
    EXPECT_EQ(is().segment(), crSeg(q(4)));
    EXPECT_EQ(is().lastSegment(), crSeg(q(4)));
    is().setSegment(nullptr);
    is().moveInputPos(s);
    EXPECT_EQ(is().segment(), crSeg(q(4)));
}

TEST_F(InputStateTest, StaffGroup)
{
    chord(q(0), 4);
    // Without a segment there is no staff to ask, so the answer falls back to STANDARD. A track of
    // -1 is treated the same way.
    EXPECT_EQ(is().staffGroup(), StaffGroup::STANDARD);
    is().setSegment(crSeg(q(0)));
    is().setTrack(4);
    EXPECT_EQ(is().staffGroup(), StaffGroup::STANDARD);
    EXPECT_EQ(is().drumset(), nullptr);
    is().setTrack(-1);
    EXPECT_EQ(is().staffGroup(), StaffGroup::STANDARD);
}

}  // namespace tst_inputstate
