/*
 * Converts between engine values and what QML sees: lengths are scaled to spatium units, single
 * offset coordinates are merged into a whole point, and QVariants become typed values.
 */
#include "plugin/api/element.h"

#include "plugin/api/staff.h"
#include "plugin/api/wrap.h"

#include "libcanzo/model/staff.h"

namespace Cv {
namespace PluginAPI {

Staff* Element::staff() const
{
    return wrap<Staff>(element()->staff(), Ownership::SCORE_OWNED);
}

// Writing one coordinate keeps the other: one change of the whole offset.
void Element::setOffsetX(qreal x)
{
    // With an engine offset of (10, 15) and a spatium of 5, setOffsetX(4) reads y as 3 and writes
    // (4, 3).
    const qreal y = element()->offset().y() / spatium();
    set(Pid::OFFSET, QPointF(x, y));
}

void Element::setOffsetY(qreal y)
{
    const qreal x = element()->offset().x() / spatium();
    set(Pid::OFFSET, QPointF(x, y));
}

QRectF Element::bbox() const
{
    const QRectF r = element()->bbox();
    const qreal sp = spatium();
    // Position and size are both scaled: at spatium 5 a width of 20 reads as 4.
    return QRectF(r.x() / sp, r.y() / sp, r.width() / sp, r.height() / sp);
}

QColor Element::color() const
{
    const QVariant v = get(Pid::COLOR);
    // A value that cannot become a colour gives an invalid QColor.
    return v.canConvert<QColor>() ? v.value<QColor>() : QColor();
}

QPointF Element::offset() const
{
    const QVariant v = get(Pid::OFFSET);
    return v.canConvert<QPointF>() ? v.toPointF() : QPointF();
}

Element* Element::clone() const
{
    return wrap(element()->clone(), Ownership::PLUGIN_OWNED);
}

}  // namespace PluginAPI
}  // namespace Cv
