#ifndef CV_OFFSETSELECT_H
#define CV_OFFSETSELECT_H

#include <QPointF>
#include <QWidget>

#include "offsetselectform.h"

namespace Cv {

class InspectorScrollPreventer;

// An x/y offset editor with snap-to-grid buttons that show the
// application's raster actions; the inspector and the style editor use it.
class OffsetSelect : public QWidget, public OffsetSelectForm
{
    Q_OBJECT

public:
    explicit OffsetSelect(QWidget* parent = nullptr);

    QPointF offset() const;
    // Shows the offset without signalling.
    void setOffset(const QPointF& p);
    void blockOffset(bool val);
    void setSuffix(const QString& s);
    void showRaster(bool val);
    void installScrollPreventer(InspectorScrollPreventer* sp);

signals:
    void offsetChanged(const QPointF&);

private slots:
    void _offsetChanged();
};

}  // namespace Cv

#endif
