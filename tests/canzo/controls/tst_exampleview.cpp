// The example view shown with a one-line score: its transform and size,
// sliding by wheel within its limits, clicking notes, and beam icons
// dragged from a palette onto its notes.

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

#include "appglobals.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "controls/exampleview.h"
#include "marks/icon.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/system.h"
#include "canzo/windowtest.h"

namespace tst_exampleview {

using namespace Cv;
using namespace CvTest;

// Measures of eighth notes of one staff.
QString eighthsXml(int measures)
{
    // The parts that stay the same: one flute staff at 480 divisions to the quarter. Only the
    // measures vary in number.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name>"
                "</StaffType></Staff><trackName>Flute</trackName><Instrument><longName>Flute</longName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">";
    for (int m = 1; m <= measures; ++m) {
        s += "<Measure><voice>";
        // The time signature stands in the first measure only and holds for those after it.
        if (m == 1) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        // Eight eighths fill a 4/4 measure exactly, so chord(m, i) finds a chord for each i from 0
        // to 7.
        for (int i = 0; i < 8; ++i) {
            s += "<Chord><durationType>eighth</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
        }
        s += "</voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Fixture for one view at a time: show() writes a score file, reads it through the window of the
// base class and hands it to a new view. The other helpers work on that view, so show() has to
// come first. Events are sent directly to the widget and handled before the helper returns, so a
// test can check the result on the next line.
class ExampleViewTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        savedScaling = guiScaling;
        // The pixel numbers expected below, such as the scale of 0.24, hold for a GUI scaling of
        // 1. The value is global, so it is saved here and put back in TearDown() for the tests
        // that follow.
        guiScaling = 1.0;
    }
    void TearDown() override
    {
        // The view goes first, and its score with it, while the base class's window that read the
        // score is still set up.
        view.reset();
        guiScaling = savedScaling;
        WindowTest::TearDown();
    }
    // A view of w × h pixels showing a score of the measures.
    void show(int measures, int w, int h)
    {
        view = std::make_unique<ExampleView>();
        EXPECT_TRUE(writeText(path("example.cvcx"), eighthsXml(measures)));
        // the view owns the score
        Score* s = window->readScore(path("example.cvcx"));
        ASSERT_NE(s, nullptr);
        view->setScore(s);
        view->resize(w, h);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // The measure m counts from 1, the chord i from 0: chord(1, 3) is the fourth eighth of the
    // first measure. The cast to Chord holds because eighthsXml() writes chords only, no rests,
    // and in one voice, which is element 0 of the segment.
    Chord* chord(int m, int i) const
    {
        Measure* ms = view->score()->firstMeasure();
        for (int k = 1; k < m; ++k) {
            ms = ms->nextMeasure();
        }
        Segment* s = ms->first(SegmentType::ChordRest);
        for (int k = 0; k < i; ++k) {
            s = s->next(SegmentType::ChordRest);
        }
        return static_cast<Chord*>(s->element(0));
    }
    // From the note's place on the canvas to widget pixels, through the view's current matrix; a
    // point taken before the view slides no longer fits afterwards.
    QPoint onNote(const Note* n) const { return view->matrix().map(n->canvasBoundingRect().center()).toPoint(); }
    void wheel(const QPoint& angle)
    {
        // The angle is in eighths of a degree, so 120 is one notch of a usual wheel. The pixel
        // delta stays empty, which leaves the angle as the only measure of the movement.
        QWheelEvent ev(QPointF(10, 10), QPointF(view->mapToGlobal(QPoint(10, 10))), QPoint(), angle, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &ev);
    }
    // The palette's drag data of a beam icon.
    QMimeData* iconData(int iconType) const
    {
        // The icon may end with this function, since the drag data holds its serialized bytes. The
        // caller owns the returned object.
        Icon icon(view->score());
        icon.setIconType(iconType);
        icon.setAction("beam-mid");
        auto md = new QMimeData;
        md->setData("application/cantovia/symbol", icon.mimeData(QPointF()));
        return md;
    }
    // Drags the icon in, over the point and drops it there; whether the
    // drop was accepted.
    bool dragAndDrop(QMimeData* md, const QPoint& p, bool drop = true)
    {
        // Enter, move and drop come in the order a real drag sends them. With drop false the
        // sequence stops after the move, leaving the drag hovering over the point; the false
        // returned then says nothing about acceptance.
        QDragEnterEvent enter(p, Qt::CopyAction, md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(p, Qt::CopyAction, md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        EXPECT_TRUE(move.isAccepted());
        if (!drop) {
            return false;
        }
        QDropEvent dropEv(p, Qt::CopyAction, md, Qt::LeftButton, Qt::NoModifier);
        // Starts out as not accepted, so a true result comes from the handling of the event.
        dropEv.setAccepted(false);
        QApplication::sendEvent(view.get(), &dropEv);
        return dropEv.isAccepted();
    }

    std::unique_ptr<ExampleView> view;
    double savedScaling = 1.0;
};

TEST_F(ExampleViewTest, TransformAndSizeAtScaleOne)
{
    ExampleView empty;
    EXPECT_DOUBLE_EQ(empty.matrix().m11(), 0.24);
    EXPECT_DOUBLE_EQ(empty.matrix().m22(), 0.24);
    EXPECT_DOUBLE_EQ(empty.matrix().dx(), 6.0);
    EXPECT_DOUBLE_EQ(empty.matrix().dy(), -42.0);
    EXPECT_EQ(empty.sizeHint(), QSize(240, 60));
    EXPECT_TRUE(empty.acceptDrops());

    show(2, 300, 80);
    EXPECT_EQ(view->score()->layoutMode(), LayoutMode::LINE);
    ASSERT_FALSE(view->score()->pages().isEmpty());
    const double m = 0.24;
    // The height of the laid-out page in pixels plus a margin of 6 * 25 * 0.24 = 36 pixels, cut to
    // a whole number.
    EXPECT_EQ(view->sizeHint().height(), int(view->score()->pages().front()->tbbox().height() * m + 6 * 25 * m));
    EXPECT_TRUE(view->score()->viewers().contains(view.get()));
}

TEST_F(ExampleViewTest, WheelSlidesWithinTheLimits)
{
    show(12, 300, 80);
    const double dx0 = view->matrix().dx();
    // A vertical notch slides the score sideways: -120 moves it 8 pixels to the left.
    wheel(QPoint(0, -120));
    EXPECT_DOUBLE_EQ(view->matrix().dx(), dx0 - 8.0);

    // to the right until the left limit reaches the widget's edge, then no more
    for (int i = 0; i < 20; ++i) {
        wheel(QPoint(120, 0));
    }
    const double stopped = view->matrix().dx();
    wheel(QPoint(120, 0));
    EXPECT_DOUBLE_EQ(view->matrix().dx(), stopped);
    const QRectF sys = view->score()->pages().front()->systems().front()->bbox();
    // The left limit lies 25 units before the system. Mapped to the widget it must sit at pixel 0,
    // give or take one for the whole steps.
    EXPECT_NEAR((sys.x() - 25.0) * view->matrix().m11() + view->matrix().dx(), 0.0, 1.0);
    // and far left: the right end stops at the right edge
    for (int i = 0; i < 200; ++i) {
        // At 8 pixels a notch this is up to 1600 pixels of travel, of which the limit lets through
        // only what the score needs.
        wheel(QPoint(0, -120));
    }
    // The right end is the left limit in pixels plus a length of x + width + 50 units. With a
    // system at x = 0 that comes to dx + (width + 25) * 0.24, a point 25 units past the system's
    // end.
    const double right = (sys.x() - 25.0) * 0.24 + view->matrix().dx() + (sys.x() + sys.width() + 50.0) * 0.24;
    EXPECT_NEAR(right, view->frameRect().width(), 1.0);
}

TEST_F(ExampleViewTest, ANarrowExampleNeverSlidesLeft)
{
    // One measure in 2000 pixels ends well before the right edge, so there is nothing to bring
    // into view. Both wheel directions that slide left, the vertical and the horizontal, must
    // leave the matrix alone.
    show(1, 2000, 80);
    const double dx0 = view->matrix().dx();
    wheel(QPoint(0, -120));
    wheel(QPoint(-120, 0));
    EXPECT_DOUBLE_EQ(view->matrix().dx(), dx0);
}

TEST_F(ExampleViewTest, ClickingANoteReportsIt)
{
    show(2, 600, 120);
    std::vector<Note*> clicked;
    QObject::connect(view.get(), &ExampleView::noteClicked, [&clicked](Note* n) { clicked.push_back(n); });
    Note* n = chord(1, 2)->upNote();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, onNote(n));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], n);
    // The corner holds no note, so the count stays at the one click before.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ExampleViewTest, BeamIconsDroppedOnNotes)
{
    show(2, 600, 120);
    std::vector<Chord*> dropped;
    QObject::connect(view.get(), &ExampleView::beamPropertyDropped,
                     [&dropped](Chord* c, Icon*) { dropped.push_back(c); });
    struct Row {
        int iconType;
        Beam::Mode mode;
    };
    // Each icon type with the beam mode its drop must set on the chord.
    const Row rows[] = { { 9, Beam::Mode::AUTO }, { 8, Beam::Mode::BEGIN }, { 11, Beam::Mode::BEGIN32 },
                         { 12, Beam::Mode::BEGIN64 } };
    int n = 0;
    for (const Row& r : rows) {
        Chord* c = chord(1, 3);
        // NONE is the expected mode of no row, so a drop that changes nothing cannot pass on the
        // mode left by the row before.
        c->setBeamMode(Beam::Mode::NONE);
        std::unique_ptr<QMimeData> md(iconData(r.iconType));
        EXPECT_TRUE(dragAndDrop(md.get(), onNote(c->upNote()))) << r.iconType;
        // Exactly one signal for each drop: the count rises by one per row.
        ASSERT_EQ(int(dropped.size()), ++n);
        EXPECT_EQ(dropped.back(), c);
        EXPECT_EQ(c->beamMode(), r.mode) << r.iconType;
        // The drop ends the highlight as well, both the view's pointer to the target and the flag
        // on the note itself.
        EXPECT_EQ(view->dropTarget(), nullptr);
        EXPECT_FALSE(c->upNote()->flag(ElementFlag::DROP_TARGET));
    }
}

TEST_F(ExampleViewTest, DropBesideNotesAndLeavingClearTheHighlight)
{
    show(2, 600, 120);
    int dropped = 0;
    QObject::connect(view.get(), &ExampleView::beamPropertyDropped, [&dropped](Chord*, Icon*) { ++dropped; });
    Note* note = chord(2, 1)->upNote();
    std::unique_ptr<QMimeData> md(iconData(9));

    // over the note: it is the highlighted target; leaving clears it
    dragAndDrop(md.get(), onNote(note), false);
    EXPECT_EQ(view->dropTarget(), note);
    EXPECT_TRUE(note->flag(ElementFlag::DROP_TARGET));
    // Stands for the pointer leaving the widget in the middle of a drag, where no drop follows.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(view->dropTarget(), nullptr);
    EXPECT_FALSE(note->flag(ElementFlag::DROP_TARGET));

    // over the note, then dropped beside it: accepted, nothing emitted, no highlight
    chord(2, 1)->setBeamMode(Beam::Mode::NONE);
    dragAndDrop(md.get(), onNote(note), false);
    ASSERT_EQ(view->dropTarget(), note);
    // Sent directly rather than through dragAndDrop(), which would first send a move to this
    // point. This way the note is still the target when the drop arrives, and the drop itself has
    // to clear it.
    QDropEvent dropEv(QPoint(3, 3), Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    dropEv.setAccepted(false);
    QApplication::sendEvent(view.get(), &dropEv);
    EXPECT_TRUE(dropEv.isAccepted());
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(view->dropTarget(), nullptr);
    EXPECT_FALSE(note->flag(ElementFlag::DROP_TARGET));
    // Icon 9 sets AUTO when it lands on a note, so a mode still at NONE shows that the drop did
    // not reach the chord hovered over before.
    EXPECT_EQ(chord(2, 1)->beamMode(), Beam::Mode::NONE);
}

}  // namespace tst_exampleview
