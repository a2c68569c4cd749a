// The main window's zoom operations: every change of a view's zoom passes
// through zoomAndSavePrevious, which remembers the view's previous zoom and
// keeps the selection or the note input position in view.

#include <algorithm>

#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chordrest.h"
#include "edit/inputstate.h"
#include "model/page.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "zoombox.h"
#include "windowmenus.h"

namespace Cv {

// Scrolls the note input position, else the selected element or the
// range's start, into the view.
static void keepWorkInView(ScoreView* view, Score* score)
{
    if (!view || !score) {
        return;
    }
    const Element* work = view->noteEntryMode() ? score->inputState().cr() : nullptr;
    const Selection& sel = score->selection();
    if (!work) {
        work = sel.isSingle() ? sel.element() : sel.isRange() ? sel.firstChordRest() : nullptr;
    }
    if (work) {
        view->adjustCanvasPosition(work, false);
    }
}

// A zoom that fits whole pages shows them whole: the page at the view's
// top-left corner (with the next one for two pages) moves fully into view.
static void showFittedPages(ScoreView* view, Score* score, ZoomIndex index)
{
    if (!view || !score || score->pages().isEmpty()
        || (index != ZoomIndex::ZOOM_WHOLE_PAGE && index != ZoomIndex::ZOOM_TWO_PAGES)) {
        return;
    }
    const QList<Page*>& pages = score->pages();
    const QPointF corner = view->toLogical(QPointF(0.0, 0.0));
    int i = 0;
    for (int k = 0; k < pages.size(); ++k) {
        const QRectF r = pages[k]->bbox().translated(pages[k]->pos());
        if ((Canzo::_verticalOrientation ? r.bottom() : r.right()) > (Canzo::_verticalOrientation ? corner.y()
                                                                                                 : corner.x())) {
            i = k;
            break;
        }
    }
    QRectF shown = pages[i]->bbox().translated(pages[i]->pos());
    if (index == ZoomIndex::ZOOM_TWO_PAGES && i + 1 < pages.size()) {
        shown = shown.united(pages[i + 1]->bbox().translated(pages[i + 1]->pos()));
    }
    const double mag = view->physicalZoomLevel();
    const double x = std::max(0.0, (view->width() - shown.width() * mag) / 2.0) - shown.x() * mag;
    const double y = std::max(0.0, (view->height() - shown.height() * mag) / 2.0) - shown.y() * mag;
    view->setOffset(x, y);
}

void Cantovia::zoomAndSavePrevious(const std::function<void()>& zoom)
{
    if (!_cv) {
        return;
    }
    const ZoomIndex oldIndex = _cv->zoomIndex();
    const double oldLevel = _cv->logicalZoomLevel();
    zoom();
    if (_cv->zoomIndex() != oldIndex || _cv->logicalZoomLevel() != oldLevel) {
        _cv->setPreviousZoom(oldIndex, oldLevel);
        keepWorkInView(_cv, cs);
    }
}

void Cantovia::setZoom(const ZoomIndex index, const qreal logicalFreeZoomLevel)
{
    zoomAndSavePrevious([this, index, logicalFreeZoomLevel]() {
        _cv->setLogicalZoom(index, _cv->calculateLogicalZoomLevel(index, logicalFreeZoomLevel), QPointF());
        showFittedPages(_cv, cs, index);
    });
}

void Cantovia::zoomBoxChanged(const ZoomIndex index, const qreal logicalFreeZoomLevel)
{
    setZoom(index, logicalFreeZoomLevel);
}

void Cantovia::setZoomWithToggle(const ZoomIndex index)
{
    if (!_cv) {
        return;
    }
    if (_cv->zoomIndex() == index) {
        setZoom(_cv->previousZoomIndex(), _cv->previousLogicalZoomLevel());
    } else {
        setZoom(index, 0.0);
    }
}

void Cantovia::zoomBySteps(const qreal numSteps)
{
    zoomAndSavePrevious([this, numSteps]() { _cv->zoomBySteps(numSteps, false, QPointF()); });
}

void Cantovia::updateZoomBox(const ZoomIndex index, const qreal logicalLevel)
{
    if (!_menus->zoomBox) {
        return;
    }
    const bool blocked = _menus->zoomBox->blockSignals(true);
    _menus->zoomBox->setLogicalZoom(index, logicalLevel);
    _menus->zoomBox->blockSignals(blocked);
}

}  // namespace Cv
