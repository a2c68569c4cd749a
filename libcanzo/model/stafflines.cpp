/*
 * Lays out and paints the horizontal lines of one staff across a measure. The layout entry points
 * all end in layoutLines(), which stores the line segments, pen width and bounding box; draw()
 * only replays them, so a layout must come first. The position methods look up the staff's place
 * in the system through the parent measure.
 */
#include "stafflines.h"

#include <QPainter>

#include "core/canzo.h"
#include "measure.h"
#include "page.h"
#include "score.h"
#include "staff.h"
#include "style/stafftype.h"
#include "system.h"

namespace Cv {

StaffLines::StaffLines(Score* s)
    : Element(s)
{
    setFlag(ElementFlag::NOT_SELECTABLE, true);
}

namespace {

const Measure* staffLinesMeasure(const Element* e)
{
    const Element* p = e->parent();
    return (p && p->type() == ElementType::MEASURE) ? static_cast<const Measure*>(p) : nullptr;
}

}  // namespace

// Leaves out this element's own pos(), because layoutLines() already adds it to the line
// coordinates.
QPointF StaffLines::pagePos() const
{
    const Measure* m = staffLinesMeasure(this);
    const System* sys = m ? m->system() : nullptr;
    const SysStaff* ss = sys ? sys->staff(staffIdx()) : nullptr;
    if (!ss) {
        return Element::pagePos();
    }
    return QPointF(m->x() + sys->x(), ss->y() + sys->y());
}

QPointF StaffLines::canvasPos() const
{
    QPointF p = pagePos();
    for (const Element* e = parent(); e; e = e->parent()) {
        if (e->type() == ElementType::PAGE) {
            return p + e->pos();
        }
    }
    return p;
}

double StaffLines::y1() const
{
    const Measure* m = staffLinesMeasure(this);
    const System* sys = m ? m->system() : nullptr;
    const SysStaff* ss = sys ? sys->staff(staffIdx()) : nullptr;
    return (ss ? ss->y() : 0.0) + ipos().y();
}

void StaffLines::draw(QPainter* painter) const
{
    // Flat caps end the strokes exactly at the segment ends, without overhang.
    painter->setPen(QPen(curColor(), _lineWidth, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& l : _lines) {
        painter->drawLine(l);
    }
}

void StaffLines::layout()
{
    const Element* m = parent();
    layoutForWidth(m ? m->width() : 0.0);
}

void StaffLines::layoutForWidth(double w)
{
    layoutLines(w, -1.0, false);
}

void StaffLines::layoutPartialWidth(double w, double wPartial, bool alignRight)
{
    layoutLines(w, wPartial * spatium(), alignRight);
}

// A negative partial means full width; otherwise it is a length in raster units. With w = 100 and
// partial = 20, lines run from 0 to 20, or from 80 to 100 when alignRight is set.
void StaffLines::layoutLines(double w, double partial, bool alignRight)
{
    const bool full = partial < 0.0;
    const double sp = spatium();
    double dist = sp;
    int n = 5;
    setPos(QPointF());
    if (const Staff* st = staff()) {
        const Fraction t = parent() ? parent()->tick() : Fraction(0, 1);
        setMag(st->mag(t));
        // Partial layouts leave the visible flag as it was.
        if (full) {
            setVisible(!st->invisible(t));
        }
        setColor(st->color());
        const StaffType* type = st->staffType(t);
        dist = sp * type->lineDistance().val();
        n = type->lines();
        setPos(QPointF(0.0, type->yoffset().val() * sp));
    } else {
        setColor(Canzo::defaultColor);
    }
    _lineWidth = score()->styleV(Sid::staffLineWidth).value<Spatium>().val() * sp;

    const double x1 = pos().x();
    const double x2 = x1 + w;
    double y = pos().y();
    QRectF box(x1, y - _lineWidth * 0.5, w, (n - 1) * dist + _lineWidth);
    // One line would give a box only as high as the pen, so it grows by a spatium each way.
    if (n == 1) {
        box.adjust(0.0, -sp, 0.0, sp);
    } else if (n == 0 && full) {
        box.adjust(0.0, -2.0 * dist, 0.0, 2.0 * dist);
    }
    setbbox(box);
    const double lx1 = full || !alignRight ? x1 : x2 - partial;
    const double lx2 = full || alignRight ? x2 : x1 + partial;
    _lines.clear();
    for (int i = 0; i < n; ++i) {
        _lines.emplace_back(lx1, y, lx2, y);
        y += dist;
    }
}

}  // namespace Cv
