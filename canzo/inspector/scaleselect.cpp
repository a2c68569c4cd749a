/*
 * Edits a scale in two spin boxes; a change in either one emits scaleChanged with both values, so
 * a listener gets the full size each time.
 */
#include "scaleselect.h"

#include <QDoubleSpinBox>

namespace Cv {

ScaleSelect::ScaleSelect(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    connect(xVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &ScaleSelect::xScaleChanged);
    connect(yVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &ScaleSelect::yScaleChanged);
}

QSizeF ScaleSelect::scale() const
{
    return QSizeF(xVal->value(), yVal->value());
}

void ScaleSelect::setScale(const QSizeF& s)
{
    // The former block states are put back afterwards, so a setScale inside a blockScale(true)
    // does not end that block.
    const bool bx = xVal->blockSignals(true);
    const bool by = yVal->blockSignals(true);
    xVal->setValue(s.width());
    yVal->setValue(s.height());
    xVal->blockSignals(bx);
    yVal->blockSignals(by);
}

void ScaleSelect::blockScale(bool val)
{
    xVal->blockSignals(val);
    yVal->blockSignals(val);
}

void ScaleSelect::xScaleChanged()
{
    emit scaleChanged(scale());
}

void ScaleSelect::yScaleChanged()
{
    emit scaleChanged(scale());
}

}  // namespace Cv
