/*
 * Checks what startCmd and endCmd do around a group of edits: filing one undo step, rolling back a
 * failed command, and telling views, part scores and the main window. Edits go through
 * score->undo() or functions that use it, so that they can be taken back. endCmd rolls back when
 * an error is set, when it is asked to, or when the score is read-only. The recording classes
 * stand in for the receivers and note what reaches them, while comparisons of the saved file show
 * whether a rollback left anything behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QBuffer>

#include "core/cantoviacore.h"
#include "core/cantoviaview.h"
#include "edit/cmdstate.h"
#include "model/excerpt.h"
#include "marks/fermata.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/measurecmdfixture.h"
#include "undo/notecommands.h"
#include "undo/propertycommands.h"

namespace tst_cmdbracket {

using namespace Cv;
using namespace CvTest;

// A view that records the repaint requests.
class RecordingView : public CantoviaView
{
public:
    void updateAll() override { ++all; }
    void dataChanged(const QRectF& r) override { rects.push_back(r); }
    int all = 0;
    std::vector<QRectF> rects;
};

// A part score that records the ranges it is asked to lay out.
class RecordingPartScore : public Score
{
public:
    explicit RecordingPartScore(MasterScore* m) : Score(m) {}
    // Only notes the range; the part score is not laid out at all.
    void doLayoutRange(const Fraction& s, const Fraction& e) override { layouts.push_back({ s, e }); }
    std::vector<std::pair<Fraction, Fraction>> layouts;
};

// A main window that looks at the stack and the command state when told
// that a command ended.
class RecordingCore : public CantoviaCore
{
public:
    explicit RecordingCore(Score* s) : _score(s) {}
    // Samples the undo stack and the command state during the call itself, since both may look
    // different once the score's endCmd has returned.
    void endCmd() override
    {
        ++calls;
        macroOpen = _score->undoStack()->active();
        modeAtCall = _score->cmdState().updateMode();
    }
    int calls = 0;
    // The starting values of these two are the opposite of what the test expects, so a call that
    // did not happen cannot pass for a good one.
    bool macroOpen = true;
    UpdateMode modeAtCall = UpdateMode::DoNothing;

private:
    Score* _score;
};

class CmdBracketTest : public MeasureCmdFixture
{
protected:
    // Each test starts with two 4/4 measures on one staff: a whole-note chord of 60 and 64, which
    // note(0) and note(1) refer to, and a whole note 67 in the second.
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { Fraction(4, 4), Fraction(4, 4) }, {}, false);
        chord = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60, 64 });
        putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 67 });
    }

    QByteArray written()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(score->saveFile(&buffer, false));
        return buffer.data();
    }

    UndoStack* stack() const { return score->undoStack(); }
    Note* note(int i) const { return chord->notes()[size_t(i)]; }

    Chord* chord = nullptr;
};

TEST_F(CmdBracketTest, FailedCommandLeavesTheScoreAsItWas)
{
    const QByteArray before = written();
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    score->undo(new ChangeMetaText(score.get(), "composer", "Somebody"));
    // Sets the error by hand, as a failing operation would, so that endCmd takes the rollback
    // path. It is cleared afterwards so that it does not reach the commands that follow.
    Canzo::_error = 3;
    score->endCmd();
    Canzo::_error = 0;
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(stack()->active());
    EXPECT_EQ(stack()->count(), 0);
    // The list holds just the initial state, so the rolled back command has left no step or state
    // number behind.
    EXPECT_EQ(stack()->stateIds(), std::vector<int> { 0 });

    // the same for an explicit rollback and for a read-only score
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    score->endCmd(true);
    score->setReadOnly(true);
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    // No rollback is asked for here; the read-only flag alone makes endCmd take the change back.
    score->endCmd();
    score->setReadOnly(false);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(stack()->count(), 0);
}

// A command that adds a note, a fermata and changes the style, then fails:
// by an operation's error, by an explicit rollback, on a read-only score.
// The layout the rollback asks for must not keep a change either: the
// F sharp of the second bar, not laid out since it was set, shows no sign.
TEST_F(CmdBracketTest, AFailedCommandLeavesTheFileTheHistoryAndTheStateAsBefore)
{
    // Files a real step first, so there is history that a bad rollback could damage. Marking it
    // clean lets dirty() show whether the failed commands count as changes.
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    score->endCmd();
    stack()->setClean();
    Segment* second = score->tick2segment(Fraction(1, 1), true, SegmentType::ChordRest);
    // Set directly and not through undo, so no layout follows and the missing accidental is part
    // of the state to be kept. The assertion below makes sure of this starting point.
    static_cast<Chord*>(second->element(0))->notes()[0]->setPitch(66, 20, 20);
    const int steps = stack()->count();
    const ScoreContentState state = score->state();
    const QByteArray before = written();
    ASSERT_FALSE(before.contains("<Accidental>"));

    enum class Failure { OperationError, Rollback, ReadOnly };
    // The three rounds share one score and are compared with the same saved bytes, so a remnant of
    // an earlier failure would also show in the later ones.
    for (Failure failure : { Failure::OperationError, Failure::Rollback, Failure::ReadOnly }) {
        SCOPED_TRACE(int(failure));
        if (failure == Failure::ReadOnly) {
            score->setReadOnly(true);
        }
        score->startCmd();
        NoteVal nv(72);
        score->addNote(chord, nv);
        Fermata* f = new Fermata(score.get());
        f->setSymId(SymId::fermataAbove);
        f->setTrack(0);
        f->setParent(chord->segment());
        score->undoAddElement(f);
        score->undoChangeStyleVal(Sid::minNoteDistance, QVariant::fromValue(Spatium(0.9)));
        if (failure == Failure::OperationError) {
            // a split at a measure's start fails
            score->splitMeasure(chord->segment());
            EXPECT_NE(Canzo::_error, 0);
        }
        score->endCmd(failure == Failure::Rollback);
        score->setReadOnly(false);

        EXPECT_FALSE(stack()->active());
        EXPECT_EQ(stack()->count(), steps);
        EXPECT_EQ(score->state(), state);
        EXPECT_FALSE(score->dirty());
        const QByteArray after = written();
        EXPECT_TRUE(after == before) << firstDifference(before, after).toStdString();
    }
    // the step before is still the one undo undoes
    score->undoRedo(true, nullptr);
    EXPECT_EQ(note(0)->pitch(), 60);
    // Undo moves back within the history and does not drop the step, so the count is unchanged
    // while nothing is left to undo.
    EXPECT_EQ(stack()->count(), steps);
    EXPECT_EQ(stack()->canUndo(), false);
}

TEST_F(CmdBracketTest, CommandWithoutChangesFilesNoStep)
{
    score->startCmd();
    score->endCmd();
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_EQ(stack()->stateIds(), std::vector<int> { 0 });
    EXPECT_FALSE(score->dirty());

    // The same bracket with one real change, as a contrast: now a step is filed and both the dirty
    // and the autosave flag are set.
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    score->endCmd();
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(score->masterScore()->autosaveDirty());
    EXPECT_EQ(note(0)->pitch(), 62);
}

TEST_F(CmdBracketTest, RefreshRectangleGrowsByHalfASpatium)
{
    score->style().set(Sid::spatium, 2.0);
    RecordingView view;
    score->addViewer(&view);
    score->startCmd();
    score->addRefresh(QRectF(10, 10, 20, 20));
    score->endCmd();
    ASSERT_EQ(view.rects.size(), 1u);
    // With a spatium of 2, the left and top edges move out by 1 and the right and bottom ones by
    // 2: 10 becomes 9 and 30 becomes 32, which gives a width of 23.
    EXPECT_EQ(view.rects[0], QRectF(9, 9, 23, 23));
    // The collected rectangle is emptied once it has been sent, so the next refresh does not
    // repaint this area again.
    EXPECT_TRUE(score->refresh().isNull());
    EXPECT_EQ(view.all, 0);

    // outside a command the same
    score->addRefresh(QRectF(0, 0, 4, 4));
    score->update();
    ASSERT_EQ(view.rects.size(), 2u);
    EXPECT_EQ(view.rects[1], QRectF(-1, -1, 7, 7));
    // The view lives on the stack, so the score has to forget it before the test returns.
    score->removeViewer(&view);
}

TEST_F(CmdBracketTest, CoreHearsOfTheEndAfterTheMacroClosedBeforeTheReset)
{
    RecordingCore core(score.get());
    // cvCore is global; the old pointer is put back before the local recorder goes out of scope.
    CantoviaCore* saved = cvCore;
    cvCore = &core;
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    score->endCmd();
    cvCore = saved;
    EXPECT_EQ(core.calls, 1);
    EXPECT_FALSE(core.macroOpen);
    // The mode is still Layout when the main window is told and is DoNothing after endCmd, so the
    // reset comes after the call.
    EXPECT_EQ(core.modeAtCall, UpdateMode::Layout);
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::DoNothing);
}

TEST_F(CmdBracketTest, EditInAPartScoreIsLaidOutEverywhereAndEndsThroughTheMaster)
{
    auto* ex = new Excerpt(score.get());
    auto* part = new RecordingPartScore(score.get());
    ex->setPartScore(part);
    score->excerpts().append(ex);
    RecordingView mainView, partView;
    score->addViewer(&mainView);
    part->addViewer(&partView);

    // opened on the part score, closed through the master: one step
    part->startCmd();
    part->undo(new ChangePitch(note(0), 62, 16, 16));
    // The part score shares the master's undo stack, which is why the master can close a command
    // that the part opened.
    score->endCmd();
    EXPECT_FALSE(stack()->active());
    EXPECT_EQ(stack()->count(), 1);
    ASSERT_EQ(part->layouts.size(), 1u);
    // The changed note belongs to the master, yet the part is asked for a layout once, from the
    // tick of that note.
    EXPECT_EQ(part->layouts[0].first, Fraction(0, 1));
    EXPECT_EQ(mainView.all, 1);
    EXPECT_EQ(partView.all, 1);

    // the next command is a step of its own
    score->startCmd();
    score->undo(new ChangePitch(note(1), 65, 13, 13));
    score->endCmd();
    EXPECT_EQ(stack()->count(), 2);
    // Takes back the second command only: note(1) returns to 64 while note(0) keeps its 62, so the
    // two commands were not merged.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(note(0)->pitch(), 62);
    EXPECT_EQ(note(1)->pitch(), 64);
    score->removeViewer(&mainView);
    part->removeViewer(&partView);
}

TEST_F(CmdBracketTest, UndoRestoresAListSelectionOfNotesOnly)
{
    score->selection().add(note(0));
    score->selection().add(note(1));
    score->startCmd();
    score->undo(new ChangePitch(note(0), 62, 16, 16));
    // Clears the selection inside the command, so the one found after undo can only come from what
    // was recorded before the edit.
    score->deselectAll();
    score->endCmd();
    score->undoRedo(true, nullptr);
    EXPECT_EQ(score->selection().elements(), (QList<Element*> { note(0), note(1) }));
    EXPECT_TRUE(note(1)->selected());

    score->deselectAll();
    score->selection().add(note(0));
    // A single element that cannot be recorded drops the whole list, so after undo even note(0),
    // which could be recorded, is not selected.
    score->selection().add(chord);   // a chord cannot be recorded
    score->startCmd();
    score->undo(new ChangePitch(note(1), 65, 13, 13));
    score->endCmd();
    score->undoRedo(true, nullptr);
    EXPECT_TRUE(score->selection().isNone());
    EXPECT_FALSE(note(0)->selected());
    score->undoRedo(false, nullptr);
    EXPECT_EQ(note(1)->pitch(), 65);
}

TEST_F(CmdBracketTest, NoteEntryMovesThePlayPositionToTheInputSegment)
{
    score->inputState().setNoteEntryMode(true);
    // The second measure starts at 1/1, the expected play position. The command changes nothing,
    // which shows that the move does not depend on an undo step being filed.
    score->inputState().setSegment(measure(1)->first(SegmentType::ChordRest));
    score->startCmd();
    score->endCmd();
    EXPECT_EQ(score->pos(POS::CURRENT), Fraction(1, 1));
}

}  // namespace tst_cmdbracket
