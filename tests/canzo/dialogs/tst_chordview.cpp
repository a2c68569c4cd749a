// The play-event editor on a chord of a score read by the real window:
// its grid coordinates, loading, adding, dragging and deleting events with
// the mouse and the "delete" command, zooming and scrolling with the wheel,
// and what it paints. Every point is a scene point mapped through the
// view's own transform.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "canzo/notescores.h"
#include "canzo/windowtest.h"
#include "notes/chord.h"
#include "dialogs/chorditem.h"
#include "dialogs/chordview.h"
#include "dialogs/gripitem.h"
#include "model/measure.h"
#include "mousedrag.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "model/segment.h"
#include "shortcut.h"

namespace tst_chordview {

using namespace Cv;
using namespace CvTest;

// "offset/on/len" of every event of a note, in list order.
std::string events(const Note* n)
{
    std::ostringstream o;
    for (const NoteEvent& e : n->playEvents()) {
        o << (o.tellp() ? " " : "") << e.pitch() << '/' << e.ontime() << '/' << e.len();
    }
    return o.str();
}

// The scene point of time t in the middle of pitch's row.
QPointF scenePoint(double t, int pitch)
{
    return QPointF(ChordView::pos2pix(0) + t + 0.5, ChordView::pitch2y(pitch) + 6.5);
}

class ChordViewTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        NoteScore s;
        s.pitches = { 60, 62, 60, 64 };
        score = readWritten("notes.cvcx", noteScoreXml(s));
        ASSERT_NE(score, nullptr);
        chord = static_cast<Chord*>(score->firstMeasure()->first(SegmentType::ChordRest)->element(0));
        // a second note above the first
        Note* upper = new Note(score);
        upper->setTrack(chord->track());
        upper->setPitch(64);
        upper->setTpcFromPitch();
        chord->add(upper);
        ASSERT_EQ(chord->notes().size(), 2U);
        low = chord->notes()[0];
        high = chord->notes()[1];
        ASSERT_EQ(low->pitch(), 60);
        view = std::make_unique<ChordView>();
        view->resize(800, 600);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override
    {
        view.reset();
        WindowTest::TearDown();
    }

    // The events of both notes, the selected note, and the view loaded.
    void load(const std::vector<NoteEvent>& lowEvents, const std::vector<NoteEvent>& highEvents, Note* selected)
    {
        low->playEvents().assign(lowEvents.begin(), lowEvents.end());
        high->playEvents().assign(highEvents.begin(), highEvents.end());
        score->deselectAll();
        if (selected) {
            score->select(selected, SelectType::SINGLE, 0);
        }
        view->setChord(chord);
    }
    // The viewport point of a scene point, scrolled into view first.
    QPoint at(const QPointF& p)
    {
        QPoint v = view->mapFromScene(p);
        if (!view->viewport()->rect().adjusted(20, 20, -20, -20).contains(v)) {
            view->centerOn(p);
            v = view->mapFromScene(p);
        }
        return v;
    }
    QPoint at(double t, int pitch) { return at(scenePoint(t, pitch)); }
    QPoint gripPoint(GripItem* g) { return at(g->scenePos()); }
    void ctrlClick(double t, int pitch)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at(t, pitch));
    }
    void click(const QPoint& p) { QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p); }
    void drag(const QPoint& from, const QPointF& toScene)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        const QPoint to = view->mapFromScene(toScene);
        dragMouseTo(view->viewport(), to);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // The bars in the scene, by note and position in its list.
    std::vector<ChordItem*> bars() const
    {
        std::vector<ChordItem*> b;
        for (QGraphicsItem* i : view->scene()->items()) {
            if (auto* c = qgraphicsitem_cast<ChordItem*>(i)) {
                b.push_back(c);
            }
        }
        std::sort(b.begin(), b.end(), [](const ChordItem* x, const ChordItem* y) {
            return x->note()->pitch() != y->note()->pitch() ? x->note()->pitch() < y->note()->pitch()
                                                            : x->eventIndex() < y->eventIndex();
        });
        return b;
    }
    ChordItem* bar(const Note* n, int index) const
    {
        for (ChordItem* b : bars()) {
            if (b->note() == n && b->eventIndex() == index) {
                return b;
            }
        }
        ADD_FAILURE() << "no bar " << index;
        return nullptr;
    }
    // The middle of a bar.
    QPoint barPoint(ChordItem* b) { return at(b->sceneBoundingRect().center()); }
    void deleteCommand() { getAction("delete")->trigger(); }

    MasterScore* score = nullptr;
    Chord* chord = nullptr;
    Note* low = nullptr;
    Note* high = nullptr;
    std::unique_ptr<ChordView> view;
};

TEST(ChordViewGrid, PitchRowsAndTimePositions)
{
    struct YCase {
        int y;
        int pitch;
    };
    for (const YCase& c : { YCase { 0, 127 }, YCase { 12, 127 }, YCase { 13, 126 }, YCase { 25, 126 },
                            YCase { 26, 125 }, YCase { 871, 60 }, YCase { 883, 60 }, YCase { 1651, 0 } }) {
        EXPECT_EQ(ChordView::y2pitch(c.y), c.pitch) << "y " << c.y;
    }
    EXPECT_EQ(ChordView::pitch2y(60), 871);
    EXPECT_EQ(ChordView::pitch2y(127), 0);
    EXPECT_EQ(ChordView::pitch2y(0), 1651);
    EXPECT_EQ(ChordView::pos2pix(0), 50);
    EXPECT_EQ(ChordView::pos2pix(1000), 1050);
    EXPECT_EQ(ChordView::pix2pos(50), 0);
    for (int p : { 0, 1, 60, 126, 127 }) {
        EXPECT_EQ(ChordView::y2pitch(ChordView::pitch2y(p)), p);
        EXPECT_EQ(ChordView::y2pitch(ChordView::pitch2y(p) + 12), p);
    }
}

// The selected second note is current with its first bar, handles on that
// bar and the view centred on the note's bars; without a selected note
// nothing is current and Ctrl+click adds nothing.
TEST_F(ChordViewTest, LoadingMakesTheSelectedNoteCurrent)
{
    load({ NoteEvent(0, 0, 1000) }, { NoteEvent(0, 100, 300), NoteEvent(0, 600, 300) }, high);
    EXPECT_EQ(view->chord(), chord);
    EXPECT_EQ(view->currentNote(), high);
    ChordItem* first = bar(high, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->currentItem(), first);
    EXPECT_TRUE(first->current());
    for (GripItem* g : { view->startGrip(), view->endGrip() }) {
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->parentItem(), first);
        EXPECT_EQ(g->event(), first);
    }
    EXPECT_EQ(view->startGrip()->scenePos(), QPointF(ChordView::pos2pix(100), ChordView::pitch2y(64) + 6));
    EXPECT_EQ(view->endGrip()->scenePos(), QPointF(ChordView::pos2pix(400), ChordView::pitch2y(64) + 6));
    EXPECT_EQ(view->locatorPos(), 0);
    // the bars of the selected note start selected, the others not
    EXPECT_TRUE(bar(high, 1)->isSelected());
    EXPECT_FALSE(bar(low, 0)->isSelected());
    const QPointF centre = view->mapToScene(view->viewport()->rect().center());
    const QPointF expected((ChordView::pos2pix(100) + ChordView::pos2pix(900)) / 2.0, ChordView::pitch2y(64) + 6);
    EXPECT_NEAR(centre.x(), expected.x(), 1.0);
    EXPECT_NEAR(centre.y(), expected.y(), 1.0);

    load({ NoteEvent(0, 500, 300) }, { NoteEvent() }, nullptr);
    EXPECT_EQ(view->currentNote(), nullptr);
    EXPECT_EQ(view->currentItem(), nullptr);
    EXPECT_FALSE(view->startGrip()->isVisible());
    EXPECT_FALSE(view->endGrip()->isVisible());
    ctrlClick(200, 60);
    ctrlClick(0, 72);
    EXPECT_EQ(events(low), "0/500/300");
    EXPECT_EQ(events(high), "0/0/1000");
    EXPECT_EQ(bars().size(), 2U);
}

// Ctrl+click in the current note's grid, which holds one event at 500 of
// length 300: a new event up to the next one in its row, or to the end.
TEST_F(ChordViewTest, CtrlClickAddsAnEventToTheCurrentNote)
{
    struct Case {
        const char* what;
        double t;
        int pitch;
        const char* after;
    };
    const Case cases[] = {
        { "inside the bar", 600, 60, "0/500/300" },
        { "at the bar's start", 500, 60, "0/500/300" },
        { "before the bar", 200, 60, "0/500/300 0/200/300" },
        { "after the bar", 850, 60, "0/500/300 0/850/150" },
        { "an octave up", 0, 72, "0/500/300 12/0/1000" },
        { "below the note", 400, 55, "0/500/300 -5/400/600" },
        { "left of time 0", -20, 60, "0/500/300" },
        { "right of the time range", 1020, 60, "0/500/300" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({ NoteEvent(0, 500, 300) }, { NoteEvent() }, low);
        ChordItem* old = bar(low, 0);
        ctrlClick(c.t, c.pitch);
        EXPECT_EQ(events(low), c.after);
        EXPECT_EQ(events(high), "0/0/1000");
        const size_t n = low->playEvents().size();
        ASSERT_EQ(bars().size(), n + 1);
        if (n == 1) {
            // not handed on: Ctrl would have toggled the old bar's selection
            EXPECT_EQ(view->currentItem(), old);
            EXPECT_TRUE(old->isSelected());
        } else {
            ChordItem* added = view->currentItem();
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->note(), low);
            EXPECT_EQ(added->eventIndex(), 1);
            EXPECT_TRUE(added->current());
            EXPECT_FALSE(old->current());
            EXPECT_EQ(view->startGrip()->parentItem(), added);
            const NoteEvent& e = low->playEvents()[1];
            EXPECT_EQ(added->scenePos(), QPointF(ChordView::pos2pix(e.ontime()), ChordView::pitch2y(60 + e.pitch()) + 3));
            EXPECT_EQ(added->rect().width(), e.len());
        }
    }
}

// Bars move up and down only; the handles move the start with the end
// kept, or the end; the event stays within the time range and at least
// one thousandth long.
TEST_F(ChordViewTest, DraggingBarsAndHandles)
{
    struct Case {
        const char* what;
        int grip;       // -1 the bar, 0 start, 1 end
        double toT;
        int toPitch;
        const char* after;
    };
    const Case cases[] = {
        { "bar two rows up", -1, 650, 62, "2/100/400" },
        { "bar three rows down", -1, 100, 57, "-3/100/400" },
        { "bar sideways", -1, 900, 60, "0/100/400" },
        { "start to 200", 0, 200, 60, "0/200/300" },
        { "start to 20", 0, 20, 60, "0/20/480" },
        { "start left of 0", 0, -40, 60, "0/0/500" },
        { "start past the end", 0, 800, 60, "0/499/1" },
        { "end to 700", 1, 700, 60, "0/100/600" },
        { "end before the start", 1, 40, 60, "0/100/1" },
        { "end past the range", 1, 1040, 60, "0/100/900" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({ NoteEvent(0, 100, 400) }, { NoteEvent() }, low);
        ChordItem* b = bar(low, 0);
        ASSERT_EQ(view->currentItem(), b);
        const QPoint from = c.grip < 0 ? at(300, 60) : gripPoint(c.grip ? view->endGrip() : view->startGrip());
        drag(from, scenePoint(c.toT, c.toPitch));
        EXPECT_EQ(events(low), c.after);
        EXPECT_EQ(events(high), "0/0/1000");
        const NoteEvent& e = low->playEvents()[0];
        EXPECT_EQ(b->scenePos(), QPointF(ChordView::pos2pix(e.ontime()), ChordView::pitch2y(60 + e.pitch()) + 3));
        EXPECT_EQ(b->rect().width(), e.len());
        EXPECT_EQ(view->startGrip()->scenePos(), b->mapToScene(0, 3));
        EXPECT_EQ(view->endGrip()->scenePos(), b->mapToScene(e.len(), 3));
    }
}

// "delete" takes the selected bars and their events: the current bar's
// handles go with it; of two equal events one goes; a rubber band takes
// several bars at once.
TEST_F(ChordViewTest, DeletingSelectedBars)
{
    load({ NoteEvent(0, 100, 200), NoteEvent(0, 500, 300) }, { NoteEvent() }, low);
    click(barPoint(bar(low, 0)));
    ASSERT_EQ(view->currentItem(), bar(low, 0));
    deleteCommand();
    EXPECT_EQ(events(low), "0/500/300");
    EXPECT_EQ(view->currentItem(), nullptr);
    EXPECT_FALSE(view->startGrip()->isVisible());
    EXPECT_FALSE(view->endGrip()->isVisible());
    ASSERT_EQ(bars().size(), 2U);
    // the remaining bar of the low note is its first event now
    EXPECT_EQ(bar(low, 0)->scenePos().x(), ChordView::pos2pix(500));

    load({ NoteEvent(0, 100, 200), NoteEvent(0, 100, 200), NoteEvent(0, 500, 300) }, { NoteEvent() }, low);
    click(barPoint(bar(low, 1)));
    deleteCommand();
    EXPECT_EQ(events(low), "0/100/200 0/500/300");
    EXPECT_EQ(bars().size(), 3U);

    load({ NoteEvent(0, 100, 100), NoteEvent(0, 300, 100), NoteEvent(0, 600, 100) }, { NoteEvent(0, 0, 1000) },
         low);
    // a band over the first two bars of the low row, from the empty row above
    drag(at(50, 61), scenePoint(450, 59));
    int selected = 0;
    for (ChordItem* b : bars()) {
        selected += b->isSelected();
    }
    EXPECT_EQ(selected, 2);
    deleteCommand();
    EXPECT_EQ(events(low), "0/600/100");
    EXPECT_EQ(events(high), "0/0/1000");
    ASSERT_EQ(bars().size(), 2U);
    EXPECT_EQ(bar(low, 0)->scenePos().x(), ChordView::pos2pix(600));
}

// A hidden view leaves its bars to the window's own "delete".
TEST_F(ChordViewTest, HiddenViewIgnoresTheWindowsDelete)
{
    load({ NoteEvent(0, 100, 200) }, { NoteEvent() }, low);
    view->hide();
    deleteCommand();
    EXPECT_EQ(events(low), "0/100/200");
    EXPECT_EQ(bars().size(), 2U);
}

// Adding moves the note's events in memory and deleting renumbers them:
// after twenty additions and two deletions a drag of the first bar still
// changes the first event alone.
TEST_F(ChordViewTest, BarsFollowTheirEventsAfterAddingAndDeleting)
{
    load({ NoteEvent(0, 0, 50) }, { NoteEvent() }, low);
    for (int i = 1; i <= 20; ++i) {
        ctrlClick(100, 60 + i);
    }
    ASSERT_EQ(low->playEvents().size(), 21U);
    for (int offset : { 12, 5 }) {
        click(barPoint(bar(low, offset)));
        deleteCommand();
    }
    ASSERT_EQ(low->playEvents().size(), 19U);
    NoteEventList expected;
    expected.push_back(NoteEvent(2, 0, 50));
    for (int i = 1; i <= 20; ++i) {
        if (i != 5 && i != 12) {
            expected.push_back(NoteEvent(i, 100, 900));
        }
    }
    // every bar sits on its event
    for (ChordItem* b : bars()) {
        if (b->note() == low) {
            const NoteEvent& e = low->playEvents()[size_t(b->eventIndex())];
            EXPECT_EQ(b->scenePos(), QPointF(ChordView::pos2pix(e.ontime()), ChordView::pitch2y(60 + e.pitch()) + 3));
        }
    }
    ChordItem* first = bar(low, 0);
    click(barPoint(first));
    drag(barPoint(first), scenePoint(25, 62));
    EXPECT_TRUE(low->playEvents() == expected) << events(low);
    // and the last bar its last event
    ChordItem* last = bar(low, 18);
    click(barPoint(last));
    drag(barPoint(last), scenePoint(500, 90));
    expected.back().setPitch(30);
    EXPECT_TRUE(low->playEvents() == expected) << events(low);
}

// Ctrl zooms in time, Ctrl and Shift in pitch, each within its bounds;
// Shift scrolls sideways, the wheel alone up and down, other modifiers
// do nothing.
TEST_F(ChordViewTest, WheelZoomsAndScrolls)
{
    struct Case {
        const char* what;
        Qt::KeyboardModifiers mods;
        int steps;
        double sx;
        double sy;
        int magSignals;
        bool sideways;
        bool upDown;
    };
    const Case cases[] = {
        { "ctrl in", Qt::ControlModifier, 10, 10.629366, 1.0, 1, false, false },
        { "ctrl out", Qt::ControlModifier, -3, 4.374, 1.0, 1, false, false },
        { "ctrl shift in", Qt::ControlModifier | Qt::ShiftModifier, 20, 6.0, 3.138428, 1, false, false },
        { "ctrl shift out", Qt::ControlModifier | Qt::ShiftModifier, -20, 6.0, 0.387420, 1, false, false },
        { "shift", Qt::ShiftModifier, -2, 6.0, 1.0, 0, true, false },
        { "none", Qt::NoModifier, -2, 6.0, 1.0, 0, false, true },
        { "alt", Qt::AltModifier, 3, 6.0, 1.0, 0, false, false },
        { "ctrl alt", Qt::ControlModifier | Qt::AltModifier, 3, 6.0, 1.0, 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({ NoteEvent(0, 500, 300) }, { NoteEvent() }, low);
        view->setTransform(QTransform::fromScale(6.0, 1.0));
        view->centerOn(scenePoint(500, 60));
        const int h = view->horizontalScrollBar()->value();
        const int v = view->verticalScrollBar()->value();
        QSignalSpy mag(view.get(), &ChordView::magChanged);
        const QPoint pos = view->viewport()->rect().center();
        QWheelEvent wheel(QPointF(pos), QPointF(view->viewport()->mapToGlobal(pos)), QPoint(),
                          QPoint(0, c.steps * 120), Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        EXPECT_NEAR(view->transform().m11(), c.sx, 1e-4);
        EXPECT_NEAR(view->transform().m22(), c.sy, 1e-4);
        ASSERT_EQ(mag.count(), c.magSignals);
        if (c.magSignals) {
            EXPECT_NEAR(mag.at(0).at(0).toDouble(), c.sx, 1e-4);
            EXPECT_NEAR(mag.at(0).at(1).toDouble(), c.sy, 1e-4);
        }
        if (c.magSignals == 0) {
            EXPECT_EQ(view->horizontalScrollBar()->value() != h, c.sideways);
            EXPECT_EQ(view->verticalScrollBar()->value() != v, c.upDown);
        }
    }
}

// The pointer's pitch and time position, -1 left of time 0 and for both
// when it leaves the view.
TEST_F(ChordViewTest, PointerReportsPitchAndTime)
{
    load({ NoteEvent(0, 500, 300) }, { NoteEvent() }, low);
    QSignalSpy pitch(view.get(), &ChordView::pitchChanged);
    QSignalSpy pos(view.get(), &ChordView::posChanged);
    auto hover = [this](const QPoint& p) {
        QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    };
    struct Case {
        double t;
        int pitch;
        int reportedT;
    };
    for (const Case& c : { Case { 300, 70, 300 }, Case { 0, 60, 0 }, Case { 999, 127, 999 }, Case { -20, 40, -1 } }) {
        pitch.clear();
        pos.clear();
        hover(at(c.t, c.pitch));
        ASSERT_EQ(pitch.count(), 1);
        ASSERT_EQ(pos.count(), 1);
        EXPECT_EQ(pitch.at(0).at(0).toInt(), c.pitch);
        EXPECT_EQ(pos.at(0).at(0).toInt(), c.reportedT);
    }
    pitch.clear();
    pos.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    ASSERT_EQ(pitch.count(), 1);
    ASSERT_EQ(pos.count(), 1);
    EXPECT_EQ(pitch.at(0).at(0).toInt(), -1);
    EXPECT_EQ(pos.at(0).at(0).toInt(), -1);
}

// The grid's colours and the bars': yellow for the current one, blue for
// the rest of its note, grey for the other note.
TEST_F(ChordViewTest, PaintsGridAndBars)
{
    load({ NoteEvent(0, 100, 200), NoteEvent(0, 600, 200) }, { NoteEvent(0, 300, 200) }, low);
    const QColor base(113, 141, 190);
    struct Case {
        const char* what;
        QPointF scene;
        QColor colour;
    };
    const Case cases[] = {
        { "inside the range", scenePoint(325, 90), base },
        { "left of the range", scenePoint(-30, 90), base.darker(150) },
        { "right of the range", scenePoint(1030, 90), base.darker(150) },
        { "the low note's row", scenePoint(475, 60) - QPointF(0, 4), base.lighter(150) },
        { "the high note's row", scenePoint(25, 64) - QPointF(0, 4), base.lighter(150) },
        { "the current bar", scenePoint(200, 60), QColor(Qt::yellow) },
        { "the current note's other bar", scenePoint(700, 60), QColor(Qt::blue) },
        { "the other note's bar", scenePoint(400, 64), QColor(Qt::gray) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint p = at(c.scene);
        const QImage image = view->viewport()->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(p)).name().toStdString(), c.colour.name().toStdString());
    }
}

}  // namespace tst_chordview
