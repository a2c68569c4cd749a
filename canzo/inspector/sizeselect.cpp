/*
 * Edits a width and a height in two spin boxes and hands them out as one QSizeF in a QVariant. A
 * change in either box reaches _sizeChanged, which emits valueChanged with both numbers, while
 * setValue loads the boxes silently.
 */
#include "sizeselect.h"

#include <QDoubleSpinBox>
#include <QSizeF>

namespace Cv {

SizeSelect::SizeSelect(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    connect(xVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &SizeSelect::_sizeChanged);
    connect(yVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &SizeSelect::_sizeChanged);
}

QVariant SizeSelect::value() const
{
    return QVariant(QSizeF(xVal->value(), yVal->value()));
}

void SizeSelect::setValue(const QVariant& v)
{
    const QSizeF s = v.toSizeF();
    // The former block states are put back rather than cleared, so a block set through blockSize
    // survives a load.
    const bool bx = xVal->blockSignals(true);
    const bool by = yVal->blockSignals(true);
    xVal->setValue(s.width());
    yVal->setValue(s.height());
    xVal->blockSignals(bx);
    yVal->blockSignals(by);
}

void SizeSelect::blockSize(bool val)
{
    xVal->blockSignals(val);
    yVal->blockSignals(val);
}

void SizeSelect::setSuffix(const QString& s)
{
    xVal->setSuffix(s);
    yVal->setSuffix(s);
}

void SizeSelect::_sizeChanged()
{
    emit valueChanged(value());
}

}  // namespace Cv
