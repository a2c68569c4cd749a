#ifndef CV_ZOOMBOX_H
#define CV_ZOOMBOX_H

#include <QComboBox>

#include "zoomindex.h"

namespace Cv {

// The editable zoom choice of the file-operations tool bar: one item per
// zoom table entry, the last one for a free zoom.
class ZoomBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZoomBox(QWidget* parent = nullptr);

signals:
    void zoomChanged(const ZoomIndex zoomIndex, const qreal logicalFreeZoomLevel);
};

}  // namespace Cv

#endif
