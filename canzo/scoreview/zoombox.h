#ifndef CV_ZOOMBOX_H
#define CV_ZOOMBOX_H

#include <QComboBox>

#include "zoomindex.h"

namespace Cv {

class ScoreView;

// A zoom kind and its logical level (1.0 is 100 %).
struct ZoomState {
    ZoomIndex index;
    qreal level;
};

// The editable zoom choice of the file-operations tool bar: one item per
// zoom table entry, the last one for a free zoom.
class ZoomBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZoomBox(QWidget* parent = nullptr);

    // Shows the zoom; emits zoomChanged when the level or the current view
    // changed.
    void setLogicalZoom(ZoomIndex index, qreal logicalLevel);
    // The default zoom of the preferences.
    static ZoomState getDefaultLogicalZoom();
    void resetToDefaultLogicalZoom();

signals:
    // qualified, so that queued connections find the registered type
    void zoomChanged(const Cv::ZoomIndex zoomIndex, const qreal logicalFreeZoomLevel);

private slots:
    void indexChanged(int index);
    // Applies a typed level when it is acceptable.
    void textChanged();

private:
    qreal _previousLogicalLevel = 0.0;
    ScoreView* _previousScoreView = nullptr;
};

}  // namespace Cv

#endif
