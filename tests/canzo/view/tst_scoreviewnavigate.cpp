// The view's navigation commands on a laid-out score of many measures.

#include <gtest/gtest.h>

#include <QtGlobal>

#include "selection.h"
#include "style.h"
#include "viewroad.h"

namespace tst_scoreviewnavigate {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// Global because a Qt message handler is a plain function and can capture nothing. The test clears
// it before installing the handler.
QStringList logged;

// Passes nothing on, so messages are not printed while it is installed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    logged.append(msg);
}

class ScoreViewNavigate : public ViewRoad
{
};

// With a text selected, the stepping commands move its offset and keep the selection, where with a
// note they select the next one.
TEST_F(ScoreViewNavigate, SteppingOnAStaffTextNudgesIt)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(15, 2), SelectType::SINGLE, 0);
    view->cmd("staff-text");
    ASSERT_EQ(view->viewState(), VS::EDIT);
    Element* text = view->getEditElement();
    // a text left empty is removed at the end of its edit
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    // The view receives the key as if typed, so the text has content when the change to NORMAL
    // ends its edit.
    QApplication::sendEvent(view, &press);
    view->changeState(VS::NORMAL);
    ASSERT_EQ(score->selection().element(), text);
    const double sp = text->spatium();
    // Offsets are compared with this one, as a new text need not start at zero.
    const QPointF start = text->offset();
    const struct {
        const char* command;
        double dx;   // in spatium, summed over the rows
    } cases[] = { { "next-chord", 0.1 }, { "next-measure", 1.1 }, { "prev-chord", 1.0 }, { "prev-measure", 0.0 } };
    // The rows build on each other, so their order matters: 0 + 0.1 = 0.1, + 1 = 1.1, - 0.1 = 1.0,
    // - 1 = 0. Each command must add exactly one undo step.
    for (const auto& c : cases) {
        const int done = score->undoStack()->doneCount();
        view->cmd(c.command);
        EXPECT_EQ(score->selection().element(), text) << c.command;
        EXPECT_NEAR(text->offset().x(), start.x() + c.dx * sp, 1e-9) << c.command;
        EXPECT_DOUBLE_EQ(text->offset().y(), start.y()) << c.command;
        EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.command;
    }
    // The rows ended where they began, so one more move leaves an offset of one spatium that the
    // saved file must show.
    view->cmd("next-measure");
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    Element* saved = nullptr;
    // A segment may carry other annotations too; only a staff text is kept.
    for (Element* a : cr(15, 2, 0, back)->segment()->annotations()) {
        saved = a->type() == ElementType::STAFF_TEXT ? a : saved;
    }
    ASSERT_NE(saved, nullptr);
    // The tolerance is wider than above because the value has been written to a file and read
    // back.
    EXPECT_NEAR(saved->offset().x(), start.x() + sp, 1e-3);
}

TEST_F(ScoreViewNavigate, ALockedSelectionRefusesSteppingWithAWarning)
{
    ASSERT_TRUE(open(LongScore()));
    Note* n = note(6, 1);
    score->select(n, SelectType::SINGLE, 0);
    score->selection().setLockReason("drag");
    logged.clear();
    // Installed around the one command only, so that other messages are neither collected nor
    // swallowed.
    QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    view->cmd("next-chord");
    qInstallMessageHandler(previous);
    score->selection().setLockReason(QString());
    EXPECT_EQ(score->selection().element(), n);
    EXPECT_TRUE(logged.contains("unable exec cmd: next-chord, selection locked, reason: drag")) << qPrintable(
        logged.join('\n'));
    // The same command now moves from beat 1 to beat 2, which shows that the lock alone held it
    // back.
    view->cmd("next-chord");
    EXPECT_EQ(score->selection().element(), note(6, 2)) << "unlocked, it steps";
}

TEST_F(ScoreViewNavigate, NextElementWithNothingSelectedStartsAtALeadingFrame)
{
    LongScore spec;
    spec.titleFrame = true;
    ASSERT_TRUE(open(spec));
    ASSERT_EQ(score->first()->type(), ElementType::VBOX);
    score->deselectAll();
    // A current chord or rest would give the command a place to start from, so the test first
    // makes sure there is none.
    ASSERT_EQ(score->selection().currentCR(), nullptr);
    view->cmd("next-element");
    Element* e = score->selection().element();
    ASSERT_NE(e, nullptr);
    // Either the frame itself or an element directly inside it, such as its title, counts as the
    // start.
    EXPECT_TRUE(e == score->first() || e->parent() == score->first()) << e->name();
    // "first-element" leaves frames out
    view->cmd("first-element");
    ASSERT_NE(score->selection().element(), nullptr);
    EXPECT_NE(score->selection().element()->type(), ElementType::VBOX);
}

TEST_F(ScoreViewNavigate, EmptyTrailingMeasureEntersNoteEntry)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(20, 0), SelectType::SINGLE, 0);
    view->cmd("empty-trailing-measure");
    EXPECT_EQ(view->viewState(), VS::NOTE_ENTRY);
    // Leaves note entry before the fixture is torn down.
    view->changeState(VS::NORMAL);
}

TEST_F(ScoreViewNavigate, ChordNotesUpAndDown)
{
    ASSERT_TRUE(open(LongScore()));
    // from the lower staff up to the upper one and back
    Note* low = note(9, 2, 1);
    // The chord has one note, so going up from it leaves the staff and reaches the same beat
    // above.
    score->select(low, SelectType::SINGLE, 0);
    view->cmd("up-chord");
    EXPECT_EQ(score->selection().element(), note(9, 2, 0));
    view->cmd("down-chord");
    EXPECT_EQ(score->selection().element(), low);
    view->cmd("top-chord");
    EXPECT_EQ(score->selection().element(), low) << "a one-note chord's top note is itself";
}

}  // namespace tst_scoreviewnavigate
