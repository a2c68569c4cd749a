/*
 * Checks note input on small scores: notes entered by letter, interval, MIDI key or drop, along
 * with rests, ties, an open slur and selection queries. A typical test lays out chords and rests,
 * sets position and value with inputAt, runs a command and reads the score back with pitches,
 * chordAt or voice. The input state carries the set-up into the command, so it has to be set
 * before the call. Table-driven tests call SetUp again inside their loop, because gtest runs it
 * once per test.
 */
#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "instruments/instrument.h"
#include "libcanzo/edit/noteinputfixture.h"
#include "notes/rest.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "undo/undo.h"

namespace tst_noteinput {

using namespace CvTest;

// Diatonic steps counted from C = 0 to B = 6, handed to cmdAddPitch as plain ints. They are not
// pitches: the octave is worked out from the music around the input position.
enum NoteName { C, D, E, F, G, A, B };

class NoteInput : public NoteInputFixture
{
protected:
    // One 4/4 measure: a chord of pitches at 0, then rests.
    Chord* chordThenRests(std::initializer_list<int> p)
    {
        // Two measures are built because input in the first can move on or spill over into the
        // second. The values below fill the first exactly, 1/4 + 1/4 + 1/2, and the rest at 1/1
        // fills the second.
        build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
        Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, p);
        putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
        return c;
    }

    EditData ed;
};

TEST_F(NoteInput, LetterGoesToTheOctaveNearestThePreviousChord)
{
    struct Case {
        int previous;
        NoteName letter;
        int entered;
    };
    // The nearer octave wins: from 64 the C at 60 is 4 semitones away and the C at 72 is 8; from
    // 60 the B at 59 is 1 away and the B at 71 is 11.
    const Case cases[] = { { 64, C, 60 }, { 60, B, 59 }, { 60, D, 62 }, { 71, C, 72 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous * 10 + c.letter);
        SetUp();
        // The octave doubling shows that the distance is measured from the lower note: from 76 the
        // nearest C would be 72, not the 60 expected in the first case.
        chordThenRests({ c.previous, c.previous + 12 });
        inputAt(Fraction(1, 4));
        begin();
        score->cmdAddPitch(ed, c.letter, false, false);
        end();
        EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ c.entered }));
        EXPECT_EQ(score->inputState().tick(), Fraction(1, 2));
    }
}

TEST_F(NoteInput, LetterWithoutAnEarlierChordStaysNearMiddleC)
{
    quarterRests(1);
    inputAt(Fraction(0, 1));
    begin();
    score->cmdAddPitch(ed, B, false, false);
    end();
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 59 }));
}

TEST_F(NoteInput, LetterAddedToAChordGoesAboveItsTopNote)
{
    struct Case {
        NoteName letter;
        int added;
    };
    // The top note is 67, so E has to pass over 64, which lies below it, and become 76, while A
    // fits directly above at 69.
    for (const Case& c : { Case { E, 76 }, Case { A, 69 } }) {
        SCOPED_TRACE(c.added);
        SetUp();
        Chord* ch = chordThenRests({ 60, 67 });
        score->select(ch->notes()[0]);
        inputAt(Fraction(0, 1));
        begin();
        score->cmdAddPitch(ed, c.letter, true, false);
        end();
        EXPECT_EQ(pitches(ch), std::vector<int>({ 60, 67, c.added }));
        undo();
        EXPECT_EQ(pitches(ch), std::vector<int>({ 60, 67 }));
    }
}

TEST_F(NoteInput, IntervalsAreDiatonicInTheKey)
{
    struct Case {
        int interval;
        int pitch;
        int tpc;
    };
    // Intervals count both ends, so 3 is two steps up and 8 an octave. The last column is the
    // spelling as a place on the line of fifths: F 13, C 14, G 15, E 18. Staying in the key makes
    // a second above E an F natural (65), and a third 3 semitones upwards to G but 4 downwards to
    // C.
    const Case cases[] = { { 3, 67, 15 }, { -3, 60, 14 }, { 8, 76, 18 }, { 2, 65, 13 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SetUp();
        Chord* ch = chordThenRests({ 64 });
        Note* e4 = ch->notes()[0];
        e4->setLine(8);  // E4 in the treble clef
        score->cmdAddInterval(c.interval, { e4 });
        ASSERT_EQ(ch->notes().size(), 2u);
        Note* added = c.interval > 0 ? ch->upNote() : ch->downNote();
        EXPECT_EQ(added->pitch(), c.pitch);
        EXPECT_EQ(added->tpc1(), c.tpc);
        EXPECT_EQ(score->selection().element(), added);
    }
}

TEST_F(NoteInput, IntervalOutsideTheMidiRangeAddsNothing)
{
    Chord* ch = chordThenRests({ 124 });
    // An octave above 124 would be 136, past the MIDI limit of 127.
    score->cmdAddInterval(8, { ch->notes()[0] });
    EXPECT_EQ(pitches(ch), std::vector<int>({ 124 }));
}

TEST_F(NoteInput, MidiKeyIsTheWrittenPitchOfATransposingInstrument)
{
    for (bool concert : { false, true }) {
        SCOPED_TRACE(concert);
        SetUp();
        quarterRests(1);
        score->style().set(Sid::concertPitch, concert);
        // The instrument sounds two semitones below what is written. Since pitch() holds the
        // sounding note, key 60 is stored as 58 when the score shows written pitch and as 60 when
        // it shows concert pitch.
        score->staff(0)->part()->instrument()->setTranspose(Interval(-1, -2));
        inputAt(Fraction(0, 1));
        begin();
        Note* n = score->addMidiPitch(60, false);
        end();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->pitch(), concert ? 60 : 58);
        EXPECT_EQ(n->chord(), chordAt(Fraction(0, 1)));
        EXPECT_EQ(score->inputState().tick(), Fraction(1, 4));
    }
}

TEST_F(NoteInput, TiedMidiPitchTiesFromTheSamePitchOfThePreviousChord)
{
    Chord* prev = chordThenRests({ 60, 64 });
    inputAt(Fraction(1, 4));
    begin();
    // The previous chord holds 60 and 64, so the start of the tie has to be found by pitch: it is
    // notes()[1], and the 60 must stay untied.
    Note* n = score->addTiedMidiPitch(64, false, prev);
    end();
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->tieBack(), nullptr);
    EXPECT_EQ(n->tieBack()->startNote(), prev->notes()[1]);
    EXPECT_EQ(prev->notes()[1]->tieFor(), n->tieBack());
    EXPECT_EQ(prev->notes()[0]->tieFor(), nullptr);
}

TEST_F(NoteInput, AddingToTheChordJustEntered)
{
    quarterRests(1);
    InputState& is = inputAt(Fraction(0, 1));
    is.setNoteEntryMethod(NoteEntryMethod::REALTIME_MANUAL);
    begin();
    NoteVal c4(60);
    score->addPitch(c4, false);
    NoteVal e4(64);
    Note* added = score->addPitch(e4, true);
    end();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 60, 64 }));
}

TEST_F(NoteInput, OpenSlurGrowsWithEachEntryAsOneUndoableStep)
{
    Chord* first = chordThenRests({ 60 });
    // A slur of length zero with the same chord at both ends is the open state; the next entry
    // pushes its end forward and leaves its start alone.
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(Fraction(0, 1));
    slur->setTicks(Fraction(0, 1));
    slur->setStartElement(first);
    slur->setEndElement(first);
    score->addElement(slur);
    InputState& is = inputAt(Fraction(1, 4));
    // addPitch gets no slur argument; the input state is how it learns which slur to extend.
    is.setSlur(slur);
    score->doLayout();   // the first chord has its stem before the command, as in a laid-out score

    // One command holds both the new chord and the change to the slur, so the single undo below
    // has to take back both.
    score->startCmd();
    NoteVal d4(62);
    score->addPitch(d4, false);
    score->endCmd();
    Chord* second = chordAt(Fraction(1, 4));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(slur->endElement(), second);
    EXPECT_EQ(slur->tick2(), Fraction(1, 4));
    EXPECT_TRUE(score->dirty());

    score->undoRedo(true, nullptr);
    EXPECT_EQ(chordAt(Fraction(1, 4)), nullptr);
    EXPECT_EQ(slur->endElement(), first);
    EXPECT_EQ(slur->startElement(), first);
    EXPECT_EQ(slur->tick2(), Fraction(0, 1));
    score->undoRedo(false, nullptr);
    EXPECT_EQ(slur->endElement(), chordAt(Fraction(1, 4)));
}

TEST_F(NoteInput, SelectionQueries)
{
    Chord* ch = chordThenRests({ 60 });
    Rest* r = static_cast<Rest*>(measure(0)->findChordRest(Fraction(1, 4), 0));
    score->select(r);
    // The code is a global that a failing query sets, so it is cleared first; otherwise the value
    // checked could stem from an earlier call.
    Canzo::_error = 0;
    EXPECT_EQ(score->getSelectedNote(), nullptr);
    EXPECT_EQ(Canzo::_error, 1);
    EXPECT_EQ(score->getSelectedChordRest(), r);

    ChordRest* first = nullptr;
    ChordRest* last = nullptr;
    score->getSelectedChordRest2(&first, &last);
    EXPECT_EQ(first, r);
    EXPECT_EQ(last, nullptr);

    // The chord is added after the rest but starts earlier, 0 against 1/4: the two results are
    // ordered by time, not by order of selection.
    score->select(ch->notes()[0], SelectType::ADD);
    score->getSelectedChordRest2(&first, &last);
    EXPECT_EQ(first, ch);
    EXPECT_EQ(last, r);

    score->deselectAll();
    Canzo::_error = 0;
    EXPECT_EQ(score->getSelectedChordRest(), nullptr);
    EXPECT_EQ(Canzo::_error, 4);

    // a time inside a value finds the value sounding there
    Element* half = measure(0)->findChordRest(Fraction(1, 2), 0);
    EXPECT_EQ(score->searchNote(Fraction(5, 8), 0), half);
    EXPECT_EQ(score->searchNote(Fraction(1, 4), 0), r);
}

TEST_F(NoteInput, TieNoteListFollowsNoteEntryMode)
{
    Chord* ch = chordThenRests({ 60, 64 });
    score->select(ch->notes()[1]);
    EXPECT_EQ(score->cmdTieNoteList(score->selection(), false), std::vector<Note*>({ ch->notes()[1] }));
    EXPECT_EQ(score->cmdTieNoteList(score->selection(), true), ch->notes());
}

TEST_F(NoteInput, EnteredRestLeavesRestModeOnlyInStepTime)
{
    struct Case {
        NoteEntryMethod method;
        bool restAfter;
    };
    for (const Case& c : { Case { NoteEntryMethod::STEPTIME, false }, Case { NoteEntryMethod::RHYTHM, true } }) {
        SCOPED_TRACE(int(c.method));
        SetUp();
        chordThenRests({ 60 });
        InputState& is = inputAt(Fraction(1, 4), 0, DT::V_EIGHTH);
        is.setNoteEntryMethod(c.method);
        is.setRest(true);
        score->cmdEnterRest(TDuration(DT::V_EIGHTH));
        // The string gives onset in the measure, C for chord or R for rest, and length. The eighth
        // rest entered at 1/4 splits the quarter rest there and leaves an eighth at 3/8, where
        // input goes on.
        EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:R 1/8, 3/8:R 1/8, 1/2:R 1/2");
        EXPECT_EQ(is.tick(), Fraction(3, 8));
        EXPECT_EQ(is.rest(), c.restAfter);
    }
}

TEST_F(NoteInput, NextInputPosFromTheLastChordOfAVoiceGoesToVoiceOne)
{
    chordThenRests({ 60 });
    putChord(score.get(), Fraction(1, 2), 1, DT::V_HALF, { 72 });
    putRest(score.get(), Fraction(0, 1), 1, DT::V_HALF);
    Chord* last = chordAt(Fraction(1, 2), 1);
    InputState& is = inputAt(Fraction(1, 2), 1);
    score->nextInputPos(last, false);
    EXPECT_EQ(is.tick(), Fraction(1, 1));

    // at the end of the score it stays
    Chord* end = putChord(score.get(), Fraction(1, 1), 1, DT::V_WHOLE, { 72 });
    InputState& is2 = inputAt(Fraction(1, 1), 1);
    score->nextInputPos(end, false);
    EXPECT_EQ(is2.tick(), Fraction(1, 1));
}

TEST_F(NoteInput, DroppedChordNeedsAValidInputDuration)
{
    struct Case {
        bool onRest;
        bool valid;
        const char* result;
    };
    // Without a valid input value the measure stays as built. A half dropped at 0 takes up the
    // chord's quarter and the quarter rest after it; dropped at 1/4 it ends at 3/4 and leaves a
    // quarter of the half rest.
    const Case cases[] = {
        { false, false, "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2" },
        { true, false, "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2" },
        { false, true, "0:C 1/2, 1/2:R 1/2" },
        { true, true, "0:C 1/4, 1/4:C 1/2, 3/4:R 1/4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onRest * 10 + c.valid);
        SetUp();
        Chord* target = chordThenRests({ 60 });
        // a new score's input value is invalid
        score->inputState().setDuration(c.valid ? TDuration(DT::V_HALF) : TDuration());
        Element* on = c.onRest ? static_cast<Element*>(measure(0)->findChordRest(Fraction(1, 4), 0))
                               : static_cast<Element*>(target->notes()[0]);
        Chord* dropped = new Chord(score.get());
        Note* n = new Note(score.get());
        n->setPitch(67);
        dropped->add(n);
        EditData ded;
        ded.dropElement = dropped;
        begin();
        on->drop(ded);
        end();
        EXPECT_EQ(voice(measure(0), 0), c.result);
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
    }
}

TEST_F(NoteInput, ValuesOverTheBarLineAreTiedAcrossIt)
{
    // rhythm input and a dropped chord on beat 4 of 4/4 with a half as the input value
    for (bool drop : { false, true }) {
        SCOPED_TRACE(drop);
        SetUp();
        chordThenRests({ 60 });
        // The half rest is exchanged for two quarters so that a rest starts on beat 4, as the drop
        // below needs a target at 3/4.
        putRest(score.get(), Fraction(3, 4), 0, DT::V_QUARTER);
        Rest* half = static_cast<Rest*>(measure(0)->findChordRest(Fraction(1, 2), 0));
        measure(0)->findSegmentR(SegmentType::ChordRest, Fraction(1, 2))->remove(half);
        delete half;
        putRest(score.get(), Fraction(1, 2), 0, DT::V_QUARTER);
        InputState& is = inputAt(Fraction(3, 4), 0, DT::V_HALF);
        begin();
        if (drop) {
            Chord* dropped = new Chord(score.get());
            Note* n = new Note(score.get());
            n->setPitch(67);
            dropped->add(n);
            EditData ded;
            ded.dropElement = dropped;
            measure(0)->findChordRest(Fraction(3, 4), 0)->drop(ded);
        } else {
            is.setNoteEntryMethod(NoteEntryMethod::RHYTHM);
            EditData ped;
            score->padToggle(Pad::NOTE2, ped);
        }
        end();
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
        // A half from 3/4 would end at 5/4. One quarter fits before the bar line and the other
        // opens the next measure, where 1/4 + 1/2 of rest remain.
        EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4");
        EXPECT_EQ(voice(measure(1), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2");
        Chord* a = chordAt(Fraction(3, 4));
        ASSERT_NE(a->notes()[0]->tieFor(), nullptr);
        EXPECT_EQ(a->notes()[0]->tieFor()->endNote(), chordAt(Fraction(1, 1))->notes()[0]);
    }
}

}  // namespace tst_noteinput
