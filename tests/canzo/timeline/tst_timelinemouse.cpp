// Clicks, drags and the wheel in the timeline grid: measure selection by
// modifiers, multi-measure rests, the rubber band, the "Measures" row, meta
// values, zooming, hovering and the pinned meta rows.

#include <gtest/gtest.h>

#include <QGraphicsPixmapItem>
#include <QtTest/QTest>

#include "marks/barline.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "timelinetest.h"

namespace tst_timelinemouse {

using namespace Cv;
using namespace CvTest;

// Sends synthesized clicks, drags and wheel turns to the timeline's viewport and checks what they
// do to the score selection, the cell and value colours, the column width and the scroll position.
// A test describes a score, opens it with openTimeline, turns a measure and a row into a viewport
// point, sends the event there and reads the result back, often as the short text range() builds.
// openTimeline has to come first, since the helpers read the timeline and score it sets up. Points
// depend on the current scrolling and column width, so take them after changing either.
class TimelineMouse : public TimelineTest
{
protected:
    TimelineScore threeStaves(int measures = 40)
    {
        TimelineScore spec;
        spec.parts = { { "Flute", "Flute" }, { "Oboe", "Oboe" }, { "Cello", "Cello" } };
        spec.measures = measures;
        return spec;
    }
    QPoint cellPoint(int measure, int staff, QPoint nudge = QPoint()) const
    {
        // Staff rows lie below the meta rows, 20 px each and 3 px further down; the extra 10 aims
        // at the middle. At width 20, measure 3 gives x = 70. The x offset is fixed, so at widths
        // of 10 or less the point falls in a later column.
        const QPointF s(measure * timeline->getGridWidth() + 10, (timeline->nmetas() + staff) * 20 + 3 + 10);
        return timeline->mapFromScene(s) + nudge;
    }
    QPoint rowPoint(int measure, int metaRow) const
    {
        // Meta rows are pinned: their scene y grows with the vertical scroll value, so it is added
        // here and mapFromScene takes it off again.
        const int v = timeline->verticalScrollBar()->value();
        return timeline->mapFromScene(QPointF(measure * timeline->getGridWidth() + 10, metaRow * 20 + v + 10));
    }
    void click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(timeline->viewport(), Qt::LeftButton, mods, p);
    }
    // The range selection as "first measure-last measure / first staff-last staff".
    QString range() const
    {
        const Selection& sel = score->selection();
        if (!sel.isRange()) {
            // "list" stands for single selected elements, which have no measure or staff bounds to
            // print.
            return sel.isNone() ? "none" : "list";
        }
        const int first = sel.startSegment()->measure()->measureIndex();
        // Null when the range runs to the end of the score; the last measure is then the answer.
        const Segment* end = sel.endSegment();
        // The end segment lies just past the range. For measures 3 to 6 it sits at the first tick
        // of measure 7, so 1 is taken off; an end inside a measure keeps that measure's index.
        const int last = end ? end->measure()->measureIndex() - (end->tick() == end->measure()->tick() ? 1 : 0)
                             : score->nmeasures() - 1;
        // staffEnd() is exclusive too: staves 1 and 2 give 1 and 3, printed as "1-2".
        return QString("%1-%2/%3-%4").arg(first).arg(last).arg(sel.staffStart()).arg(sel.staffEnd() - 1);
    }
};

TEST_F(TimelineMouse, ClicksSelectByModifiers)
{
    openTimeline(threeStaves());
    struct Step {
        int measure;
        int staff;
        Qt::KeyboardModifiers mods;
        const char* range;
    };
    // The order matters, as each step starts from the selection the one before left: Shift
    // stretches 3/1 to 6/2, while Shift with Control drops that range for the single cell 8/0.
    const Step steps[] = {
        { 3, 1, Qt::NoModifier, "3-3/1-1" },
        { 6, 2, Qt::ShiftModifier, "3-6/1-2" },
        { 8, 0, Qt::ShiftModifier | Qt::ControlModifier, "8-8/0-0" },
        // Control with a selection only clears it, then selects all staves
        { 5, 1, Qt::ControlModifier, "none" },
        { 5, 1, Qt::ControlModifier, "5-5/0-2" },
    };
    for (const Step& s : steps) {
        click(cellPoint(s.measure, s.staff), s.mods);
        EXPECT_EQ(range(), s.range) << s.measure << " " << int(s.mods);
    }
    // the drawn selection marks the cells in blue
    const auto c = cells();
    // The last step left measure 5 selected on staves 0 to 2, so its cell on staff 2 is blue and
    // its neighbour in measure 4 keeps the plain grey.
    EXPECT_EQ(c.at({ 5, 2 })->brush().color().blue(), 255);
    EXPECT_EQ(c.at({ 4, 2 })->brush().color(), QColor(224, 224, 224));
    EXPECT_FALSE(timeline->selectionOutline()->path().isEmpty());
}

TEST_F(TimelineMouse, AMeasureInsideAMultiMeasureRestSelectsTheRest)
{
    TimelineScore spec;
    spec.measures = 12;
    spec.style = "<createMultiMeasureRests>1</createMultiMeasureRests>";
    // Notes in measures 0 and 9 to 11 leave 1 to 8 empty, which become one rest of eight measures.
    spec.notes = { { 0, 0 }, { 9, 0 }, { 10, 0 }, { 11, 0 } };
    openTimeline(spec);
    // The rest is reached from measure 1, the first it covers; the click below goes to measure 4,
    // well inside it.
    Measure* rest = score->firstMeasure()->nextMeasure()->mmRest();
    ASSERT_NE(rest, nullptr);
    click(cellPoint(4, 0));
    ASSERT_TRUE(score->selection().isRange());
    EXPECT_EQ(score->selection().startSegment()->measure(), rest);
    // all eight columns are drawn selected
    const auto c = cells();
    for (int m = 1; m <= 8; ++m) {
        EXPECT_EQ(c.at({ m, 0 })->brush().color().blue(), 255) << m;
    }
    // Measure 9 holds a note, so the marking has to stop before it.
    EXPECT_NE(c.at({ 9, 0 })->brush().color().blue(), 255);
}

TEST_F(TimelineMouse, ShiftPressesAndTheRubberBand)
{
    openTimeline(threeStaves());
    click(cellPoint(2, 0));
    // a Shift press moved 2 px extends as a click does, and draws no band
    QTest::mousePress(timeline->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(5, 1));
    moveMouseTo(timeline->viewport(), cellPoint(5, 1, QPoint(2, 2)), Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseRelease(timeline->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(5, 1, QPoint(2, 2)));
    EXPECT_EQ(range(), "2-5/0-1");

    // a band from (7, 2) up to (3, 0): its top-left and bottom-right cells
    click(cellPoint(20, 0));
    // The 5 px nudges push the band's corners outwards yet stay within the 20 px cells, at offsets
    // 15 and 5.
    QTest::mousePress(timeline->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(7, 2, QPoint(5, 5)));
    moveMouseTo(timeline->viewport(), cellPoint(3, 0, QPoint(-5, -5)), Qt::LeftButton, Qt::ShiftModifier);
    // The drag has already dropped the selection of measure 20; the new range appears on release.
    EXPECT_TRUE(score->selection().isNone());
    QTest::mouseRelease(timeline->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(3, 0, QPoint(-5, -5)));
    EXPECT_EQ(range(), "3-7/0-2");
}

TEST_F(TimelineMouse, MeasuresRowMovesTheViewOnly)
{
    openTimeline(threeStaves(200));
    ScoreView* view = window->currentScoreView();
    Measure* far = score->firstMeasure();
    for (int i = 0; i < 190; ++i) {
        far = far->nextMeasure();
    }
    const QRectF shown = view->toLogicalRect(QRectF(view->rect()));
    // Without this the last check could pass with no movement at all.
    ASSERT_FALSE(shown.intersects(far->canvasBoundingRect()));
    // Column 190 starts at scene x 3800; scrolling to 3700 brings it into the viewport, where a
    // click can reach it.
    timeline->horizontalScrollBar()->setValue(190 * 20 - 100);
    click(rowPoint(190, timeline->getMetaRow("Measures")));
    EXPECT_TRUE(score->selection().isNone());
    EXPECT_TRUE(view->toLogicalRect(QRectF(view->rect())).intersects(far->canvasBoundingRect()));
}

TEST_F(TimelineMouse, FinalBarLineValueSelectsItsSegment)
{
    TimelineScore spec = threeStaves(6);
    // Thirty staves take 600 px, which leaves room to scroll down by 60.
    for (int i = 3; i < 30; ++i) {
        spec.parts.push_back({ QString("P%1").arg(i), QString("P%1").arg(i) });
    }
    for (int s = 0; s < 30; ++s) {
        spec.after[{ 3, s }] = "<BarLine><subtype>end</subtype></BarLine>";
    }
    openTimeline(spec);
    timeline->verticalScrollBar()->setValue(60);
    const int row = timeline->getMetaRow("Barlines");
    QGraphicsRectItem* box = nullptr;
    for (QGraphicsRectItem* b : boxes(row)) {
        if (Timeline::itemMeasure(b)->measureIndex() == 3) {
            box = b;
        }
    }
    ASSERT_NE(box, nullptr);
    // pinned: the icon 3 px below the row's top
    EXPECT_EQ(Timeline::itemPartner(box)->y(), row * 20 + 60 + 3);
    click(timeline->mapFromScene(box->rect().center()));
    const QList<Element*>& sel = score->selection().elements();
    // One bar line per staff.
    ASSERT_EQ(sel.size(), 30);
    for (Element* e : sel) {
        EXPECT_EQ(e->type(), ElementType::BAR_LINE);
        EXPECT_EQ(static_cast<BarLine*>(e)->barLineType(), BarLineType::END);
    }
    // Selecting the bar lines also scrolls the grid back to its top.
    EXPECT_EQ(timeline->verticalScrollBar()->value(), 0);
    // the selection marks the measure the bar line ends
    for (QGraphicsRectItem* b : boxes(row)) {
        const bool marked = b->brush().color() == QColor(173, 216, 230);
        EXPECT_EQ(marked, Timeline::itemMeasure(b)->measureIndex() == 3);
    }
}

TEST_F(TimelineMouse, ControlWheelZoomsAroundTheMouse)
{
    openTimeline(threeStaves(200));
    auto wheel = [this](int delta, QPoint at) {
        // The real cursor goes to the same point as the event, so both give one position.
        QCursor::setPos(timeline->viewport()->mapToGlobal(at));
        QWheelEvent e(at, timeline->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(timeline->viewport(), &e);
    };
    timeline->horizontalScrollBar()->setValue(1000);
    const QPoint at(300, 150);
    // Column under the mouse at the starting width of 20; scene x 1300, for instance, gives 65.
    const int under = int(timeline->mapToScene(at).x()) / 20;
    wheel(120, at);
    EXPECT_EQ(timeline->getGridWidth(), 21);
    // Ten notches in one event still widen the columns by a single pixel.
    wheel(1200, at);
    EXPECT_EQ(timeline->getGridWidth(), 22);
    // The column's middle may drift from the mouse by up to one column.
    EXPECT_NEAR(timeline->mapToScene(at).x() / 22, under + 0.5, 1.0);
    // Forty more steps from 22 would reach 62; the width stops at 50.
    for (int i = 0; i < 40; ++i) {
        wheel(120, at);
    }
    EXPECT_EQ(timeline->getGridWidth(), 50);
    // Sixty steps down from 50 would pass zero; the width stops at 5.
    for (int i = 0; i < 60; ++i) {
        wheel(-120, at);
    }
    EXPECT_EQ(timeline->getGridWidth(), 5);
}

TEST_F(TimelineMouse, HoverLightsValuesAndGivesTheirColoursBack)
{
    TimelineScore spec;
    spec.measures = 8;
    spec.before[{ 2, 0 }] = "<Tempo><tempo>2</tempo><followText>0</followText><text>Largo</text></Tempo>";
    spec.before[{ 5, 0 }] = "<Tempo><tempo>2</tempo><followText>0</followText><text>Vivo</text></Tempo>";
    openTimeline(spec);
    const auto b = boxes(timeline->getMetaRow("Tempo"));
    ASSERT_EQ(b.size(), 2u);
    // Colour and z value are noted before the hover, to compare once the mouse has left.
    const QColor normal = b[0]->brush().color();
    const qreal z = b[0]->zValue();
    moveMouseTo(timeline->viewport(), timeline->mapFromScene(b[0]->rect().center()));
    EXPECT_EQ(timeline->hoveredItem(), b[0]);
    EXPECT_EQ(b[0]->brush().color(), QColor(192, 192, 192));
    EXPECT_GT(b[0]->zValue(), z);
    moveMouseTo(timeline->viewport(), timeline->mapFromScene(b[1]->rect().center()));
    EXPECT_EQ(timeline->hoveredItem(), b[1]);
    EXPECT_EQ(b[0]->brush().color(), normal);
    EXPECT_EQ(b[0]->zValue(), z);

    // a selected value keeps its selection colour under the mouse
    click(timeline->mapFromScene(b[0]->rect().center()));
    // Fetched again after the click, so that no box from before the selection change is used.
    const auto again = boxes(timeline->getMetaRow("Tempo"));
    EXPECT_EQ(again[0]->brush().color(), QColor(173, 216, 230));
    moveMouseTo(timeline->viewport(), timeline->mapFromScene(again[0]->rect().center()));
    EXPECT_EQ(again[0]->brush().color(), QColor(173, 216, 230));
}

TEST_F(TimelineMouse, StartKeyValueChangesNothing)
{
    TimelineScore spec;
    spec.parts = { { "Drums", "Drums" } };
    spec.parts[0].group = "percussion";
    spec.measures = 4;
    openTimeline(spec);
    click(cellPoint(1, 0));
    const QString before = range();
    for (QGraphicsRectItem* b : boxes(timeline->getMetaRow("Key Signature"))) {
        // A box without a measure is the value at the start of the score, the one this test needs.
        if (!Timeline::itemMeasure(b)) {
            click(timeline->mapFromScene(b->rect().center()));
            EXPECT_EQ(range(), before);
            return;
        }
    }
    // Reached when no such box exists, so the test reports a skip instead of passing unchecked.
    GTEST_SKIP() << "the start of this score holds a key signature segment";
}

}  // namespace tst_timelinemouse
