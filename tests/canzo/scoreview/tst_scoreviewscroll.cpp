// Scrolling the real view: page and screen steps in page and continuous
// view, the searches of the main window, following an element, the
// navigator's rectangle, resizing and the limits of the scroll area, on a
// four-page score of 44 measures.

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "scorefiles.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "model/system.h"
#include "windowtest.h"

namespace tst_scoreviewscroll {

using namespace Cv;
using namespace CvTest;

constexpr int measureCount = 44;

// Whole notes with page breaks after measures 10, 20 and 30; measures 12 to
// 15 are empty and make a multi-measure rest; a rehearsal mark "Bridge"
// starts measure 25.
QString navigationScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests></Style>\n";
    s += partXml("Flute") + "<Staff id=\"1\">";
    for (int i = 1; i <= measureCount; ++i) {
        s += "<Measure><voice>";
        if (i == 1) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        if (i == 25) {
            s += "<RehearsalMark><text>Bridge</text></RehearsalMark>";
        }
        if (i >= 12 && i <= 15) {
            s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
        } else {
            s += "<Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
        }
        s += "</voice>";
        if (i == 10 || i == 20 || i == 30) {
            s += "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
        }
        s += "</Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

class ScoreViewScroll : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("navigate.cvcx", navigationScoreXml());
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->pages().size(), 4);
        view = window->currentScoreView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        pan = getAction("pan");
        ASSERT_NE(pan, nullptr);
        pan->setCheckable(true);
        pan->setChecked(true);
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        view->setOffset(10.0, 10.0);
    }
    void TearDown() override
    {
        preferences.setPreference("ui/canvas/scroll/limitScrollArea", false);
        WindowTest::TearDown();
    }

    // The visible part of the canvas.
    QRectF visible() const { return view->canvasMatrix().inverted().mapRect(QRectF(QPointF(), QSizeF(view->size()))); }
    // The measure numbered n from 1, ignoring multi-measure rests.
    Measure* measure(int n) const
    {
        Measure* m = score->firstMeasure();
        for (; m && n > 1; --n) {
            m = m->nextMeasure();
        }
        return m;
    }
    Element* selectedOne() const
    {
        const QList<Element*>& el = score->selection().elements();
        return el.size() == 1 ? el.front() : nullptr;
    }
    void wheel(int angleX, int angleY, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint at(view->width() / 2, view->height() / 2);
        QWheelEvent we(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(angleX, angleY),
                       Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &we);
    }

    MasterScore* score = nullptr;
    ScoreView* view = nullptr;
    QAction* pan = nullptr;
};

TEST_F(ScoreViewScroll, SearchesSelectAndShowTheirPlace)
{
    const Measure* mm = measure(12)->mmRest();
    ASSERT_NE(mm, nullptr);
    ASSERT_EQ(mm->mmRestCount(), 4);
    enum Kind { PAGE, MEASURE, MARK };
    const struct {
        Kind kind;
        int n;
        QString mark;
        bool found;
        Fraction tick;   // of the selected element
    } cases[] = {
        { PAGE, 2, {}, true, Fraction(10, 1) },
        { PAGE, 4, {}, true, Fraction(30, 1) },
        { PAGE, 0, {}, false, Fraction(0, 1) },
        { PAGE, 9, {}, false, Fraction(30, 1) },
        // the rest counts four numbers
        { MEASURE, 13, {}, true, Fraction(11, 1) },
        { MEASURE, 17, {}, true, Fraction(16, 1) },
        { MEASURE, 44, {}, true, Fraction(43, 1) },
        { MEASURE, 45, {}, false, Fraction(43, 1) },
        { MARK, 0, "bRI", true, Fraction(24, 1) },
    };
    for (const auto& c : cases) {
        const QString what = QString("%1 %2 %3").arg(int(c.kind)).arg(c.n).arg(c.mark);
        view->setOffset(10.0, 10.0);
        bool found = false;
        switch (c.kind) {
        case PAGE:
            found = view->searchPage(c.n);
            break;
        case MEASURE:
            found = view->searchMeasure(c.n);
            break;
        case MARK:
            found = view->searchRehearsalMark(c.mark);
            break;
        }
        EXPECT_EQ(found, c.found) << qPrintable(what);
        Element* e = selectedOne();
        ASSERT_NE(e, nullptr) << qPrintable(what);
        EXPECT_EQ(e->tick(), c.tick) << qPrintable(what);
        EXPECT_TRUE(visible().contains(e->canvasBoundingRect())) << qPrintable(what);
    }
    // no mark: nothing moves
    const Element* before = selectedOne();
    const double x = view->xoffset();
    EXPECT_FALSE(view->searchRehearsalMark("coda"));
    EXPECT_FALSE(view->searchMeasure(0));
    EXPECT_EQ(selectedOne(), before);
    EXPECT_EQ(view->xoffset(), x);
}

TEST_F(ScoreViewScroll, PageAndScreenStepsInPageView)
{
    ASSERT_GT(score->pages()[1]->pos().x(), 0.0) << "pages side by side";
    const double h = view->height();
    auto pagePixel = [this](int i) { return view->toPhysical(score->pages()[i]->pos()); };

    // a step moves by a page and the mean gap; two steps reach the third page
    const double gapSlack = 25.0 * view->physicalZoomLevel();
    view->pageTop();
    EXPECT_DOUBLE_EQ(pagePixel(0).x(), 10.0);
    EXPECT_GE(pagePixel(0).y(), 10.0);
    view->pageNext();
    EXPECT_NEAR(pagePixel(1).x(), 10.0, gapSlack);
    view->pageNext();
    EXPECT_NEAR(pagePixel(2).x(), 10.0, 1.0);
    view->pagePrev();
    EXPECT_NEAR(pagePixel(1).x(), 10.0, gapSlack);
    view->pagePrev();
    view->pagePrev();
    EXPECT_DOUBLE_EQ(pagePixel(0).x(), 10.0) << "no page before the first";

    // below a page's last system a screen down is the next page, a screen up the page before
    view->pageTop();
    view->screenNext();
    EXPECT_NEAR(pagePixel(1).x(), 10.0, gapSlack);
    EXPECT_EQ(view->yoffset(), 10.0);
    view->screenPrev();
    EXPECT_DOUBLE_EQ(pagePixel(0).x(), 10.0);
    EXPECT_LE(view->yoffset(), 10.0);
    const Measure* last = score->lastMeasureMM();

    // the end shows the last measure's bottom at 80 % of the height, on its page
    view->pageEnd();
    EXPECT_NEAR(view->toPhysical(QPointF(0.0, last->canvasPos().y() + last->height())).y(), 0.8 * h, 1e-6);
    EXPECT_TRUE(visible().intersects(last->canvasBoundingRect()));
    // past the last page the step goes to the end
    view->pageNext();
    EXPECT_NEAR(view->toPhysical(QPointF(0.0, last->canvasPos().y() + last->height())).y(), 0.8 * h, 1e-6);
    EXPECT_TRUE(visible().intersects(last->canvasBoundingRect()));
}

TEST_F(ScoreViewScroll, ScreenStepsInContinuousView)
{
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    const double w = view->width();
    const Measure* last = score->lastMeasureMM();
    const double endX = last->pos().x() + last->width();

    view->pageTop();
    EXPECT_EQ(view->xoffset(), 10.0);
    EXPECT_EQ(view->yoffset(), 0.0);
    view->screenNext();
    EXPECT_DOUBLE_EQ(view->xoffset(), 10.0 - 0.8 * w);
    view->screenPrev();
    EXPECT_DOUBLE_EQ(view->xoffset(), 10.0);
    view->screenPrev();
    EXPECT_DOUBLE_EQ(view->xoffset(), 10.0) << "nothing left of the start";

    // the end of the last measure at 80 % of the width; further steps stay there
    view->pageEnd();
    EXPECT_NEAR(view->toPhysical(QPointF(endX, 0.0)).x(), 0.8 * w, 1e-6);
    view->pageNext();
    EXPECT_NEAR(view->toPhysical(QPointF(endX, 0.0)).x(), 0.8 * w, 1e-6);
}

TEST_F(ScoreViewScroll, FollowingAnElementNeedsPan)
{
    Element* far = static_cast<Chord*>(measure(35)->first(SegmentType::ChordRest)->element(0))->upNote();
    ASSERT_FALSE(visible().intersects(far->canvasBoundingRect()));
    pan->setChecked(false);
    view->adjustCanvasPosition(far, false, -1);
    EXPECT_EQ(view->xoffset(), 10.0);
    EXPECT_EQ(view->yoffset(), 10.0);
    pan->setChecked(true);
    view->adjustCanvasPosition(far, false, -1);
    EXPECT_TRUE(visible().contains(far->canvasBoundingRect()));
    // in sight already: nothing moves
    const double x = view->xoffset();
    const double y = view->yoffset();
    view->adjustCanvasPosition(measure(36), false, -1);
    EXPECT_EQ(view->xoffset(), x);
    EXPECT_EQ(view->yoffset(), y);
}

TEST_F(ScoreViewScroll, ViewRectScrollsWithoutTellingTheNavigator)
{
    QSignalSpy rect(view, &ScoreView::viewRectChanged);
    QSignalSpy offset(view, &ScoreView::offsetChanged);
    const QPointF target = score->pages()[2]->pos() + QPointF(40.0, 60.0);
    view->setViewRect(QRectF(target, view->fsize()));
    EXPECT_EQ(rect.count(), 0);
    EXPECT_EQ(offset.count(), 1);
    EXPECT_NEAR(view->toPhysical(target).x(), 0.0, 0.5);
    EXPECT_NEAR(view->toPhysical(target).y(), 0.0, 0.5);
    // an offset set directly tells both
    view->setOffset(5.0, 5.0);
    EXPECT_EQ(rect.count(), 1);
    EXPECT_EQ(offset.count(), 2);
}

TEST_F(ScoreViewScroll, ResizingRefitsOnlyTheCurrentView)
{
    view->setLogicalZoom(ZoomIndex::ZOOM_PAGE_WIDTH, view->calculateLogicalZoomLevel(ZoomIndex::ZOOM_PAGE_WIDTH, 1.0),
                         QPointF());
    const double fit = view->logicalZoomLevel();
    QSignalSpy sized(view, &ScoreView::sizeChanged);
    view->resize(view->width() - 200, view->height());
    EXPECT_GE(sized.count(), 1);
    EXPECT_LT(view->logicalZoomLevel(), fit);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(),
                     view->calculateLogicalZoomLevel(ZoomIndex::ZOOM_PAGE_WIDTH, view->logicalZoomLevel()));

    // a view that is not the window's current one keeps its zoom
    ScoreView other;
    other.setScore(score);
    other.resize(400, 300);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.setLogicalZoom(ZoomIndex::ZOOM_PAGE_WIDTH, other.calculateLogicalZoomLevel(ZoomIndex::ZOOM_PAGE_WIDTH, 1.0),
                         QPointF());
    const double otherFit = other.logicalZoomLevel();
    QSignalSpy otherSized(&other, &ScoreView::sizeChanged);
    other.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(other.width(), 600);
    EXPECT_EQ(otherSized.count(), 0);
    EXPECT_EQ(other.logicalZoomLevel(), otherFit);
}

TEST_F(ScoreViewScroll, ScrollAreaLimits)
{
    // all four pages narrower and lower than the view
    view->setLogicalZoom(ZoomIndex::ZOOM_FREE, 0.0625, QPointF());
    const QRectF all = score->pages().front()->canvasBoundingRect().united(score->pages().back()->canvasBoundingRect());
    QRectF px = view->canvasMatrix().mapRect(all);
    ASSERT_LT(px.width(), view->width());
    ASSERT_LT(px.height(), view->height());

    preferences.setPreference("ui/canvas/scroll/limitScrollArea", true);
    wheel(0, -120, Qt::ShiftModifier);
    px = view->canvasMatrix().mapRect(all);
    EXPECT_NEAR(px.center().x(), view->width() / 2.0, 1.0);
    EXPECT_NEAR(px.center().y(), view->height() / 2.0, 1.0);

    // free scrolling stops three quarters of the width away
    preferences.setPreference("ui/canvas/scroll/limitScrollArea", false);
    for (int i = 0; i < 40; ++i) {
        wheel(0, 120, Qt::ShiftModifier);
    }
    px = view->canvasMatrix().mapRect(all);
    EXPECT_NEAR(px.left() - 0.75 * view->width(), 0.0, 1.0);
    for (int i = 0; i < 80; ++i) {
        wheel(0, -120, Qt::ShiftModifier);
    }
    px = view->canvasMatrix().mapRect(all);
    EXPECT_NEAR(px.right() + 0.75 * view->width(), view->width(), 1.0);

    // a continuous line that fits never scrolls sideways
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    preferences.setPreference("ui/canvas/scroll/limitScrollArea", true);
    view->setOffset(10.0, 10.0);
    const QRectF line = score->pages().front()->canvasBoundingRect();
    ASSERT_LT(view->canvasMatrix().mapRect(line).width(), view->width());
    wheel(0, -120, Qt::ShiftModifier);
    EXPECT_EQ(view->xoffset(), 10.0);

    // the single-page view scrolls by the whole step, the floating pages are
    // centred like the page view's
    const int step = std::max(2, view->height() / 10);
    for (const LayoutMode mode : { LayoutMode::SYSTEM, LayoutMode::FLOAT }) {
        score->setLayoutMode(mode);
        score->doLayout();
        view->setOffset(10.0, 10.0);
        const QRectF pages
            = score->pages().front()->canvasBoundingRect().united(score->pages().back()->canvasBoundingRect());
        ASSERT_LT(view->canvasMatrix().mapRect(pages).width(), view->width());
        wheel(0, -120, Qt::ShiftModifier);
        if (mode == LayoutMode::SYSTEM) {
            EXPECT_EQ(view->xoffset(), 10.0 - step);
        } else {
            EXPECT_NEAR(view->canvasMatrix().mapRect(pages).center().x(), view->width() / 2.0, 1.0);
        }
    }
}

TEST_F(ScoreViewScroll, PinchZoomsAroundItsCentre)
{
    QTouchDevice* touch = QTest::createTouchDevice();
    const QPoint c(view->width() / 2, view->height() / 2);
    const QPointF underCentre = view->canvasMatrix().inverted().map(QPointF(c));
    ASSERT_EQ(view->logicalZoomLevel(), 1.0);
    QWidget* w = view;
    QTest::touchEvent(view, touch).press(0, c - QPoint(40, 0), w).press(1, c + QPoint(40, 0), w);
    // the pinch starts with the first move, the fingers 100 pixels apart
    for (int d = 50; d <= 100; d += 10) {
        QTest::touchEvent(view, touch).move(0, c - QPoint(d, 0), w).move(1, c + QPoint(d, 0), w);
    }
    QTest::touchEvent(view, touch).release(0, c - QPoint(100, 0), w).release(1, c + QPoint(100, 0), w);
    QApplication::processEvents();
    EXPECT_NEAR(view->logicalZoomLevel(), 2.0, 0.01);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_FREE);
    // the zoom keeps the canvas point under the centre; sideways the first
    // finger also drags the canvas, so only its height is kept exactly
    EXPECT_NEAR(view->canvasMatrix().map(underCentre).y(), c.y(), 1.0);
}

TEST_F(ScoreViewScroll, AnEditOutOfSightComesIntoViewAfterTheCommand)
{
    Note* far = static_cast<Chord*>(measure(25)->first(SegmentType::ChordRest)->element(0))->upNote();
    ASSERT_EQ(far->chord()->measure()->system()->page(), score->pages()[2]);
    view->pageTop();
    ASSERT_FALSE(visible().intersects(far->canvasBoundingRect()));
    score->select(far, SelectType::SINGLE, 0);
    // a command that changes the note and leaves the scrolling to the window
    getAction("pitch-up")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(far->pitch(), 73);
    EXPECT_TRUE(visible().contains(far->canvasBoundingRect()));

    // an edit in sight moves nothing
    const double x = view->xoffset();
    const double y = view->yoffset();
    getAction("pitch-down")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(far->pitch(), 72);
    EXPECT_EQ(view->xoffset(), x);
    EXPECT_EQ(view->yoffset(), y);
}

}  // namespace tst_scoreviewscroll
