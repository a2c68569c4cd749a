/*
 * Runs note entry on small hand-built scores and compares the outcome as printed rhythm, pitches,
 * cursor tick and the ends of ties and spanners. A test fills its measures, places the cursor with
 * inputAt, then calls putNote, insertChord or repitchNote between begin() and end(). Such a
 * bracket is one undo step, so a single undo() afterwards takes back whatever was done inside it.
 * The InputState reference from inputAt is kept across the edit, and the moved cursor or the spent
 * accidental is read through it. Table tests call SetUp() again for each row, so no chord or note
 * pointer is carried from one row to the next.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "spanners/hairpin.h"
#include "instruments/instrument.h"
#include "libcanzo/edit/noteinputfixture.h"
#include "libcanzo/roundtrip.h"
#include "model/position.h"
#include "spanners/slur.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace tst_noteentry {

using namespace CvTest;

// Treble clef lines: 0 is F5, 10 is C4.
constexpr int LINE_F5 = 0;
// Line numbers grow downwards by one scale step each: F5 is 0, E5 1, D5 2, C5 3, and seven steps
// further C4 is 10.
constexpr int LINE_C4 = 10;

class NoteEntry : public NoteInputFixture
{
protected:
    // Builds the place a click would give. The meaning of line depends on the staff: on the treble
    // staff it is a line number such as LINE_C4, on tablature it is the string, and fret then
    // carries the typed digit. The default of -1 stands for no fret.
    Position at(const Fraction& tick, int line, int fret = -1)
    {
        Position p;
        p.segment = segAt(tick);
        p.staffIdx = 0;
        p.line = line;
        p.fret = fret;
        return p;
    }

    // A six-string tablature staff with frets frets; string 0 open-only when openTop.
    void makeTab(int frets, bool openTop = false)
    {
        Staff* st = score->staff(0);
        st->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
        QList<instrString> strings;
        for (int p : { 40, 45, 50, 55, 59, 64 }) {
            strings.append(instrString(p));
        }
        strings.last().open = openTop;
        st->part()->instrument()->setStringData(StringData(frets, strings));
    }
};

// The digits 1 and 2 are typed on the same string at the same tick. The second call must change
// the note made by the first, not add another, which is why the chord is expected to hold exactly
// one note.
TEST_F(NoteEntry, FretDigitsOnOneStringMakeATwoDigitFretWhenTheInstrumentHasIt)
{
    struct Case {
        int frets;
        bool open;
        int fret;
    };
    // With 19 frets, 1 then 2 combine to 12, which fits. With 10 frets 12 is out of range, so the
    // second digit stands alone and gives 2. A string that can only be played open ends at fret 0
    // whatever is typed.
    const Case cases[] = { { 19, false, 12 }, { 10, false, 2 }, { 19, true, 0 } };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: 190, 100 and 191 for the three
        // rows.
        SCOPED_TRACE(c.frets * 10 + c.open);
        SetUp();
        quarterRests(1);
        makeTab(c.frets, c.open);
        inputAt(Fraction(0, 1));
        begin();
        score->putNote(at(Fraction(0, 1), 0, 1), false);
        score->putNote(at(Fraction(0, 1), 0, 2), false);
        end();
        Chord* ch = chordAt(Fraction(0, 1));
        ASSERT_NE(ch, nullptr);
        ASSERT_EQ(ch->notes().size(), 1u);
        EXPECT_EQ(ch->notes()[0]->string(), 0);
        EXPECT_EQ(ch->notes()[0]->fret(), c.fret);
        // The open string sounds 64 and each fret adds a semitone, so the rows expect 76, 66 and
        // 64.
        EXPECT_EQ(ch->notes()[0]->pitch(), 64 + c.fret);
        // on tablature the cursor stays for the next string
        EXPECT_EQ(score->inputState().tick(), Fraction(0, 1));
        // Both digits were entered in one bracket, so this single undo goes back past the first
        // digit too and leaves no chord at the tick.
        undo();
        EXPECT_EQ(chordAt(Fraction(0, 1)), nullptr);
    }
}

TEST_F(NoteEntry, TransposingInstrumentWithoutConcertPitchAddsTheTransposition)
{
    quarterRests(1);
    score->style().set(Sid::concertPitch, false);
    // One scale step and two semitones down: a written C4 (60) sounds as 58. With concert pitch
    // off, the entered line is taken as the written note, so the transposition has to be applied
    // to get the sounding pitch.
    score->staff(0)->part()->instrument()->setTranspose(Interval(-1, -2));
    inputAt(Fraction(0, 1));
    begin();
    score->putNote(at(Fraction(0, 1), LINE_C4), true);
    end();
    Note* n = chordAt(Fraction(0, 1))->notes()[0];
    EXPECT_EQ(n->pitch(), 58);
    // Spellings are counted in fifths, with C at 14, F at 13 and B flat at 12. A major second down
    // is two fifths down, hence 14 written and 12 sounding.
    EXPECT_EQ(n->tpc2(), 14);  // written C
    EXPECT_EQ(n->tpc1(), 12);  // sounding B flat
    EXPECT_EQ(score->inputState().tick(), Fraction(1, 4));
}

// In G major the line F5 already means F sharp, 77 + 1 = 78, so the armed sharp does not change
// the pitch. What it must do is leave a visible accidental marked as the user's own.
TEST_F(NoteEntry, ArmedSharpOnASharpOfTheKeyIsShown)
{
    quarterRests(1);
    putKey(score.get(), Fraction(0, 1), 0, Key::G);
    InputState& is = inputAt(Fraction(0, 1));
    is.setAccidentalType(AccidentalType::SHARP);
    begin();
    score->putNote(at(Fraction(0, 1), LINE_F5), true);
    end();
    Note* n = chordAt(Fraction(0, 1))->notes()[0];
    EXPECT_EQ(n->pitch(), 78);
    ASSERT_NE(n->accidental(), nullptr);
    EXPECT_EQ(n->accidental()->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(n->accidental()->role(), AccidentalRole::USER);
    // An armed accidental serves one note. The second half of the test depends on this, since it
    // enters its note without disarming anything first.
    EXPECT_EQ(is.accidentalType(), AccidentalType::NONE);

    // without the armed sharp the key gives F sharp and no accidental element
    begin();
    score->putNote(at(Fraction(1, 4), LINE_F5), true);
    end();
    Note* plain = chordAt(Fraction(1, 4))->notes()[0];
    EXPECT_EQ(plain->pitch(), 78);
    EXPECT_EQ(plain->accidental(), nullptr);
}

// With the replace flag false, entering a pitch acts as a toggle on the chord: F5 (77) is already
// there and is taken out. C4 (60) is then the one note left, and entering it again must not empty
// the chord.
TEST_F(NoteEntry, EnteringAPitchTheChordHoldsRemovesItButNeverTheLastNote)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60, 77 });
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    inputAt(Fraction(0, 1));
    begin();
    score->putNote(at(Fraction(0, 1), LINE_F5), false);
    end();
    EXPECT_EQ(pitches(c), std::vector<int>({ 60 }));
    // The cursor is set again so that the second entry starts from the same place as the first,
    // wherever that one left it.
    inputAt(Fraction(0, 1));
    begin();
    score->putNote(at(Fraction(0, 1), LINE_C4), false);
    end();
    EXPECT_EQ(pitches(c), std::vector<int>({ 60 }));
}

// The input position on a segment of another voice, inside a half note of
// the input voice: the note goes to the half note's place and the measure
// keeps its length.
TEST_F(NoteEntry, APositionInsideALongerChordMeansThatChord)
{
    struct Case {
        DT value;
        std::vector<int> pitchesAtZero;
    };
    // An equal value joins the half note, giving 60 beside 67. A shorter value cannot share its
    // stem, so the quarter takes the place of the chord and 67 is gone.
    const Case cases[] = { { DT::V_HALF, { 60, 67 } }, { DT::V_QUARTER, { 60 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.value));
        SetUp();
        build(1, { Fraction(1, 1) }, {}, false);
        putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 67 });
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        // This note in the second voice is what creates a segment at 1/8; the first voice has
        // nothing starting there, as its half note is still sounding.
        putChord(score.get(), Fraction(1, 8), 1, DT::V_EIGHTH, { 72 });
        inputAt(Fraction(1, 8), 0, c.value);
        begin();
        score->putNote(at(Fraction(1, 8), LINE_C4), false);
        end();
        EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
        std::vector<int> got = pitches(chordAt(Fraction(0, 1)));
        // The comparison is about which pitches are present, so their order in the chord is
        // levelled out first.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.pitchesAtZero);
        // Looks at the first voice: the entered note must not have started at the clicked tick,
        // although the second voice has a chord there.
        EXPECT_EQ(chordAt(Fraction(1, 8)), nullptr);
    }
}

TEST_F(NoteEntry, InsertingInsideATupletIsRefused)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(0, 1));
    // Three eighths in the time of a quarter start at 0, 1/12 and 2/12. Together with the quarter
    // and half rests they fill the measure exactly.
    for (int i = 0; i < 3; ++i) {
        t->add(putChord(score.get(), Fraction(i, 12), 0, DT::V_EIGHTH, { 60 }));
    }
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    score->select(chordAt(Fraction(0, 1))->notes()[0]);
    inputAt(Fraction(1, 12));
    // Taken just before the edit, because a refusal has to leave the rhythm and the measure length
    // as they were, besides setting the error.
    const std::string before = voice(measure(0), 0);
    begin();
    score->insertChord(at(Fraction(1, 12), LINE_C4));
    end();
    EXPECT_EQ(Canzo::_error, 8);
    EXPECT_EQ(voice(measure(0), 0), before);
    EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
}

// Insert mode is not switched on here, in contrast to the global tests below. The inserted quarter
// therefore makes its own measure longer, from 4/4 to 5/4, and later measures keep their content
// and just start later.
TEST_F(NoteEntry, LocalInsertionLengthensOnlyItsMeasure)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    for (int i = 0; i < 4; ++i) {
        putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i });
    }
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    score->select(chordAt(Fraction(1, 4))->notes()[0]);
    inputAt(Fraction(1, 4));
    begin();
    score->insertChord(at(Fraction(1, 4), LINE_F5));
    end();
    EXPECT_EQ(measure(0)->ticks(), Fraction(5, 4));
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4, 1:C 1/4");
    EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ 77 }));
    // The note that was at 1/4 has moved one quarter on; the new F5 stands in its old place.
    EXPECT_EQ(pitches(chordAt(Fraction(1, 2))), std::vector<int>({ 61 }));
    // Positions in the printed rhythm count from the start of the measure, so this still reads 0
    // although the measure now begins at 5/4.
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    EXPECT_EQ(measure(1)->tick(), Fraction(5, 4));
    undo();
    EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
}

TEST_F(NoteEntry, GlobalInsertionShiftsTheRestOfTheScore)
{
    struct Case {
        bool trailingRest;
        int measures;
        const char* m1;
    };
    // Eight quarters fill two measures and a ninth is pushed in. If the score ends in rests, the
    // last one gives way and two measures are enough. If it ends in a chord, that chord moves to
    // 8/4 and a third measure has to be added.
    const Case cases[] = {
        { true, 2, "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:R 1/4" },
        { false, 3, "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailingRest);
        SetUp();
        build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
        for (int i = 0; i < 8; ++i) {
            if (c.trailingRest && i >= 6) {
                putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
            } else {
                putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i });
            }
        }
        // The hairpin lies wholly after the insertion point, so its start should move from 5/4 to
        // 6/4 while its length stays 1/4.
        Hairpin* h = new Hairpin(score.get());
        h->setTrack(0);
        h->setTrack2(0);
        h->setTick(Fraction(5, 4));
        h->setTicks(Fraction(1, 4));
        score->addElement(h);
        Slur* slur = new Slur(score.get());
        slur->setTrack(0);
        slur->setTrack2(0);
        // The slur runs from the third chord to the fifth, across the bar line, so its two ends
        // lie in different measures both before and after the shift.
        slur->setTick(Fraction(2, 4));
        slur->setTick2(Fraction(4, 4));
        slur->setStartElement(chordAt(Fraction(2, 4)));
        slur->setEndElement(chordAt(Fraction(4, 4)));
        score->addElement(slur);
        score->select(chordAt(Fraction(1, 4))->notes()[0]);
        InputState& is = inputAt(Fraction(1, 4));
        is.setInsertMode(true);
        begin();
        score->insertChord(at(Fraction(1, 4), LINE_F5));
        end();
        EXPECT_EQ(score->nmeasures(), c.measures);
        // The rhythm of the first measure reads the same before and after the insertion. The
        // pitches checked next are what prove the shift: 77 is new at 1/4, 61 moved to 1/2, and 63
        // crossed the bar line to 1/1.
        EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
        EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ 77 }));
        EXPECT_EQ(pitches(chordAt(Fraction(1, 2))), std::vector<int>({ 61 }));
        EXPECT_EQ(pitches(chordAt(Fraction(1, 1))), std::vector<int>({ 63 }));
        EXPECT_EQ(voice(measure(1), 0), c.m1);
        EXPECT_EQ(h->tick(), Fraction(6, 4));
        EXPECT_EQ(h->ticks(), Fraction(1, 4));
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
        // the slur moved with its chords and holds the ones now in the score
        EXPECT_EQ(slur->tick(), Fraction(3, 4));
        EXPECT_EQ(slur->startElement(), chordAt(Fraction(3, 4)));
        EXPECT_EQ(slur->endElement(), chordAt(Fraction(5, 4)));
        undo();
        EXPECT_EQ(score->nmeasures(), 2);
        EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ 61 }));
        EXPECT_EQ(h->tick(), Fraction(5, 4));
        // The chords are looked up afresh after undo, so this checks that the slur points at the
        // chords now standing in the score.
        EXPECT_EQ(slur->startElement(), chordAt(Fraction(2, 4)));
        EXPECT_EQ(slur->endElement(), chordAt(Fraction(4, 4)));
    }
}

// Music inserted from the middle of a bar leaves the ties before it alone:
// a tie from the first voice into the second keeps its end, which a search
// for the next note of its pitch would put on the first voice, and undo
// gives back the file as it was.
TEST_F(NoteEntry, GlobalInsertionLeavesTheTiesBeforeItAlone)
{
    build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
    Chord* first = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    // Same pitch and same tick as the tie's real end, but in the first voice. It is the note a
    // search by pitch would wrongly choose, and the checks below expect it to have no tie.
    putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 2), 0, DT::V_QUARTER, { 62 });
    putChord(score.get(), Fraction(3, 4), 0, DT::V_QUARTER, { 64 });
    putRest(score.get(), Fraction(0, 1), 1, DT::V_QUARTER);
    Chord* second = putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 60 });
    putRest(score.get(), Fraction(1, 2), 1, DT::V_HALF);
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    Note* from = first->notes()[0];
    Note* to = second->notes()[0];
    Tie* tie = new Tie(score.get());
    tie->setStartNote(from);
    tie->setEndNote(to);
    tie->setTrack(0);
    // The tie is entered on both notes by hand, so that its end is exactly the second-voice note.
    from->setTieFor(tie);
    to->setTieBack(tie);
    const QByteArray before = savedDocument(score.get());

    score->select(chordAt(Fraction(1, 2))->notes()[0]);
    InputState& is = inputAt(Fraction(1, 2));
    is.setInsertMode(true);
    begin();
    score->insertChord(at(Fraction(1, 2), LINE_F5));
    end();
    ASSERT_EQ(pitches(chordAt(Fraction(1, 2))), std::vector<int>({ 77 }));
    // These compare pointers, not pitches: the tie and both of its notes must still be the same
    // objects after the insertion.
    EXPECT_EQ(from->tieFor(), tie);
    EXPECT_EQ(tie->endNote(), to);
    EXPECT_EQ(to->tieBack(), tie);
    EXPECT_EQ(chordAt(Fraction(1, 4))->notes()[0]->tieBack(), nullptr);

    undo();
    EXPECT_EQ(tie->endNote(), to);
    EXPECT_EQ(chordAt(Fraction(1, 4))->notes()[0]->tieBack(), nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
}

// Re-pitching keeps the rhythm: a chain of single tied notes follows the new
// pitch, a chord of two notes in the chain loses the tie into it, rests are
// skipped.
TEST_F(NoteEntry, RepitchChangesTheTieChainAndKeepsTheRhythm)
{
    struct Case {
        bool twoNotesAtEnd;
        std::vector<int> second, third;
        Fraction selectedTick;
    };
    // In the first row 77 runs through the whole chain and the note at 1/2 is the last one
    // changed. In the second, the two-note chord at 1/2 keeps 60 and 64, so the chain ends at 1/4.
    const Case cases[] = {
        { false, { 77 }, { 77 }, Fraction(1, 2) },
        { true, { 77 }, { 60, 64 }, Fraction(1, 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twoNotesAtEnd);
        SetUp();
        build(1, { Fraction(1, 1) }, {}, false);
        Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
        Chord* b = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
        // A bare braced list cannot be an operand of the conditional operator, so each branch
        // names its type.
        Chord* d = putChord(score.get(), Fraction(1, 2), 0, DT::V_QUARTER,
                            c.twoNotesAtEnd ? std::initializer_list<int>{ 60, 64 } : std::initializer_list<int>{ 60 });
        putChord(score.get(), Fraction(3, 4), 0, DT::V_QUARTER, { 62 });
        for (Chord* from : { a, b }) {
            // The chain is a to b and b to d, so the middle note both ends one tie and starts the
            // next.
            Chord* to = from == a ? b : d;
            Tie* t = new Tie(score.get());
            t->setEndNote(to->notes()[0]);
            from->notes()[0]->add(t);
            t->setTick2(to->tick());
        }
        InputState& is = inputAt(Fraction(0, 1));
        is.setNoteEntryMethod(NoteEntryMethod::REPITCH);
        begin();
        score->repitchNote(at(Fraction(0, 1), LINE_F5), true);
        end();
        const std::string rhythm = "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4";
        EXPECT_EQ(voice(measure(0), 0), rhythm);
        EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 77 }));
        EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), c.second);
        EXPECT_EQ(pitches(chordAt(Fraction(1, 2))), c.third);
        EXPECT_EQ(pitches(chordAt(Fraction(3, 4))), std::vector<int>({ 62 }));
        Note* first = chordAt(Fraction(0, 1))->notes()[0];
        ASSERT_NE(first->tieFor(), nullptr);
        EXPECT_EQ(first->tieFor()->endNote(), chordAt(Fraction(1, 4))->notes()[0]);
        // The middle note keeps its outgoing tie when the chain reaches the third chord and loses
        // it when that chord has two notes.
        EXPECT_EQ(chordAt(Fraction(1, 4))->notes()[0]->tieFor() != nullptr, !c.twoNotesAtEnd);
        // the chain's last note is selected, the cursor is on the chord after it
        ASSERT_NE(score->selection().element(), nullptr);
        EXPECT_EQ(static_cast<Note*>(score->selection().element())->chord()->tick(), c.selectedTick);
        // Expected at 3/4 in the first row and 1/2 in the second. The cursor passes over the tied
        // notes that were already changed.
        EXPECT_EQ(is.tick(), c.selectedTick + Fraction(1, 4));
        undo();
        EXPECT_EQ(voice(measure(0), 0), rhythm);
        EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 60 }));
        EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ 60 }));
        EXPECT_EQ(chordAt(Fraction(0, 1))->notes()[0]->tieFor()->endNote(), chordAt(Fraction(1, 4))->notes()[0]);
        // In the second row this tie was removed by the edit, so undo has to bring it back as well
        // as the pitches.
        EXPECT_NE(chordAt(Fraction(1, 4))->notes()[0]->tieFor(), nullptr);
    }
}

TEST_F(NoteEntry, RepitchSkipsRestsAndAddsWithoutReplace)
{
    build(1, { Fraction(1, 1) }, {}, false);
    putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
    putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    InputState& is = inputAt(Fraction(0, 1));
    is.setNoteEntryMethod(NoteEntryMethod::REPITCH);
    begin();
    score->repitchNote(at(Fraction(0, 1), LINE_F5), true);
    end();
    // Re-pitching at a rest only moves the cursor on to the next chord. The chord at 1/4 has not
    // taken the F5: the next step still finds 60 in it.
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:C 1/4, 1/2:R 1/2");
    EXPECT_EQ(is.tick(), Fraction(1, 4));

    // an armed natural that changes nothing audible is shown; no later chord: the cursor stays
    is.setAccidentalType(AccidentalType::NATURAL);
    begin();
    // With the replace flag false the new pitch is added beside 60 instead of taking its place.
    score->repitchNote(at(Fraction(1, 4), LINE_F5), false);
    end();
    Chord* c = chordAt(Fraction(1, 4));
    EXPECT_EQ(pitches(c), std::vector<int>({ 60, 77 }));
    // The chord's notes come out as 60, 77, so index 1 is the added F.
    ASSERT_NE(c->notes()[1]->accidental(), nullptr);
    EXPECT_EQ(c->notes()[1]->accidental()->accidentalType(), AccidentalType::NATURAL);
    EXPECT_EQ(c->notes()[1]->accidental()->role(), AccidentalRole::USER);
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:C 1/4, 1/2:R 1/2");
    EXPECT_EQ(is.tick(), Fraction(1, 4));
}

}  // namespace tst_noteentry
