#ifndef CV_SCALESELECT_H
#define CV_SCALESELECT_H

#include <QSizeF>
#include <QWidget>

#include "scaleselectform.h"

namespace Cv {

// An x/y scale editor.
class ScaleSelect : public QWidget, public ScaleSelectForm
{
    Q_OBJECT

public:
    explicit ScaleSelect(QWidget* parent = nullptr);

    QSizeF scale() const;
    // Shows the scale without signalling.
    void setScale(const QSizeF& s);
    void blockScale(bool val);

signals:
    void scaleChanged(const QSizeF&);

public slots:
    void xScaleChanged();
    void yScaleChanged();
};

}  // namespace Cv

#endif
