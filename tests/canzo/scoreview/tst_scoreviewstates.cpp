// The score view's attachment to scores and its state machine, with the
// window present: views of their own on scores read for them, and the
// window's current view where the window is told.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include "frames/box.h"
#include "playback/cantoviaplaybackhost.h"
#include "notes/chord.h"
#include "text/figuredbass.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notescores.h"
#include "pagescores.h"
#include "scoreview/positioncursor.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "seq.h"
#include "seqdoubles.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "text/stafftext.h"
#include "windowtest.h"

namespace tst_scoreviewstates {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// A view that records the rectangles it is asked to paint.
class PaintRecordingView : public ScoreView
{
public:
    // Rectangles in the order the paint events arrive. A test clears the list before the change it
    // measures, then reads the last entry.
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* ev) override
    {
        // Recorded before the base class paints. For a region of several parts, rect() is the one
        // rectangle that bounds them all.
        painted.push_back(ev->rect());
        ScoreView::paintEvent(ev);
    }
};

class ScoreViewStates : public WindowTest
{
protected:
    MasterScore* notes(const NoteScore& spec = NoteScore(), const QString& name = "notes.cvcx")
    {
        return readWritten(name, noteScoreXml(spec));
    }
    // Counts chord or rest segments from the start of the first measure, 0 being the first.
    // Nothing is checked on the way, so i must lie within the segments that are there, and track 0
    // must hold a chord at that place, not a rest, for the cast to hold.
    Chord* chordAt(Score* s, int i)
    {
        Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
        for (int k = 0; k < i; ++k) {
            seg = seg->next(SegmentType::ChordRest);
        }
        return static_cast<Chord*>(seg->element(0));
    }
};

// Runs one view through the states and compares the window state each yields: note entry by staff
// group, editing by the kind of element, then FOTO and PLAY.
TEST_F(ScoreViewStates, CanzoStateOfEachStateAndEditedElement)
{
    const struct {
        const char* group;
        // Kept as a plain int and compared whole, so one extra or missing bit fails the case. The
        // standard group expects several bits at once, the other two a single bit each.
        int state;
    } staves[] = {
        { "standard", 0x101f0 },
        { "tablature", 0x8 },
        { "percussion", 0x4 },
    };
    for (const auto& c : staves) {
        NoteScore spec;
        spec.group = c.group;
        MasterScore* s = notes(spec, QString("%1.cvcx").arg(c.group));
        // A fresh view for each staff group, so no state carries over from the group before.
        ScoreView view;
        view.setScore(s);
        view.changeState(VS::NOTE_ENTRY);
        EXPECT_EQ(int(view.canzoState()), c.state) << c.group;
        view.changeState(VS::NORMAL);
        EXPECT_EQ(view.canzoState(), STATE_NORMAL);
    }

    NoteScore spec;
    spec.chordSymbol = true;
    MasterScore* s = notes(spec);
    ScoreView view;
    view.setScore(s);
    // These three live on the stack and are never added to the score; startEdit takes them
    // directly. They are destroyed before the view, which by then must no longer hold one as its
    // edit element.
    Lyrics lyric(s);
    FiguredBass figures(s);
    StaffText text(s);
    // ending the edit of an empty text removes it
    lyric.setXmlText("la");
    figures.setXmlText("6");
    text.setXmlText("dolce");
    Harmony* harmony = nullptr;
    for (Element* e : s->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::HARMONY) {
            harmony = static_cast<Harmony*>(e);
        }
    }
    ASSERT_NE(harmony, nullptr);
    const struct {
        Element* element;
        int state;
        // Whether the view follows the mouse with no button pressed: expected for the four texts,
        // not for the note.
        bool tracking;
    } edits[] = {
        { &lyric, 0x800, true },  { harmony, 0x1000, true }, { &figures, 0x1000, true },
        { &text, 0x400, true },   { chordAt(s, 0)->upNote(), 0x200, false },
    };
    for (const auto& c : edits) {
        view.startEdit(c.element, NO_GRIP);
        ASSERT_EQ(view.viewState(), VS::EDIT);
        EXPECT_EQ(int(view.canzoState()), c.state) << c.element->name();
        EXPECT_EQ(view.hasMouseTracking(), c.tracking) << c.element->name();
        // Each pass must return to NORMAL, so that the next startEdit begins without an edit
        // element or mouse tracking left over.
        view.changeState(VS::NORMAL);
        EXPECT_EQ(view.getEditElement(), nullptr) << "NORMAL from EDIT forgets the element";
        EXPECT_FALSE(view.hasMouseTracking());
    }
    view.changeState(VS::FOTO);
    EXPECT_EQ(int(view.canzoState()), 0x4000);
    view.changeState(VS::NORMAL);

    // Set before the sequencer is initialised. PLAY is only reached with a sequencer in the global
    // seq, so the test supplies one with a fake driver.
    Canzo::sampleRate = 44100;
    Seq sequencer;
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    seq = &sequencer;
    view.changeState(VS::PLAY);
    EXPECT_EQ(view.viewState(), VS::PLAY);
    EXPECT_EQ(int(view.canzoState()), 0x2000);
    // From NORMAL the same command would start note entry; here it must leave the state alone.
    view.cmd("note-input");
    EXPECT_EQ(view.viewState(), VS::PLAY) << "no note entry while playing";
    view.changeState(VS::NORMAL);
    // The sequencer is a local of this test, so the global must let go of it before it is
    // destroyed. The view leaves PLAY first, while seq is still set.
    seq = nullptr;
}

TEST_F(ScoreViewStates, RequestsThatChangeNothingTellTheWindowNothing)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    // The requests below count on this: without a sequencer the change to PLAY is refused.
    ASSERT_EQ(seq, nullptr);
    // The spy stores the signal's argument as a QVariant, which needs the type to be known to the
    // meta-object system.
    qRegisterMetaType<ScoreState>("ScoreState");
    QSignalSpy told(window.get(), &Cantovia::scoreStateChanged);
    ASSERT_TRUE(told.isValid());
    const ScoreState before = window->state();
    view->changeState(VS::PLAY);
    // The view is still in NORMAL after the refused PLAY, so this asks for the state it already
    // has. Neither request may emit the signal.
    view->changeState(VS::NORMAL);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(window->state(), before);

    // "play" without a sequencer unchecks the action and keeps the state
    QAction* play = getAction("play");
    // Puts the action in the state a click on it would leave, so that the command has a check mark
    // to take back.
    play->setChecked(true);
    view->cmd("play");
    EXPECT_FALSE(play->isChecked());
    EXPECT_EQ(view->viewState(), VS::NORMAL);

    // a real change is reported
    view->changeState(VS::NOTE_ENTRY);
    // At least one signal; how many a single change sends is left open.
    EXPECT_GE(told.count(), 1);
    // Only the note entry bits are tested, because the window's state may be a combination of
    // several.
    EXPECT_NE(window->state() & STATE_NOTE_ENTRY, 0);
    view->cmd("escape");
    EXPECT_EQ(window->state(), STATE_NORMAL);
}

TEST_F(ScoreViewStates, EscapeIgnoresDragsAndDeselectsInNormal)
{
    MasterScore* s = notes();
    ScoreView view;
    view.setScore(s);
    s->select(chordAt(s, 1)->upNote(), SelectType::SINGLE, 0);
    // Escape must leave both the drag state and the selection as they are. The direct change to
    // NORMAL at the end of each pass keeps the selection too, so the second pass and the check
    // after the loop still start with one note selected.
    for (VS drag : { VS::DRAG_VIEW, VS::LASSO }) {
        view.changeState(drag);
        view.cmd("escape");
        EXPECT_EQ(view.viewState(), drag);
        EXPECT_TRUE(s->selection().isSingle());
        view.changeState(VS::NORMAL);
    }
    view.cmd("escape");
    EXPECT_TRUE(s->selection().isNone());
    // "note-input" toggles only between NORMAL and NOTE_ENTRY
    view.startEdit(chordAt(s, 0)->upNote(), NO_GRIP);
    // The view is in EDIT, which the toggle does not handle. Escape, in contrast, does end an
    // edit.
    view.cmd("note-input");
    EXPECT_EQ(view.viewState(), VS::EDIT);
    view.cmd("escape");
    EXPECT_EQ(view.viewState(), VS::NORMAL);
}

TEST_F(ScoreViewStates, AttachmentToMovementsAndTheShadowNote)
{
    MasterScore* first = notes(NoteScore(), "m1.cvcx");
    auto second = new MasterScore;
    auto third = new MasterScore;
    // Links the two empty scores behind the first as further movements, so that attaching a view
    // to the first has to reach all three.
    first->addMovement(second);
    first->addMovement(third);
    MasterScore* other = notes(NoteScore(), "other.cvcx");
    {
        auto view = std::make_unique<ScoreView>();
        // The shadow note does not exist until the view gets its first score.
        EXPECT_EQ(view->shadow(), nullptr);
        view->setScore(first);
        for (MasterScore* m : { first, second, third }) {
            EXPECT_TRUE(m->viewers().contains(view.get()));
        }
        ShadowNote* shadow = view->shadow();
        // Kept for the pointer comparison below: a change of score must move this same object
        // over, not make a new one.
        ASSERT_NE(shadow, nullptr);
        EXPECT_FALSE(shadow->visible());
        EXPECT_EQ(shadow->score(), first);

        view->setScore(other);
        for (MasterScore* m : { first, second, third }) {
            EXPECT_FALSE(m->viewers().contains(view.get()));
        }
        EXPECT_TRUE(other->viewers().contains(view.get()));
        EXPECT_EQ(view->shadow(), shadow) << "reused";
        EXPECT_EQ(shadow->score(), other);

        // Attached to the movements again, so that the destructor has three lists to leave when
        // the block ends.
        view->setScore(first);
    }
    for (MasterScore* m : { first, second, third, other }) {
        EXPECT_TRUE(m->viewers().isEmpty()) << "a destroyed view stays in no list";
    }
    // Cuts the chain first, so that the first score no longer points to the movements deleted
    // next.
    first->setNext(nullptr);
    delete third;
    delete second;
}

TEST_F(ScoreViewStates, DestroyedEditedElement)
{
    MasterScore* s = notes();
    ScoreView view;
    view.setScore(s);
    // On the heap, because the test deletes it while the view is still editing it.
    auto text = new StaffText(s);
    view.startEdit(text, NO_GRIP);
    ASSERT_EQ(view.viewState(), VS::EDIT);
    // The view has to hear of the deletion: it drops the pointer and, as there is nothing left to
    // edit, leaves EDIT for NORMAL.
    delete text;
    EXPECT_EQ(view.viewState(), VS::NORMAL);
    EXPECT_EQ(view.getEditElement(), nullptr);

    text = new StaffText(s);
    view.changeState(VS::DRAG_ELEMENT);
    // Sets the element without starting an edit. Its deletion must then clear the pointer but keep
    // the drag state.
    view.setEditElement(text);
    auto other = new StaffText(s);
    delete other;
    EXPECT_EQ(view.getEditElement(), text) << "another element is ignored";
    delete text;
    EXPECT_EQ(view.viewState(), VS::DRAG_ELEMENT);
    EXPECT_EQ(view.getEditElement(), nullptr);
    view.changeState(VS::NORMAL);
}

// A changed rectangle repaints every pixel it and a frame's outline around
// it reach into, however little, and one more all round for what is drawn
// at rounded positions.
TEST_F(ScoreViewStates, DataChangedRepaintsEveryPixelTheRectangleReaches)
{
    MasterScore* s = notes();
    PaintRecordingView view;
    view.setScore(s);
    view.resize(200, 100);
    view.show();
    // Paint events reach the view only once its window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Pixels per canvas unit; dividing by it turns the wanted pixel sizes into canvas units.
    const double scale = view.canvasMatrix().m11();
    // 20.25 pixels wide, 10.25 high with the outline's reach around it
    const double reach = Box::outlineReach(s);
    // Shrunk by the reach on each side. With the outline added back, the area starts at canvas 0,0
    // and measures 20.25 by 10.25 pixels, so the offset alone decides which pixels it touches.
    const QRectF canvas(reach, reach, 20.25 / scale - 2 * reach, 10.25 / scale - 2 * reach);
    ASSERT_GT(canvas.width(), 0.0);
    const struct {
        double x;
        double y;
        // Both corners are inclusive. At x 10.5 the area runs from 10.5 to 30.75 and touches
        // pixels 10 to 30; one more on each side gives 9 to 31. At y 5.8 it runs to 16.05, so
        // pixel 16 counts and the edge is 17.
        QRect painted;
    } cases[] = {
        // pixels 10 to 30 across and 5 to 15 down
        { 10.5, 5.0, QRect(QPoint(9, 4), QPoint(31, 16)) },
        // 10 to 30 and 5 to 16, of which a twentieth
        { 10.0, 5.8, QRect(QPoint(9, 4), QPoint(31, 17)) },
        // up to 9 across, the rest outside the view
        { -10.5, 5.0, QRect(QPoint(0, 4), QPoint(10, 16)) },
    };
    for (const auto& c : cases) {
        view.setOffset(c.x, c.y);
        // Lets the repaint caused by the new offset happen first; otherwise it could be taken for
        // the one dataChanged asks for.
        QApplication::processEvents();
        view.painted.clear();
        view.dataChanged(canvas);
        QApplication::processEvents();
        ASSERT_FALSE(view.painted.empty()) << c.x << " " << c.y;
        EXPECT_EQ(view.painted.back(), c.painted) << c.x << " " << c.y;
    }
}

TEST_F(ScoreViewStates, ConverterViewPaintsDarkBlueAndWhiteAndConnectsNothing)
{
    PageScoreSpec spec;
    MasterScore* s = readWritten("page.cvcx", pageScoreXml(spec));
    // Needed only while the view is constructed. The view keeps its converter behaviour after the
    // flag is reset, and later views are ordinary ones.
    converterMode = true;
    auto view = std::make_unique<ScoreView>();
    converterMode = false;
    view->setScore(s);
    view->resize(300, 200);
    // Moves the page's corner to pixel 50,50, so that pixel 20,20 shows the background and 60,60
    // the paper.
    view->setOffset(50, 50);
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(view->foregroundColor(), QColor(Qt::white));
    const QImage img = view->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(20, 20)), QColor(Qt::darkBlue));
    EXPECT_EQ(QColor(img.pixel(60, 60)), QColor(Qt::white));

    QAction* loop = getAction("loop");
    // Unchecked first, so that checking it is a real change: a QAction emits toggled only when its
    // state changes.
    loop->setChecked(false);
    loop->setChecked(true);
    EXPECT_FALSE(view->loopIn()->visible()) << "the loop action is not connected";
    loop->setChecked(false);

    // a view of the program follows the loop action
    ScoreView normal;
    normal.setScore(s);
    loop->setChecked(true);
    EXPECT_TRUE(normal.loopIn()->visible());
    EXPECT_TRUE(normal.loopOut()->visible());
    loop->setChecked(false);
    EXPECT_FALSE(normal.loopOut()->visible());
}

TEST_F(ScoreViewStates, LayoutPullsTheLoopEndBackToTheScoreEnd)
{
    PageScoreSpec spec;
    spec.measures = 3;
    MasterScore* s = readWritten("three.cvcx", pageScoreXml(spec));
    ScoreView view;
    view.setScore(s);
    // The end of three 4/4 measures. The check after it makes sure the position was accepted, or
    // the later one could pass for the wrong reason.
    s->setPos(POS::RIGHT, Fraction(3, 1));
    ASSERT_EQ(s->pos(POS::RIGHT), Fraction(3, 1));
    s->startCmd();
    // First and last are the same measure, so just the third goes and the score ends at 2/1.
    s->deleteMeasures(s->lastMeasure(), s->lastMeasure());
    s->endCmd();
    ASSERT_EQ(s->lastMeasure()->endTick(), Fraction(2, 1));
    EXPECT_EQ(s->pos(POS::RIGHT), Fraction(2, 1));
    // The view's cursor must follow the score's position, not stay at the old end.
    EXPECT_EQ(view.loopOut()->tick(), Fraction(2, 1));
}

}  // namespace tst_scoreviewstates
