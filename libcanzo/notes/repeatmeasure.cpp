#include "repeatmeasure.h"

#include <QBrush>
#include <QPainter>

#include "model/measure.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {

RepeatMeasure::RepeatMeasure(Score* s)
    : Rest(s)
{
}

Fraction RepeatMeasure::ticks() const
{
    const Measure* m = measure();
    if (!m) {
        return Fraction(0, 1);
    }
    const Staff* st = staff();
    return st ? m->stretchedLen(st) : m->ticks();
}

void RepeatMeasure::layout()
{
    for (Element* e : el()) {
        e->layout();
    }
    const double sp = spatium();
    double y0 = sp;
    double w = 2.4 * sp;
    double h = 2.0 * sp;
    double s = 0.5 * sp;
    double r = 0.2 * sp;
    double base = sp;
    if (const Staff* st = staff()) {
        const double ld = st->lineDistance(tick()) * sp;
        y0 = ld;
        w = 2.4 * ld;
        h = 2.0 * ld;
        s = 0.5 * ld;
        r = 0.2 * ld;
        base = (st->height() - h) * 0.5;
    }
    setPos(0.0, base - y0);

    // a slash rising to the right, a dot above left and one below right of it
    _path = QPainterPath();
    _path.moveTo(w - s, y0);
    _path.lineTo(w, y0);
    _path.lineTo(s, y0 + h);
    _path.lineTo(0.0, y0 + h);
    _path.closeSubpath();
    _path.addEllipse(QRectF(w * 0.25 - r, y0 + h * 0.25 - r, r * 2.0, r * 2.0));
    _path.addEllipse(QRectF(w * 0.75 - r, y0 + h * 0.75 - r, r * 2.0, r * 2.0));
    setbbox(_path.boundingRect());
}

void RepeatMeasure::draw(QPainter* painter) const
{
    painter->setBrush(QBrush(curColor()));
    painter->setPen(Qt::NoPen);
    painter->drawPath(_path);
}

QString RepeatMeasure::accessibleInfo() const
{
    return Element::accessibleInfo();
}

}  // namespace Cv
