/*
 * Editing commands are run by name on small scores, and their effect on stretch, rehearsal marks,
 * slashes, input duration and text style is checked, in several cases together with undo. Test
 * content is mostly added directly, outside the undo stack, so that one undo() takes back the
 * command alone. Commands that work on a range get it from selectMeasures(), while others are run
 * after deselectAll() to show what they do without a selection. createCRSequence has no command
 * here and is called directly between begin() and end().
 */
#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "libcanzo/notecmdfixture.h"
#include "libcanzo/pagefixture.h"
#include "text/rehearsalmark.h"
#include "text/stafftext.h"
#include "spanners/tie.h"
#include "undo/undo.h"

namespace tst_resets {

using namespace CvTest;

class Resets : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    }

    // Selects first to last inclusive on staff 0. The end segment is exclusive: selectMeasures(0,
    // 1) ends at the first chord or rest of measure 2, which stays outside. After the last measure
    // there is no such segment, and null stands for the end of the score.
    void selectMeasures(int first, int last)
    {
        Measure* b = measure(last)->nextMeasure();
        score->selection().setRange(measure(first)->first(SegmentType::ChordRest),
                                    b ? b->first(SegmentType::ChordRest) : nullptr, 0, 1);
    }

    RehearsalMark* mark(int m, const char* text)
    {
        RehearsalMark* r = new RehearsalMark(score.get());
        r->setTrack(0);
        r->setPlainText(text);
        measure(m)->first(SegmentType::ChordRest)->add(r);
        return r;
    }
};

TEST_F(Resets, StretchStaysAtOrAboveZero)
{
    measure(0)->setUserStretch(0.05);
    measure(1)->setUserStretch(1.5);
    measure(2)->setUserStretch(2.0);
    selectMeasures(0, 1);
    run("stretch-");
    EXPECT_DOUBLE_EQ(measure(0)->getProperty(Pid::STRETCH).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(measure(1)->getProperty(Pid::STRETCH).toDouble(), 1.4);
    EXPECT_DOUBLE_EQ(measure(2)->getProperty(Pid::STRETCH).toDouble(), 2.0);
    selectMeasures(1, 1);
    run("stretch+");
    EXPECT_DOUBLE_EQ(measure(1)->getProperty(Pid::STRETCH).toDouble(), 1.5);

    // without a selection every measure goes back to 1
    score->deselectAll();
    run("reset-stretch");
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(measure(i)->getProperty(Pid::STRETCH).toDouble(), 1.0) << i;
    }
    undo();
    EXPECT_DOUBLE_EQ(measure(2)->getProperty(Pid::STRETCH).toDouble(), 2.0);
}

// The first mark in the range sets the start and the later ones count on from it, whatever they
// said before: B, X, A becomes B, C, D.
TEST_F(Resets, RehearsalMarksFollowTheFirst)
{
    RehearsalMark* a = mark(0, "B");
    RehearsalMark* b = mark(1, "X");
    RehearsalMark* c = mark(2, "A");
    selectMeasures(0, 2);
    run("resequence-rehearsal-marks");
    EXPECT_EQ(a->xmlText(), "B");
    EXPECT_EQ(b->xmlText(), "C");
    EXPECT_EQ(c->xmlText(), "D");
    undo();
    EXPECT_EQ(b->xmlText(), "X");

    // a range starting at the second mark keeps that one
    selectMeasures(1, 2);
    run("resequence-rehearsal-marks");
    EXPECT_EQ(b->xmlText(), "X");
    EXPECT_EQ(c->xmlText(), "Y");
}

TEST_F(Resets, SlashRhythmOncePerChord)
{
    Chord* c = note({ 0, 1 }, 60)->chord();
    Note* n = new Note(score.get());
    n->setTrack(0);
    n->setPitch(64);
    n->setTpcFromPitch();
    c->add(n);
    // The selection is emptied first so that it holds exactly the two notes of this one chord. If
    // the slash were toggled once per selected note, the second toggle would cancel the first and
    // leave it off.
    score->deselectAll();
    score->selection().add(c->notes()[0]);
    score->selection().add(c->notes()[1]);
    run("slash-rhythm");
    EXPECT_TRUE(c->slash());
    undo();
    EXPECT_FALSE(c->slash());
}

TEST_F(Resets, TablatureDurationSteps)
{
    // A reference to the score's own input state, so the duration set before the command and the
    // one read after it are the same object's.
    InputState& is = score->inputState();
    const struct {
        const char* cmd;
        DT from, to;
    } cases[] = {
        { "pad-note-increase", DT::V_HALF, DT::V_WHOLE },
        { "pad-note-increase-TAB", DT::V_LONG, DT::V_LONG },
        { "pad-note-decrease", DT::V_QUARTER, DT::V_EIGHTH },
        { "pad-note-decrease-TAB", DT::V_1024TH, DT::V_1024TH },
    };
    // With nothing selected the command changes the input duration. A half steps up to a whole and
    // a quarter down to an eighth, while a long and a 1024th are the ends of the scale and stay as
    // they are.
    for (const auto& c : cases) {
        score->deselectAll();
        is.setDuration(TDuration(c.from));
        run(c.cmd);
        EXPECT_EQ(is.duration().type(), c.to) << c.cmd;
    }
}

// Copies of a two-note chord fill five eighths: a half and an eighth, tied
// note by note.
TEST_F(Resets, ChordSequenceIsTied)
{
    Chord* c = note({ 0, 1 }, 60, 0, DT::V_EIGHTH)->chord();
    Note* n = new Note(score.get());
    n->setTrack(0);
    n->setPitch(67);
    n->setTpcFromPitch();
    c->add(n);
    putRest(score.get(), { 1, 8 }, 0, DT::V_EIGHTH);
    putRest(score.get(), { 1, 4 }, 0, DT::V_QUARTER);
    begin();
    // The rests at 1/8 and 1/4 are removed first, because the new chords are written into their
    // place.
    for (const Fraction& t : { Fraction(1, 8), Fraction(1, 4) }) {
        score->undoRemoveElement(measure(0)->findChordRest(t, 0));
    }
    // 5/8 can't be shown as one note, so it is split into 1/2 from 1/8 to 5/8 and 1/8 from there
    // to 3/4.
    score->createCRSequence(Fraction(5, 8), c, Fraction(1, 8));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/8, 1/8:C 1/2, 5/8:C 1/8");
    Chord* h = static_cast<Chord*>(measure(0)->findChordRest(Fraction(1, 8), 0));
    Chord* e = static_cast<Chord*>(measure(0)->findChordRest(Fraction(5, 8), 0));
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_NE(h->notes()[i]->tieFor(), nullptr);
        EXPECT_EQ(h->notes()[i]->tieFor()->endNote(), e->notes()[i]);
        EXPECT_EQ(e->notes()[i]->tieBack(), h->notes()[i]->tieFor());
        // The copies are tied to each other but not to the source chord at 0, so the first copy
        // has no tie leading into it.
        EXPECT_EQ(h->notes()[i]->tieBack(), nullptr);
    }
}

class TextResets : public PageFixture
{
};

// The reset goes through undo: after a save it marks the score modified,
// undo brings back the user's size and redo the reset.
TEST_F(TextResets, OverridesAreResetUndoably)
{
    addSystem(100, { m1, m2 });
    chord(q(0), 0);
    StaffText* t = new StaffText(score.get());
    t->setTrack(0);
    t->setPlainText("espr.");
    crSeg(q(0))->add(t);
    // The styled size is read before the override, so the test doesn't depend on what the style's
    // default happens to be.
    const double styled = t->getProperty(Pid::FONT_SIZE).toDouble();
    score->startCmd();
    t->undoChangeProperty(Pid::FONT_SIZE, styled + 4.0, PropertyFlags::UNSTYLED);
    score->endCmd();
    // Marks the state with the override as the saved one. The score can then be modified only
    // through the reset, and undoing the reset must make it unmodified again.
    score->undoStack()->setClean();

    EditData ed;
    score->cmd("reset-text-style-overrides", ed);
    EXPECT_DOUBLE_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), styled);
    // The flag matters as well as the value: a size that merely equals the style's would still
    // count as the user's own while marked UNSTYLED.
    EXPECT_EQ(t->propertyFlags(Pid::FONT_SIZE), PropertyFlags::STYLED);
    EXPECT_TRUE(score->dirty());
    score->undoStack()->undo(nullptr);
    EXPECT_DOUBLE_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), styled + 4.0);
    EXPECT_FALSE(score->dirty());
    score->undoStack()->redo(nullptr);
    EXPECT_DOUBLE_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), styled);
}

}  // namespace tst_resets
