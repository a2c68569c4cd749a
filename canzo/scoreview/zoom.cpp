// The main window's zoom operations: every change of a view's zoom passes
// through zoomAndSavePrevious, which remembers the view's previous zoom.

#include "cantovia.h"
#include "scoreview.h"
#include "zoombox.h"

namespace Cv {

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
    }
}

void Cantovia::setZoom(const ZoomIndex index, const qreal logicalFreeZoomLevel)
{
    zoomAndSavePrevious([this, index, logicalFreeZoomLevel]() {
        _cv->setLogicalZoom(index, _cv->calculateLogicalZoomLevel(index, logicalFreeZoomLevel), QPointF());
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
    if (!_zoomBox) {
        return;
    }
    const bool blocked = _zoomBox->blockSignals(true);
    _zoomBox->setLogicalZoom(index, logicalLevel);
    _zoomBox->blockSignals(blocked);
}

}  // namespace Cv
