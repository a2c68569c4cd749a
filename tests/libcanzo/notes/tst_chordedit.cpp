/*
 * Checks what editing does to a chord: turning slash notation on and off, dropping marks and
 * tremolos on it, moving through it by keyboard and building its screen-reader text. Tests build
 * chords on the score, make the change under test inside command() where undo matters, then
 * compare the state of the chord and its notes. Several then call undo() and expect the earlier
 * state back. The navigation tests depend on the score's selection, which is set before the chord
 * is asked for its neighbour.
 */
#include <gtest/gtest.h>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/chordline.h"
#include "libcanzo/chordmarksfixture.h"
#include "instruments/drumset.h"
#include "edit/editdata.h"
#include "instruments/instrument.h"
#include "notes/notehead.h"
#include "model/part.h"
#include "model/score.h"
#include "notes/tremolo.h"

namespace tst_chordedit {

using namespace Cv;

class ChordEditTest : public CvTest::ChordMarksFixture
{
protected:
    // A chord of three notes (C4, E4, G4) at tick on track.
    Chord* triad(const Fraction& tick, int track = 0)
    {
        // SlashByVoice comes back to a tick and track it has already used, for example 2/8 on
        // track 2, so the place is freed before the new chord goes in.
        freeChordRestAt(tick, track);
        Chord* c = addChord(tick, TDuration::DurationType::V_QUARTER, track);
        // Notes go in from the lowest up, with staff lines falling from 10 to 6. The navigation
        // tests rely on this order: notes()[0] is the bottom note and notes()[2] the top.
        addNote(c, 60, 10);
        addNote(c, 64, 8);
        addNote(c, 67, 6);
        return c;
    }

    // The drop runs as one command, so a single undo() takes it back. The result is whatever
    // Chord::drop() returned, null included.
    Element* drop(Chord* c, Element* e)
    {
        EditData ed;
        ed.dropElement = e;
        Element* r = nullptr;
        command([&] { r = c->drop(ed); });
        return r;
    }

    // The old selection is cleared first, so that navigation has exactly one element to start
    // from.
    void selectOnly(Element* e)
    {
        score->selection().clear();
        score->selection().add(e);
    }
};

// ---------------------------------------------------------------------------
// slash notation
// ---------------------------------------------------------------------------

TEST_F(ChordEditTest, SlashByVoice)
{
    const double sp = spatium();
    const struct { int voice; bool drum; int line; bool small; double dy; NoteHead::Group head; } rows[] = {
        { 0, false, 4,  false, 0.0,       NoteHead::Group::HEAD_SLASH },
        { 1, false, 4,  false, 0.0,       NoteHead::Group::HEAD_SLASH },
        { 2, false, -1, true,  -0.5 * sp, NoteHead::Group::HEAD_SLASH },
        { 3, false, 9,  true,  0.5 * sp,  NoteHead::Group::HEAD_SLASH },
        { 2, true,  -1, true,  0.0,       NoteHead::Group::HEAD_NORMAL },
        { 3, true,  9,  true,  0.0,       NoteHead::Group::HEAD_NORMAL },
    };
    for (const auto& row : rows) {
        if (row.drum) {
            setStaffType(StaffType::PERC_5LINE_PRESET);
        }
        Chord* c = triad(Fraction(row.voice, 8), row.voice);
        // A direction other than AUTO is set first, so that the check below proves setSlash()
        // resets it.
        c->setStemDirection(Direction::UP);
        command([&] { c->setSlash(true, false); });
        EXPECT_EQ(c->stemDirection(), Direction::AUTO) << row.voice;
        EXPECT_EQ(c->isSmall(), row.small) << row.voice;
        // the shift is the chord's offset: it is saved, and undone below
        EXPECT_DOUBLE_EQ(c->offset().y(), row.dy) << row.voice << row.drum;
        EXPECT_FALSE(c->noStem());
        for (size_t i = 0; i < c->notes().size(); ++i) {
            const Note* n = c->notes()[i];
            EXPECT_EQ(n->headGroup(), row.head) << row.voice;
            EXPECT_TRUE(n->fixed());
            EXPECT_EQ(n->fixedLine(), row.line) << row.voice << row.drum;
            EXPECT_FALSE(n->play());
            EXPECT_EQ(n->visible(), i == 0) << "only the first note stays visible";
        }
        // Only the setSlash() command is taken back. Both the stored offset and the resulting y
        // must return to zero: voice 2, for example, goes from -0.5 spatium to 0.
        undo();
        EXPECT_EQ(c->offset(), QPointF()) << row.voice << row.drum;
        EXPECT_EQ(c->y(), 0.0) << row.voice << row.drum;
    }
}

TEST_F(ChordEditTest, StemlessSlashAndBackWithUndo)
{
    Chord* c = triad(Fraction(0, 1));
    command([&] { c->setSlash(true, true); });
    EXPECT_TRUE(c->noStem());
    EXPECT_EQ(c->beamMode(), Beam::Mode::NONE);

    // Switching off is a command of its own, so the one undo() below lands on the stemless slash
    // state and not on the plain chord.
    command([&] { c->setSlash(false, false); });
    EXPECT_FALSE(c->noStem());
    EXPECT_FALSE(c->isSmall());
    EXPECT_EQ(c->offset(), QPointF());
    for (const Note* n : c->notes()) {
        EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_NORMAL);
        EXPECT_FALSE(n->fixed());
        EXPECT_EQ(n->fixedLine(), 0);
        EXPECT_TRUE(n->play());
        EXPECT_TRUE(n->visible());
    }

    undo();   // slashes again
    EXPECT_TRUE(c->notes().front()->fixed());
    EXPECT_FALSE(c->notes().back()->visible());
}

TEST_F(ChordEditTest, SlashOffOnDrumStaffRestoresTheDrum)
{
    setStaffType(StaffType::PERC_5LINE_PRESET);
    Drumset ds;
    ds.drum(38).name = "Snare";
    ds.drum(38).line = 3;
    // The cross head and downward stem differ from the normal head, so the test can tell that the
    // values came from the drumset entry for pitch 38.
    ds.drum(38).notehead = int(NoteHead::Group::HEAD_CROSS);
    ds.drum(38).stemDirection = Direction::DOWN;
    part->instrument()->setDrumset(&ds);

    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 38, 3);
    command([&] { c->setSlash(true, false); });
    command([&] { c->setSlash(false, false); });
    EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_CROSS);
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
    // The drumset is a local object, so the instrument lets go of it before the test ends. A
    // failing ASSERT would return before this line, which is why the checks above use EXPECT.
    part->instrument()->setDrumset(nullptr);
}

// ---------------------------------------------------------------------------
// drops
// ---------------------------------------------------------------------------

TEST_F(ChordEditTest, DroppedArpeggioReplacesTheOldOne)
{
    Chord* c = triad(Fraction(0, 1));
    Arpeggio* old = new Arpeggio(score.get());
    c->add(old);

    Arpeggio* a = new Arpeggio(score.get());
    a->setArpeggioType(ArpeggioType::BRACKET);
    EXPECT_EQ(drop(c, a), a);
    EXPECT_EQ(c->arpeggio(), a);
    EXPECT_EQ(a->parent(), c);
    EXPECT_EQ(a->track(), c->track());
    EXPECT_DOUBLE_EQ(a->height(), 5 * spatium());

    undo();
    // The same object must come back, so a replaced arpeggio has to stay alive as long as the drop
    // can be undone.
    EXPECT_EQ(c->arpeggio(), old);
}

TEST_F(ChordEditTest, DroppedArticulationOnceOnly)
{
    Chord* c = triad(Fraction(0, 1));
    Articulation* first = new Articulation(SymId::articAccentAbove, score.get());
    EXPECT_EQ(drop(c, first), first);
    ASSERT_EQ(c->articulations().size(), 1u);

    // the same mark again selects the existing one and adds nothing
    EXPECT_EQ(drop(c, new Articulation(SymId::articAccentAbove, score.get())), nullptr);
    EXPECT_EQ(c->articulations().size(), 1u);
    // ASSERT ends the test here on failure, since front() must not be called on an empty list.
    ASSERT_EQ(score->selection().elements().size(), 1);
    EXPECT_EQ(score->selection().elements().front(), first);
}

TEST_F(ChordEditTest, DroppedChordLine)
{
    Chord* c = triad(Fraction(0, 1));
    ChordLine* cl = new ChordLine(score.get());
    // A null result does not mean the drop was refused: the chord line is still added, as el()
    // shows.
    EXPECT_EQ(drop(c, cl), nullptr);
    ASSERT_EQ(c->el().size(), 1u);
    EXPECT_EQ(c->el().front(), cl);
    EXPECT_EQ(cl->parent(), c);
}

// The partner of a two-chord tremolo is the next chord of the track in the
// measure, past rests, and of the same length.
TEST_F(ChordEditTest, TwoChordTremoloFindsItsPartner)
{
    Chord* c1 = triad(Fraction(0, 1));
    Segment* rs = measure->getSegment(SegmentType::ChordRest, Fraction(1, 4));
    Element* rest = new CvTest::TestElement(score.get(), ElementType::REST);
    // Track 0 is the track of the chords, which puts the rest directly in the path from c1 at 0/4
    // to c2 at 2/4.
    rest->setTrack(0);
    rs->add(rest);
    Chord* c2 = triad(Fraction(2, 4));
    Chord* last = triad(Fraction(3, 4));

    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    drop(c1, t);
    ASSERT_EQ(c1->tremolo(), t);
    EXPECT_EQ(t->chord1(), c1);
    EXPECT_EQ(t->chord2(), c2);

    // nothing follows the last chord
    Tremolo* t2 = new Tremolo(score.get());
    t2->setTremoloType(TremoloType::C8);
    drop(last, t2);
    EXPECT_EQ(last->tremolo(), nullptr);

    // the same type again takes the tremolo off
    Tremolo* again = new Tremolo(score.get());
    again->setTremoloType(TremoloType::C8);
    drop(c1, again);
    EXPECT_EQ(c1->tremolo(), nullptr);
    EXPECT_EQ(c2->tremolo(), nullptr);
}

TEST_F(ChordEditTest, TwoChordTremoloNeedsEqualLengths)
{
    Chord* c1 = triad(Fraction(0, 1));
    // A quarter is followed by a half, so the lengths differ and neither chord may end up with the
    // tremolo.
    Chord* c2 = addChord(Fraction(1, 4), TDuration::DurationType::V_HALF);
    addNote(c2, 60, 10);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C16);
    drop(c1, t);
    EXPECT_EQ(c1->tremolo(), nullptr);
    EXPECT_EQ(c2->tremolo(), nullptr);
}

TEST_F(ChordEditTest, OneChordTremoloReplacedByAnotherType)
{
    Chord* c = triad(Fraction(0, 1));
    Tremolo* r8 = new Tremolo(score.get());
    r8->setTremoloType(TremoloType::R8);
    drop(c, r8);
    ASSERT_EQ(c->tremolo(), r8);
    Tremolo* r16 = new Tremolo(score.get());
    r16->setTremoloType(TremoloType::R16);
    drop(c, r16);
    EXPECT_EQ(c->tremolo(), r16);
}

// ---------------------------------------------------------------------------
// keyboard navigation and the screen-reader text
// ---------------------------------------------------------------------------

TEST_F(ChordEditTest, NavigationThroughTheNotes)
{
    Chord* c = triad(Fraction(0, 1));
    Note* bottom = c->notes()[0];
    Note* middle = c->notes()[1];
    Note* top = c->notes()[2];

    selectOnly(c);
    // From the chord itself, next enters at the top note and prev at the bottom one; from there,
    // next moves downwards.
    EXPECT_EQ(c->nextElement(), top);
    EXPECT_EQ(c->prevElement(), bottom);

    selectOnly(top);
    EXPECT_EQ(c->nextElement(), middle);
    selectOnly(middle);
    EXPECT_EQ(c->nextElement(), bottom);

    Tremolo* t = new Tremolo(score.get());
    c->add(t);
    selectOnly(bottom);
    EXPECT_EQ(c->nextElement(), t);
    Arpeggio* a = new Arpeggio(score.get());
    c->add(a);
    // The bottom note is still selected. The arpeggio now comes ahead of the tremolo although it
    // was added later, so the order does not follow insertion.
    EXPECT_EQ(c->nextElement(), a);
    selectOnly(a);
    EXPECT_EQ(c->nextElement(), t);
    selectOnly(t);
    EXPECT_EQ(c->prevElement(), a);
    EXPECT_EQ(c->lastElementBeforeSegment(), t);
}

TEST_F(ChordEditTest, NextSegmentElementGoesToTheNextVoice)
{
    Chord* c = triad(Fraction(0, 1));
    Chord* v3 = triad(Fraction(0, 1), 2);
    selectOnly(c->notes().front());
    // From track 0 the step passes the empty track 1 and enters the chord on track 2 at its top
    // note.
    EXPECT_EQ(c->nextSegmentElement(), v3->notes().back());
}

TEST_F(ChordEditTest, ScreenReaderTextOfAPlainChord)
{
    Chord* c = triad(Fraction(0, 1));
    // The qualified call bypasses Chord's own version. With no marks on the chord, the texts
    // differ only by one leading space.
    EXPECT_EQ(c->accessibleExtraInfo(), " " + c->ChordRest::accessibleExtraInfo());
}

}  // namespace tst_chordedit
