// The score view's zoom.

#include <algorithm>
#include <cmath>

#include "appglobals.h"
#include "cantovia.h"
#include "preferences.h"
#include "scoreview.h"

namespace Cv {

void ScoreView::setLogicalZoom(ZoomIndex index, double logicalLevel, const QPointF& /*p*/)
{
    logicalZoomIndex = index;
    // Levels are factors, so the bounds mean 6.25 % and 40000 %.
    _logicalZoom = std::clamp(logicalLevel, 0.0625, 400.0);
    const double dpi = canzo ? canzo->physicalDotsPerInch() : 96.0;
    const double physical = _logicalZoom * dpi / DPI;
    // Only the scale changes; the translation is carried over from the current matrix.
    setMatrix(QTransform(physical, 0.0, 0.0, physical, matrix.dx(), matrix.dy()));
    update();
    if (canzo) {
        canzo->updateZoomBox(logicalZoomIndex, _logicalZoom);
    }
}

// Fixed entries give percent / 100, so 150 becomes 1.5, and the free entry gives freeLevel. The
// rest fit pages into the view: for a view of 1200 by 600 and a page of 800 by 1000 pixels, page
// width gives 1.5, whole page min(1.5, 0.6) = 0.6 and the default case min(0.75, 0.6) = 0.6.
double ScoreView::calculateLogicalZoomLevel(ZoomIndex index, double freeLevel) const
{
    const int percent = zoomIndexPercent(index);
    if (percent != 0) {
        return percent / 100.0;
    }
    double level = freeLevel;
    if (index != ZoomIndex::ZOOM_FREE) {
        // page pixels at 100 %
        const double dpi = canzo ? canzo->physicalDotsPerInch() : 96.0;
        const double pw = score() ? score()->loWidth() / DPI * dpi : 0.0;
        const double ph = score() ? score()->loHeight() / DPI * dpi : 0.0;
        level = 0.0;
        if (pw > 0.0 && ph > 0.0) {
            switch (index) {
            case ZoomIndex::ZOOM_PAGE_WIDTH:
                level = width() / pw;
                break;
            case ZoomIndex::ZOOM_WHOLE_PAGE:
                level = std::min(width() / pw, height() / ph);
                break;
            default:
                level = std::min(width() / (2.0 * pw), height() / ph);
                break;
            }
        }
    }
    // Without a page size the level is still 0, and a free level may be unusable too; the current
    // zoom is then kept.
    return std::isfinite(level) && level > 0.0 ? level : _logicalZoom;
}

void ScoreView::zoomBySteps(double steps, bool usingMouse, const QPointF& p)
{
    const int precision = std::clamp(
        preferences.getInt(usingMouse ? "ui/canvas/zoomPrecisionMouse" : "ui/canvas/zoomPrecisionKeyboard"), 1, 16);
    // The precision is the number of steps per doubling: at 4, two steps take 1.0 to about 1.414
    // and four take it to 2.0.
    double level = _logicalZoom * std::pow(2.0, steps / precision);
    const double log2 = std::log2(level);
    // Rounding errors next to a power of two are removed, since the loop below compares for exact
    // equality.
    if (std::fabs(log2 - std::round(log2)) < 1e-9) {
        level = std::pow(2.0, std::round(log2));
    }
    ZoomIndex index = ZoomIndex::ZOOM_FREE;
    for (int i = 0; i < int(ZoomIndex::ZOOM_FREE); ++i) {
        if (zoomIndexPercent(ZoomIndex(i)) != 0 && zoomIndexPercent(ZoomIndex(i)) / 100.0 == level) {
            index = ZoomIndex(i);
        }
    }
    setLogicalZoom(index, level, p);
}

}  // namespace Cv
