/*
 * Places the slash across a chord's stem and derives its bounding box. It reads the stem's
 * position and line, so the stem must be laid out before it.
 */
#include "stemslash.h"

#include "chord.h"
#include "stem.h"

namespace Cv {

StemSlash::StemSlash(Score* s)
    : Element(s)
{
}

Chord* StemSlash::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

void StemSlash::setLine(const QLineF& l)
{
    _line = l;
    const double w = spatium() * 0.08;
    // The line may run upwards, which gives a rectangle of negative height; normalized() turns it
    // round before the margin is added.
    setbbox(QRectF(_line.p1(), _line.p2()).normalized().adjusted(-w, -w, w, w));
}

void StemSlash::layout()
{
    Chord* c = chord();
    if (!c || !c->stem()) {
        return;
    }
    const Stem* stem = c->stem();
    const double sp = spatium() * c->mag();
    const QPointF end = stem->pos() + stem->line().p2();
    const double dir = c->up() ? 1.0 : -1.0;
    // across the stem, a little away from its end
    const QPointF mid(end.x(), end.y() + dir * sp * 1.0);
    // For an up stem ending at y -17.5 with sp 5, mid lies at -12.5 and the slash runs from -9.5
    // up to -15.5.
    setLine(QLineF(mid.x() - 0.6 * sp, mid.y() + dir * 0.6 * sp, mid.x() + 0.6 * sp, mid.y() - dir * 0.6 * sp));
}

}  // namespace Cv
