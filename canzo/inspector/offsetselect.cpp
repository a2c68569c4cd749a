/*
 * Edits an offset in two spin boxes and reports it as one point. A change in either box runs
 * _offsetChanged, which reads both boxes and emits offsetChanged, while setOffset writes them with
 * signals blocked so that showing a value is not taken for an edit. The two raster buttons show
 * actions fetched by name and stay hidden until showRaster(true).
 */
#include "offsetselect.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QToolButton>

#include <utility>

#include "inspectorscrollpreventer.h"
#include "shortcut.h"

namespace Cv {

OffsetSelect::OffsetSelect(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    showRaster(false);

    QAction* h = getAction("hraster");
    QAction* v = getAction("vraster");
    QAction* config = getAction("config-raster");
    for (auto bv : { std::make_pair(hRaster, h), std::make_pair(vRaster, v) }) {
        QToolButton* b = bv.first;
        QAction* a = bv.second;
        // Without its action the button stays as the form made it, and the other one is still set
        // up.
        if (!a) {
            continue;
        }
        a->setCheckable(true);
        b->setDefaultAction(a);
        b->setContextMenuPolicy(Qt::ActionsContextMenu);
        // the context menu: the button's own action, then the raster set-up
        if (config) {
            b->addAction(config);
        }
    }
    connect(xVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &OffsetSelect::_offsetChanged);
    connect(yVal, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &OffsetSelect::_offsetChanged);
}

QPointF OffsetSelect::offset() const
{
    return QPointF(xVal->value(), yVal->value());
}

void OffsetSelect::setOffset(const QPointF& p)
{
    // blockSignals returns the former state, and putting that back keeps an outer
    // blockOffset(true) in force after this call.
    const bool bx = xVal->blockSignals(true);
    const bool by = yVal->blockSignals(true);
    xVal->setValue(p.x());
    yVal->setValue(p.y());
    xVal->blockSignals(bx);
    yVal->blockSignals(by);
}

// The block is a flag and not a count: one call with false lifts it, however many calls with true
// came before.
void OffsetSelect::blockOffset(bool val)
{
    xVal->blockSignals(val);
    yVal->blockSignals(val);
}

void OffsetSelect::setSuffix(const QString& s)
{
    xVal->setSuffix(s);
    yVal->setSuffix(s);
}

void OffsetSelect::showRaster(bool val)
{
    hRaster->setVisible(val);
    vRaster->setVisible(val);
}

void OffsetSelect::installScrollPreventer(InspectorScrollPreventer* sp)
{
    xVal->installEventFilter(sp);
    yVal->installEventFilter(sp);
}

void OffsetSelect::_offsetChanged()
{
    emit offsetChanged(offset());
}

}  // namespace Cv
