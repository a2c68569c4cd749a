// The score view's zoom.

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QGestureEvent>
#include <QWheelEvent>

#include "appglobals.h"
#include "mainwindow.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/shadownote.h"

namespace Cv {

namespace viewzoom {

// Logical zoom times this factor gives the physical zoom, the scale held in the matrix.
double screenFactor()
{
    return mainWindowPhysicalDotsPerInch() / DPI;
}

}  // namespace viewzoom

// Scales the offset with the zoom, so the canvas point in the view's top-left corner stays there:
// at scale 2 with offset -100 the corner shows canvas 50, and at scale 4 with offset -200 still
// 50.
void ScoreView::setPhysicalZoomLevel(double mag)
{
    const double old = matrix.m11();
    if (mag == old) {
        return;
    }
    const double k = mag / old;
    setMatrix(QTransform(mag, 0.0, 0.0, mag, matrix.dx() * k, matrix.dy() * k));
    emit scaleChanged(mag * (score() ? score()->spatium() : 1.0));
    if (editData.grips > 0) {
        updateGrips();
    }
    update();
}

// Keeps the canvas point under p, a position in the view, where it is, as far as constraintCanvas
// allows. A null p, which is (0, 0), asks for no correction.
void ScoreView::setLogicalZoom(ZoomIndex index, double logicalLevel, const QPointF& p)
{
    logicalZoomIndex = index;
    // The negated test also catches NaN. The limits, 6.25 % and 40000 %, match those of
    // ZoomValidator.
    if (!(logicalLevel >= 0.0625)) {
        logicalLevel = 0.0625;
    }
    _logicalZoom = std::min(logicalLevel, 400.0);
    const double physical = _logicalZoom * viewzoom::screenFactor();
    const bool keepPoint = !p.isNull();
    // Must be read before the scale changes; c2 is the same view position under the new scale.
    const QPointF c1 = imatrix.map(p);
    setPhysicalZoomLevel(physical);
    int dx = 0;
    int dy = 0;
    if (keepPoint) {
        const QPointF c2 = imatrix.map(p);
        // Going from scale 1 to 2 with offset 0 and p at 100, c1 is 100 and c2 is 50, so dx is
        // -100 and canvas 100 lies under p again.
        dx = qRound((c2.x() - c1.x()) * physical);
        dy = qRound((c2.y() - c1.y()) * physical);
    }
    // Runs even for a zero shift, since the new scale alone can call for centring the page or
    // closing a gap at an edge.
    constraintCanvas(&dx, &dy);
    if (dx != 0 || dy != 0) {
        setMatrix(QTransform(physical, 0.0, 0.0, physical, matrix.dx() + dx, matrix.dy() + dy));
        emit offsetChanged(matrix.dx(), matrix.dy());
    }
    emit viewRectChanged();
    update();
    if (canzo) {
        mainWindowUpdateZoomBox(logicalZoomIndex, _logicalZoom);
    }
}

// Replaces a wanted shift in view pixels with the permitted one, judged at the matrix's current
// scale. Without pages or in system layout the shift stays as it is.
void ScoreView::constraintCanvas(int* dxp, int* dyp) const
{
    if (!score() || score()->layoutMode() == LayoutMode::SYSTEM || score()->pages().isEmpty()) {
        return;
    }
    const double mag = matrix.m11();
    const Page* first = score()->pages().front();
    const Page* last = score()->pages().back();
    const QRectF pr1 = first->bbox().translated(first->pos());
    const QRectF pr2 = last->bbox().translated(last->pos());
    const QRectF u = pr1.united(pr2);
    const QRectF um(u.x() * mag, u.y() * mag, u.width() * mag, u.height() * mag);
    const bool continuous = score()->layoutMode() == LayoutMode::LINE;
    auto axis = [continuous](double d, double pos, double size, double widget) {
        if (preferences.getBool("ui/canvas/scroll/limitScrollArea")) {
            // Pages that fit are centred whatever shift was asked for; in continuous view they do
            // not move along this axis.
            if (size <= widget) {
                return continuous ? 0.0 : (widget - size) / 2.0 - pos;
            }
            // Larger pages may leave no gap at either edge: with pos -50 and d 80 the start would
            // land at 30, so 50 is returned and it stops at 0.
            if (pos + d > 0.0) {
                return -pos;
            }
            if (widget > pos + d + size) {
                return widget - (pos + size);
            }
            return d;
        }
        // Without the limit, the pages get a margin of three quarters of the view on both sides.
        // With widget 400, pos 280 and d 50, eStart is 30, so the shift is cut to 20 and the pages
        // start at 300.
        const double eStart = pos - 0.75 * widget + d;
        const double eSize = size + 1.5 * widget;
        if (d > 0.0 && eStart > 0.0 && eStart + eSize > widget) {
            return eSize > widget ? d - eStart : d + (widget - (eStart + eSize));
        }
        if (d < 0.0 && eStart < 0.0 && eStart + eSize < widget) {
            return eSize > widget ? d + (widget - (eStart + eSize)) : d - eStart;
        }
        return d;
    };
    const double left = matrix.dx() + um.x();
    const double top = matrix.dy() + um.y();
    *dxp = int(axis(*dxp, left, um.width(), width()));
    *dyp = int(axis(*dyp, top, um.height(), height()));
}

// Pinch zoom: the level at the gesture's start, scaled by the pinch so far,
// around the gesture's centre.
bool ScoreView::gestureEvent(QGestureEvent* ev)
{
    static double startLevel = 1.0;   // one for all views
    auto* pinch = static_cast<QPinchGesture*>(ev->gesture(Qt::PinchGesture));
    if (!pinch) {
        return true;
    }
    if (pinch->state() == Qt::GestureStarted) {
        // The total factor counts from the gesture's start, so the base level is read once;
        // reading it at each update would compound the zoom.
        startLevel = logicalZoomLevel();
    }
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        const double scale = pinch->totalScaleFactor() == 1.0 ? pinch->scaleFactor() : pinch->totalScaleFactor();
        // the centre comes in screen coordinates
        setLogicalZoom(ZoomIndex::ZOOM_FREE, scale * startLevel, mapFromGlobal(pinch->centerPoint().toPoint()));
    }
    ev->accept();
    return true;
}

void ScoreView::wheelEvent(QWheelEvent* ev)
{
    double dx = 0.0;
    double dy = 0.0;
    double steps = 0.0;
    if (!ev->pixelDelta().isNull()) {
        dx = ev->pixelDelta().x();
        dy = ev->pixelDelta().y();
        steps = dy / 5.0;
    } else if (!ev->angleDelta().isNull()) {
        // A wheel notch is 120 units and scrolls a tenth of the view: 80 pixels for a width of
        // 800.
        dx = int(std::max(2, width() / 10) * ev->angleDelta().x() / 120.0);
        dy = int(std::max(2, height() / 10) * ev->angleDelta().y() / 120.0);
        steps = ev->angleDelta().y() / 120.0;
    }
    if (ev->buttons() & Qt::RightButton) {
        // Truncation drops part steps, so 0.5 moves nothing; the whole steps form a single
        // command.
        const int n = int(steps);
        if (score() && n != 0) {
            score()->startCmd();
            for (int i = 0; i < std::abs(n); ++i) {
                score()->upDown(n > 0, UpDownMode::CHROMATIC);
            }
            score()->endCmd(false);
        }
        return;
    }
    if (ev->modifiers() & Qt::ControlModifier) {
        // Events already posted to this view are delivered before the zoom reads its state.
        QApplication::sendPostedEvents(this, 0);
        zoomBySteps(steps, true, ev->position());
        followShadowNote(ev->position());
        return;
    }
    if (ev->modifiers() & Qt::ShiftModifier) {
        // Shift turns a purely vertical movement into a horizontal one.
        if (dx == 0.0) {
            dx = dy;
            dy = 0.0;
        }
        if (dx == 0.0) {
            return;
        }
    } else if (dx == 0.0 && dy == 0.0) {
        return;
    }
    int idx = int(dx);
    int idy = int(dy);
    constraintCanvas(&idx, &idy);
    setMatrix(QTransform(matrix.m11(), 0.0, 0.0, matrix.m22(), matrix.dx() + idx, matrix.dy() + idy));
    followShadowNote(ev->position());
    update();
    emit viewRectChanged();
    emit offsetChanged(matrix.dx(), matrix.dy());
}

// pos is a view position mapped through imatrix, so callers move or zoom the view first.
void ScoreView::followShadowNote(const QPointF& pos)
{
    // the note that shows where a click enters one follows the mouse over
    // the music that moved under it
    if (state == ViewState::NOTE_ENTRY && shadowNote && shadowNote->visible()) {
        setShadowNote(imatrix.map(pos));
        update();
    }
}

// Returns a matrix scale. freeLevel counts only for ZOOM_FREE, which is why setZoomWithToggle can
// pass 0.0 for the other kinds.
double ScoreView::calculatePhysicalZoomLevel(ZoomIndex index, double freeLevel) const
{
    if (!score()) {
        return 1.0;
    }
    const double current = matrix.m11();
    const double f = viewzoom::screenFactor();
    // the page in canvas units
    const double pw = DPI * score()->styleD(Sid::pageWidth);
    const double ph = DPI * score()->styleD(Sid::pageHeight);
    const double w = width();
    const double h = height();
    double level = current;
    switch (index) {
    case ZoomIndex::ZOOM_PAGE_WIDTH:
        // View pixels over canvas units is already a physical scale, so the screen factor is left
        // out here: 1200 over 800 gives 1.5.
        level = w / pw;
        break;
    case ZoomIndex::ZOOM_WHOLE_PAGE:
        level = std::min(w / pw, h / ph);
        break;
    case ZoomIndex::ZOOM_TWO_PAGES:
        if (Canzo::_verticalOrientation) {
            level = std::min(w / pw, h / (2.0 * ph + Canzo::verticalPageGap));
        } else {
            level = std::min(h / ph,
                             w / (2.0 * pw + std::max(Canzo::horizontalPageGapOdd, Canzo::horizontalPageGapEven)));
        }
        break;
    case ZoomIndex::ZOOM_FREE:
        level = freeLevel * f;
        break;
    default:
        if (const int percent = zoomIndexPercent(index)) {
            level = percent / 100.0 * f;
        }
        break;
    }
    // A page size of zero would give an infinite level; such results, and tiny ones, keep the
    // current scale.
    return std::isfinite(level) && level >= 0.0001 ? level : current;
}

double ScoreView::calculateLogicalZoomLevel(ZoomIndex index, double freeLevel) const
{
    return calculatePhysicalZoomLevel(index, freeLevel) / viewzoom::screenFactor();
}

void ScoreView::zoomBySteps(double steps, bool usingMouse, const QPointF& p)
{
    // The precision is the number of steps that double the zoom: at 4, one step multiplies it by
    // about 1.19. The lower bound also keeps the division below from meeting zero.
    const int precision = std::clamp(
        preferences.getInt(usingMouse ? "ui/canvas/zoomPrecisionMouse" : "ui/canvas/zoomPrecisionKeyboard"), 1, 16);
    double level = _logicalZoom * std::pow(std::pow(2.0, 1.0 / precision), steps);
    // e is the distance from 100 % in steps. Close to a whole number it is snapped, so rounding
    // errors do not pile up and 200 % is met exactly.
    const double e = precision * std::log2(level);
    const double r = std::remainder(e, 1.0);
    if (std::fabs(r) < 0.0001) {
        level = std::pow(2.0, (e - r) / precision);
    }
    const int percent = int(100.0 * level);
    ZoomIndex index = ZoomIndex::ZOOM_FREE;
    for (int i = 0; i < int(ZoomIndex::ZOOM_FREE); ++i) {
        const int entry = zoomIndexPercent(ZoomIndex(i));
        // Only an exact match selects a fixed kind: 2.0 becomes ZOOM_200, while 1.19 stays free.
        // The fitted kinds have percentage 0 and are skipped.
        if (entry != 0 && entry == percent && 100.0 * level == entry) {
            index = ZoomIndex(i);
        }
    }
    setLogicalZoom(index, level, p);
}

}  // namespace Cv
