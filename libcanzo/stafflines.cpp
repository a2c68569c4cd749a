/*
 * Computes and paints the horizontal lines of a staff within a measure. Both layout methods first
 * call setupFromStaff, which takes position, colour, line count and spacing from the staff type at
 * the measure's tick, then build the bounding box and fill _lines. Draw only paints what the last
 * layout left in _lines and _lineWidth, so a layout has to come first.
 */
#include "stafflines.h"

#include <QPainter>

#include "canzo.h"
#include "measure.h"
#include "page.h"
#include "score.h"
#include "staff.h"
#include "stafftype.h"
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

// Adds the measure's and system's x, and the staff's and system's y. The element's own pos() is
// left out because the lines in _lines already start from it. Without a measure, system or staff
// entry the general element position is used.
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

// Leaves pos() holding just the staff type's vertical offset, which both layouts use as the first
// line's position. A spatium of 5 and a line distance of 1.5 give dist 7.5.
void StaffLines::setupFromStaff(double& dist, int& n, bool updateVisibility)
{
    const double sp = spatium();
    dist = sp;
    setPos(QPointF());
    const Staff* st = staff();
    if (st) {
        const Fraction t = parent() ? parent()->tick() : Fraction(0, 1);
        setMag(st->mag(t));
        if (updateVisibility) {
            setVisible(!st->invisible(t));
        }
        setColor(st->color());
        const StaffType* type = st->staffType(t);
        dist = sp * type->lineDistance().val();
        n = type->lines();
        setPos(QPointF(0.0, type->yoffset().val() * sp));
    } else {
        n = 5;
        setColor(Canzo::defaultColor);
    }
    _lineWidth = score()->styleV(Sid::staffLineWidth).value<Spatium>().val() * sp;
}

void StaffLines::layoutForWidth(double w)
{
    double dist = 0.0;
    int n = 0;
    setupFromStaff(dist, n, true);
    const double x1 = pos().x();
    const double x2 = x1 + w;
    double y = pos().y();
    QRectF box(x1, y - _lineWidth * 0.5, w, (n - 1) * dist + _lineWidth);
    // A single line would give a box only as high as the line is thick, so it gets a spatium on
    // either side.
    if (n == 1) {
        box.adjust(0.0, -spatium(), 0.0, spatium());
    } else if (n == 0) {
        box.adjust(0.0, -2.0 * dist, 0.0, 2.0 * dist);
    }
    setbbox(box);
    _lines.clear();
    for (int i = 0; i < n; ++i) {
        _lines.emplace_back(x1, y, x2, y);
        y += dist;
    }
}

void StaffLines::layoutPartialWidth(double w, double wPartial, bool alignRight)
{
    double dist = 0.0;
    int n = 0;
    setupFromStaff(dist, n, false);
    const double pw = wPartial * spatium();
    const double x1 = pos().x();
    const double x2 = x1 + w;
    double y = pos().y();
    QRectF box(x1, y - _lineWidth * 0.5, w, (n - 1) * dist + _lineWidth);
    if (n == 1) {
        box.adjust(0.0, -spatium(), 0.0, spatium());
    }
    setbbox(box);
    _lines.clear();
    for (int i = 0; i < n; ++i) {
        if (alignRight) {
            _lines.emplace_back(x2 - pw, y, x2, y);
        } else {
            _lines.emplace_back(x1, y, x1 + pw, y);
        }
        y += dist;
    }
}

}  // namespace Cv
