/*
 * Moves the cursor by step name and checks where it lands: Score::move picks one element,
 * selectMove stretches a range. Both start from the current selection, so a test selects a note
 * first and later calls go on from where the last one ended. In note entry mode the input position
 * has to follow as well. The remaining tests nudge rests and lyrics and shift chords between
 * staves, with undo steps counted or undone to show which calls changed something.
 */
#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "marks/layoutbreak.h"
#include "text/lyrics.h"
#include "libcanzo/notecmdfixture.h"
#include "style/stafftype.h"
#include "model/system.h"

namespace tst_cursormoves {

using namespace CvTest;

// Two measures of quarter notes C D E F | G A B C on one staff.
class CursorMoves : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        // Eight quarters fill only two of the three measures. The third keeps its measure rest,
        // which the steps to the trailing measures and to the end of the score land on.
        build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
        const int pitches[] = { 60, 62, 64, 65, 67, 69, 71, 72 };
        // The index is the distance in quarters from the start: notes[5] lies at 5/4, the second
        // beat of the second measure.
        for (int i = 0; i < 8; ++i) {
            notes[i] = note(Fraction(i, 4), pitches[i]);
        }
    }

    Element* selected() const { return score->selection().element(); }

    Note* notes[8] = {};
};

TEST_F(CursorMoves, ChordStepsOutsideNoteInput)
{
    score->select(notes[1]);
    EXPECT_EQ(score->move("next-chord"), notes[2]);
    EXPECT_EQ(selected(), notes[2]);
    EXPECT_TRUE(score->playNote());
    EXPECT_EQ(score->move("prev-chord"), notes[1]);

    // the first chord keeps the selection
    score->select(notes[0]);
    EXPECT_EQ(score->move("prev-chord"), notes[0]);
    EXPECT_EQ(selected(), notes[0]);

    // a gap rest is passed over
    Chord* c = notes[2]->chord();
    // The segment is kept because the chord is taken out by hand, without undo, and has to go back
    // to the same place for the checks that follow.
    Segment* s = c->segment();
    s->remove(c);
    Rest* gap = putRest(score.get(), Fraction(2, 4), 0, DT::V_QUARTER);
    gap->setGap(true);
    score->select(notes[1]);
    EXPECT_EQ(score->move("next-chord"), notes[3]);
    // Taking the gap rest out of the segment does not free it, so it is deleted here before the
    // chord returns to its track.
    s->remove(gap);
    delete gap;
    s->add(c);

    // an articulation stands for its chord, selected at once
    Articulation* a = new Articulation(score.get());
    a->setTrack(0);
    notes[5]->chord()->add(a);
    score->select(a);
    EXPECT_EQ(score->move("next-chord"), notes[5]);
    EXPECT_EQ(selected(), notes[5]);

    // Null answers both an unknown step name and a known step with nothing selected.
    EXPECT_EQ(score->move("no-such-step"), nullptr);
    score->deselectAll();
    EXPECT_EQ(score->move("next-chord"), nullptr);
}

TEST_F(CursorMoves, MeasureTrackAndTrailingSteps)
{
    score->select(notes[2]);
    // From the third beat the step goes to the first chord of the next measure, not to the same
    // beat there. On a single staff "top-staff" has nowhere to go and stays.
    EXPECT_EQ(score->move("next-measure"), notes[4]);
    EXPECT_EQ(score->move("prev-measure"), notes[0]);
    EXPECT_EQ(score->move("top-staff"), notes[0]);

    // the run of measure rests at the end starts at the third measure
    score->select(notes[6]);
    Element* e = score->move("empty-trailing-measure");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type(), ElementType::REST);
    // Two 4/4 measures make 2/1, the start of the third. The same rest is found with nothing
    // selected, so this step does not depend on a reference.
    EXPECT_EQ(static_cast<Rest*>(e)->tick(), Fraction(2, 1));
    score->deselectAll();
    EXPECT_EQ(score->move("empty-trailing-measure"), e);
}

// In note input the input position moves with the chord steps and follows
// the measure steps.
TEST_F(CursorMoves, NoteInputFollows)
{
    InputState& is = score->inputState();
    // Note entry is switched on before the selection is made, since the steps below start from the
    // input position that select() sets.
    is.setNoteEntryMode(true);
    score->select(notes[0]);   // moves the input position there
    ASSERT_EQ(is.segment(), notes[0]->chord()->segment());
    EXPECT_EQ(score->move("next-chord"), notes[1]);
    EXPECT_EQ(is.segment(), notes[1]->chord()->segment());
    EXPECT_EQ(score->move("prev-chord"), notes[0]);
    EXPECT_EQ(is.segment(), notes[0]->chord()->segment());
    EXPECT_EQ(score->move("next-measure"), notes[4]);
    EXPECT_EQ(is.segment(), notes[4]->chord()->segment());
}

TEST_F(CursorMoves, SelectMoveExtendsTheRange)
{
    score->select(notes[1]);
    // selectMove returns the chord, not its note. Moving forward keeps the range's start at
    // notes[1], and the end of the score is the measure rest at 2/1.
    EXPECT_EQ(score->selectMove("select-next-chord"), notes[2]->chord());
    EXPECT_TRUE(score->selection().isRange());
    EXPECT_EQ(score->selection().startSegment(), notes[1]->chord()->segment());
    ChordRest* end = score->selectMove("select-end-score");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->tick(), Fraction(2, 1));
    EXPECT_EQ(score->selectMove("select-begin-score"), notes[0]->chord());
    EXPECT_EQ(score->selectMove("select-sideways"), nullptr);
}

// Systems "1 2 | 3": the line steps stop at the reference's system.
TEST_F(CursorMoves, SelectLineStepsStayInTheSystem)
{
    // no system before layout
    score->select(notes[5]);
    EXPECT_EQ(score->selectMove("select-begin-line"), nullptr);

    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::LINE);
    // The break sits on the second measure, so the third opens a new system. Systems exist only
    // once doLayout() has run.
    score->tick2measure(Fraction(1, 1))->add(lb);
    score->doLayout();
    ASSERT_EQ(score->systems().size(), 2);
    ASSERT_EQ(score->systems()[0]->lastMeasure(), notes[5]->chord()->measure());

    score->select(notes[5]);
    EXPECT_EQ(score->selectMove("select-begin-line"), notes[0]->chord());
    EXPECT_TRUE(score->selection().isRange());
    EXPECT_EQ(score->selection().startSegment(), notes[0]->chord()->segment());

    // Selecting a single note again drops the range, so this step starts from notes[1]. Going
    // forward the start stays there, while going back moved it to notes[0].
    score->select(notes[1]);
    EXPECT_EQ(score->selectMove("select-end-line"), notes[7]->chord());
    EXPECT_EQ(score->selection().startSegment(), notes[1]->chord()->segment());

    // the last system ends with the score
    Measure* m3 = score->tick2measure(Fraction(2, 1));
    Element* rest = m3->findChordRest(m3->tick(), 0);
    ASSERT_NE(rest, nullptr);
    score->select(rest);
    // The measure rest is the only chord or rest in its system and so is both its beginning and
    // its end.
    EXPECT_EQ(score->selectMove("select-begin-line"), rest);
    EXPECT_EQ(score->selectMove("select-end-line"), rest);
}

TEST_F(CursorMoves, RestsAndLyricsNudge)
{
    Rest* r = static_cast<Rest*>(measure(2)->findChordRest(Fraction(2, 1), 0));
    const double y = r->offset().y();
    // The vertical offset grows downwards: UP takes one spatium off, AUTO changes nothing and DOWN
    // adds it back.
    cmd([&] { score->cmdMoveRest(r, Direction::UP); });
    EXPECT_DOUBLE_EQ(r->offset().y(), y - spatium());
    cmd([&] { score->cmdMoveRest(r, Direction::AUTO); });
    EXPECT_DOUBLE_EQ(r->offset().y(), y - spatium());
    cmd([&] { score->cmdMoveRest(r, Direction::DOWN); });
    EXPECT_DOUBLE_EQ(r->offset().y(), y);

    Lyrics* l = new Lyrics(score.get());
    l->setTrack(0);
    notes[0]->chord()->add(l);
    const int steps = undoSteps();
    cmd([&] { score->cmdMoveLyrics(l, Direction::UP); });
    EXPECT_EQ(l->no(), 0);
    EXPECT_EQ(undoSteps(), steps);
    cmd([&] { score->cmdMoveLyrics(l, Direction::DOWN); });
    EXPECT_EQ(l->no(), 1);
}

// A chord moves at most one staff across, inside its part, between
// standard staves.
class StaffMoves : public NoteCmdFixture
{
};

TEST_F(StaffMoves, MoveUpAndDown)
{
    build(2, { { 4, 4 } });
    // Track VOICES is the first voice of the second staff.
    Note* lower = note({ 0, 1 }, 48, VOICES);
    Note* upper = note({ 0, 1 }, 72, 0);
    ChordRest* c = lower->chord();

    cmd([&] { score->moveUp(upper->chord()); });
    EXPECT_EQ(upper->chord()->staffMove(), 0);

    // staffMove counts staves from the chord's own, so -1 is the one above. A second move up stays
    // at -1, and from 0 there is no staff below to move to.
    cmd([&] { score->moveUp(c); });
    EXPECT_EQ(c->staffMove(), -1);
    cmd([&] { score->moveUp(c); });
    EXPECT_EQ(c->staffMove(), -1);
    cmd([&] { score->moveDown(c); });
    EXPECT_EQ(c->staffMove(), 0);
    cmd([&] { score->moveDown(c); });
    EXPECT_EQ(c->staffMove(), 0);
    // Only the two moves that had an effect are undone, from 0 to -1 and then to 0; the refused
    // ones left no step between them.
    undo();
    EXPECT_EQ(c->staffMove(), -1);
    undo();
    EXPECT_EQ(c->staffMove(), 0);

    // not onto a tablature
    score->staff(0)->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    cmd([&] { score->moveUp(c); });
    EXPECT_EQ(c->staffMove(), 0);
}

}  // namespace tst_cursormoves
