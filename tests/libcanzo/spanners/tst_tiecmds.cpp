#include <gtest/gtest.h>

#include "libcanzo/notecmdfixture.h"

namespace tst_tiecmds {

using namespace CvTest;

class TieCmds : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 }, { 4, 4 } });
    }
};

TEST_F(TieCmds, OutsideNoteInputOnlyTiesToAPartner)
{
    Note* c = note({ 0, 1 }, 60);
    Note* c2 = note({ 1, 4 }, 60);
    Note* d = note({ 2, 4 }, 62);
    note({ 3, 4 }, 64);

    const int steps = undoSteps();
    score->deselectAll();
    score->cmdAddTie(false);
    score->select(d);
    score->cmdAddTie(false);
    EXPECT_EQ(d->tieFor(), nullptr);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(score->undoStack()->active());

    score->select(c);
    score->cmdAddTie(false);
    ASSERT_NE(c->tieFor(), nullptr);
    EXPECT_EQ(c->tieFor()->endNote(), c2);
    EXPECT_EQ(c2->tieBack(), c->tieFor());
    EXPECT_EQ(c->tieFor()->ticks(), Fraction(1, 4));
    EXPECT_EQ(undoSteps(), steps + 1);
    undo();
    EXPECT_EQ(c->tieFor(), nullptr);
    EXPECT_EQ(c2->tieBack(), nullptr);
}

TEST_F(TieCmds, ToggleAddsWhereItCanElseRemoves)
{
    Chord* a = chord({ 0, 1 }, { 60, 64, 67 });
    Chord* b = chord({ 1, 4 }, { 60, 64, 67 });
    tie(a->notes()[0], b->notes()[0]);

    // the untied notes with partners are tied; the tied one keeps its tie
    score->select(a);
    score->cmdToggleTie();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(a->notes()[i]->tieFor(), nullptr);
        EXPECT_EQ(a->notes()[i]->tieFor()->endNote(), b->notes()[i]);
    }
    // all tied: all ties go, in one step
    const int steps = undoSteps();
    score->select(a);
    score->cmdToggleTie();
    for (Note* n : a->notes()) {
        EXPECT_EQ(n->tieFor(), nullptr);
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    undo();
    EXPECT_NE(a->notes()[1]->tieFor(), nullptr);
}

// Tying the last note of a measure in note input enters its tied partner
// at the start of the next measure and moves on after it.
// A half note and a second voice's quarter under it both find the same next
// note; it takes the first tie only, for adding and for toggling alike.
TEST_F(TieCmds, ANoteEndsOneTieWhenTwoNotesFindIt)
{
    for (bool toggle : { false, true }) {
        SCOPED_TRACE(toggle ? "toggle" : "add");
        SetUp();
        Note* half = note({ 0, 1 }, 60, 0, DT::V_HALF);
        Note* second = note({ 1, 4 }, 60, 1);
        Note* end = note({ 1, 2 }, 60);
        note({ 3, 4 }, 62);
        score->select(half);
        score->select(second, SelectType::ADD);
        if (toggle) {
            score->cmdToggleTie();
        } else {
            score->cmdAddTie(false);
        }
        ASSERT_NE(half->tieFor(), nullptr);
        EXPECT_EQ(half->tieFor()->endNote(), end);
        EXPECT_EQ(end->tieBack(), half->tieFor());
        EXPECT_EQ(second->tieFor(), nullptr);
    }
}

TEST_F(TieCmds, NoteInputEntersTheTiedNote)
{
    for (int i = 0; i < 3; ++i) {
        note(Fraction(i, 4), 60 + 2 * i);
    }
    Note* g = note({ 3, 4 }, 67);
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    is.setDuration(TDuration(DT::V_QUARTER));
    score->select(g);
    score->cmdAddTie(false);

    ASSERT_NE(g->tieFor(), nullptr);
    Note* n = g->tieFor()->endNote();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->pitch(), 67);
    EXPECT_EQ(n->chord()->tick(), Fraction(1, 1));
    EXPECT_EQ(n->chord()->ticks(), Fraction(1, 4));
    ASSERT_NE(is.segment(), nullptr);
    EXPECT_EQ(is.segment()->tick(), Fraction(5, 4));
    undo();
    EXPECT_EQ(g->tieFor(), nullptr);
    EXPECT_NE(measure(1)->findChordRest(Fraction(1, 1), 0)->type(), ElementType::CHORD);
}

// A grace note before a chord ties into the chord's note of that pitch.
TEST_F(TieCmds, NoteInputGraceNoteTiesIntoItsChord)
{
    Note* main = note({ 0, 1 }, 62);
    Note* grace = score->setGraceNote(main->chord(), 62, NoteType::APPOGGIATURA, Canzo::division / 2);
    score->inputState().setNoteEntryMode(true);
    score->select(grace);
    score->cmdAddTie(false);
    ASSERT_NE(grace->tieFor(), nullptr);
    EXPECT_EQ(grace->tieFor()->endNote(), main);
    EXPECT_EQ(main->chord()->notes().size(), 1u);
}

// In note input a selected three-note chord enters one new chord holding
// all three notes, each tied from its own; a value over the bar line is a
// chain of such chords.
TEST_F(TieCmds, NoteInputChordEntersOneTiedChord)
{
    struct Case {
        Fraction tick;
        DT input;
        std::vector<Fraction> tied;
        Fraction next;
    };
    const Case cases[] = {
        { { 0, 1 }, DT::V_QUARTER, { { 1, 4 } }, { 1, 2 } },
        { { 2, 4 }, DT::V_HALF, { { 3, 4 }, { 1, 1 } }, { 5, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick.ticks());
        SetUp();
        Chord* a = chord(c.tick, { 60, 64, 67 });
        for (int q = 0; q < 4; ++q) {
            if (Fraction(q, 4) != c.tick) {
                putRest(score.get(), Fraction(q, 4), 0, DT::V_QUARTER);
            }
        }
        InputState& is = score->inputState();
        is.setNoteEntryMode(true);
        is.setTrack(0);
        is.setDuration(TDuration(c.input));
        score->select(a->notes()[1]);
        const int steps = undoSteps();
        score->cmdAddTie(false);
        EXPECT_EQ(undoSteps(), steps + 1);

        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            Note* n = a->notes()[i];
            for (const Fraction& t : c.tied) {
                ASSERT_NE(n->tieFor(), nullptr);
                Note* e = n->tieFor()->endNote();
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->chord()->tick(), t);
                EXPECT_EQ(e->pitch(), a->notes()[i]->pitch());
                EXPECT_EQ(e->chord()->notes().size(), 3u);
                n = e;
            }
            EXPECT_EQ(n->tieFor(), nullptr);
        }
        ASSERT_NE(is.segment(), nullptr);
        EXPECT_EQ(is.segment()->tick(), c.next);
        undo();
        for (Note* n : a->notes()) {
            EXPECT_EQ(n->tieFor(), nullptr);
        }
    }
}

}  // namespace tst_tiecmds
