/*
 * Places and paints one slanted line at the hook end of a chord's stem. layout() takes the stem's
 * hook position, works out two end points and passes them to setLine(), which stores them with a
 * bounding box widened for the pen; draw() then paints the stored line.
 */
#include "stemslash.h"

#include <QPainter>

#include "chord.h"
#include "model/measure.h"
#include "note.h"
#include "model/score.h"
#include "stem.h"

namespace Cv {

namespace {

double stemSlashWidth(const Element* e)
{
    return e->score()->styleV(Sid::stemWidth).value<Spatium>().val() * e->spatium();
}

}  // namespace

StemSlash::StemSlash(Score* s)
    : Element(s)
{
}

Chord* StemSlash::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

double StemSlash::mag() const
{
    const Chord* c = chord();
    return c ? c->mag() : 1.0;
}

void StemSlash::setLine(const QLineF& l)
{
    _line = l;
    const double w = stemSlashWidth(this) * 0.5;
    setbbox(QRectF(_line.p1(), _line.p2()).normalized().adjusted(-w, -w, 2.0 * w, 2.0 * w));
}

void StemSlash::draw(QPainter* painter) const
{
    painter->setPen(QPen(curColor(), stemSlashWidth(this), Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(_line);
}

void StemSlash::layout()
{
    Chord* c = chord();
    if (!c || !c->stem() || !c->upNote()) {
        return;
    }
    const double sp = spatium();
    // With y growing downwards, positive l leads from an up stem's end back to the heads; the
    // negative value mirrors the slash for a down stem.
    const double l = c->up() ? sp : -sp;
    const QPointF p = c->stem()->hookPos();
    const double x = p.x() + 0.1 * sp;
    double y = p.y();
    const Measure* m = c->measure();
    // a beamed chord gets the short form, unless the measure hides its stems
    const bool shortForm = c->beam() && !(m && m->stemless(c->staffIdx()));
    double h2;
    if (shortForm) {
        // With l = 10 the centre moves 3 and the ends lie 8 either side.
        y += 0.3 * l;
        h2 = 0.8 * l;
    } else {
        y += 1.2 * l;
        h2 = 0.4 * l;
    }
    const double w = 0.7 * c->upNote()->bboxRightPos();
    setLine(QLineF(x + w, y - h2, x - w, y + h2));
}

}  // namespace Cv
