/*
 * Draws markers over the score and works out where they belong. For a loop marker, move finds the
 * measure at a tick, gets the surrounding chord-rest interval from findInterval, turns the tick
 * into an x with interpolate and stores the rectangle that paint and bbox read. The position
 * cursor is painted from the same rectangle, which setRect can also fill. The static helpers use
 * no cursor state, so other code can share the same geometry.
 */
#include "positioncursor.h"

#include <QPainter>
#include <QPen>

#include "core/canzo.h"
#include "edit/inputstate.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "scoreview.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"

namespace Cv {

void PositionCursor::setType(CursorType t)
{
    _type = t;
    // The position cursor keeps its present colour, which setColor determines.
    if (t != CursorType::POSITION) {
        _color = QColor(0x24, 0x56, 0xaa);
    }
}

void PositionCursor::paint(QPainter* p)
{
    if (!_visible || !_view->score()) {
        return;
    }
    const double x = _rect.x();
    const double y = _rect.y();
    const double h = _rect.height();
    const double d = 2.0 * _view->score()->spatium();
    if (_type == CursorType::POSITION) {
        p->fillRect(_rect, _color);
        const InputState& is = _view->score()->inputState();
        // A track number combines staff and voice: the quotient by VOICES is the staff, the
        // remainder the voice. A negative track has no staff and is skipped.
        if (is.noteEntryMode() && is.track() >= 0) {
            const Staff* staff = _view->score()->staff(is.track() / VOICES);
            // The staff type is the one at the start of the score, not at the cursor.
            const StaffType* st = staff ? staff->staffType(Fraction(0, 1)) : nullptr;
            if (st && st->group() == StaffGroup::TAB) {
                st->drawInputStringMarks(p, is.string(), is.track() % VOICES, _rect);
            }
        }
        return;
    }
    p->setPen(QPen(_color, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p->drawLine(QLineF(int(x), int(y), int(x), int(y + h)));
    p->setBrush(_color);
    QPolygonF flag;
    // The out flag points left and the in flag right. With spatium 5, d is 10; at x 100 and y 50
    // the tips are at (90, 55) and (109, 55).
    if (_type == CursorType::LOOP_OUT) {
        flag << QPointF(x, y) << QPointF(x, y + d) << QPointF(x - d, y + d / 2.0);
    } else {
        flag << QPointF(x - 1, y) << QPointF(x - 1, y + d) << QPointF(x - 1 + d, y + d / 2.0);
    }
    p->drawPolygon(flag);
    p->setBrush(Qt::NoBrush);
}

QRectF PositionCursor::bbox() const
{
    // Has to agree with the flag size in paint, or parts of a moved marker would stay on screen.
    const double d = _view->score() ? 2.0 * _view->score()->spatium() : 0.0;
    QRectF r;
    switch (_type) {
    case CursorType::LOOP_IN:
        r = QRectF(_rect.x(), _rect.y(), d, _rect.height());
        break;
    case CursorType::LOOP_OUT:
        r = QRectF(_rect.x() - d, _rect.y(), d, _rect.height());
        break;
    case CursorType::POSITION:
        r = _rect;
        break;
    }
    // The margin leaves room for the pen, which is 2 wide, and for the line's x being cut to an
    // integer.
    return r.adjusted(-2, -2, 2, 2);
}

// On false the outputs may hold the last interval tried, so they must not be used.
bool PositionCursor::findInterval(const Measure* m, const Fraction& t, bool endAtBarLine, bool skipInvisible,
                                  Fraction* t1, double* x1, Fraction* t2, double* x2)
{
    // Visibility is checked only for following segments; the measure's first one starts an
    // interval even when hidden.
    auto nextCR = [skipInvisible](const Segment* s) {
        Segment* n = s->next(SegmentType::ChordRest);
        while (skipInvisible && n && !n->visible()) {
            n = n->next(SegmentType::ChordRest);
        }
        return n;
    };
    for (const Segment* s = m->first(SegmentType::ChordRest); s; s = nextCR(s)) {
        *t1 = s->tick();
        *x1 = s->canvasPos().x();
        const Segment* ns = nextCR(s);
        if (ns) {
            *t2 = ns->tick();
            *x2 = ns->canvasPos().x();
        } else {
            *t2 = m->endTick();
            const Segment* bar = endAtBarLine ? m->findSegmentR(SegmentType::EndBarLine, m->ticks()) : nullptr;
            *x2 = bar ? bar->canvasPos().x() : m->canvasPos().x() + m->width();
        }
        // The end is excluded, so a tick on a boundary belongs to the next interval, and the
        // measure's end tick is in none.
        if (*t1 <= t && t < *t2) {
            return true;
        }
    }
    return false;
}

double PositionCursor::interpolate(const Fraction& t, const Fraction& t1, double x1, const Fraction& t2, double x2)
{
    // The start is cut to a whole number and the distance is taken from there, so x2 is still
    // reached at t2. From 100.7 to 140, a quarter of the way gives 100 + 40 * 0.25 = 110.
    const double start = int(x1);
    const int span = (t2 - t1).ticks();
    // An interval without length would divide by zero.
    if (span == 0) {
        return start;
    }
    return start + (x2 - start) * double((t - t1).ticks()) / double(span);
}

double PositionCursor::lastStaffBottom(const Score* score, const System* system, bool staffBottoms)
{
    double bottom = 0.0;
    for (int i = 0; i < score->nstaves(); ++i) {
        const SysStaff* ss = system->staff(i);
        if (!ss || !ss->show() || !score->staff(i)->show()) {
            continue;
        }
        // Overwritten by each shown staff, so the last in staff order counts, even if an earlier
        // one reaches lower.
        bottom = (staffBottoms ? ss->y() : ss->bbox().y()) + ss->bbox().height();
    }
    return bottom;
}

double PositionCursor::noteHeadWidth(const Score* score)
{
    const double sp = score->spatium();
    return score->scoreFont()->bbox(SymId::noteheadBlack, sp / 25.0).width();
}

void PositionCursor::move(const Fraction& tick)
{
    const Score* score = _view->score();
    if (!score) {
        return;
    }
    // Taken before anything changes, so the repaint at the end covers both the old and the new
    // place.
    const QRectF before = bbox();
    Fraction t = tick;
    if (_type == CursorType::LOOP_OUT && tick.numerator() > 0) {
        // As intervals exclude their end, a tick on a bar line would fall into the next measure;
        // this small step back keeps it in the one before. Tick 0 is left alone because nothing
        // precedes it.
        t -= Fraction(1, 4 * Canzo::division);
    }
    const Measure* m = score->tick2measureMM(t);
    if (!m) {
        return;
    }
    Fraction t1;
    Fraction t2;
    double x1 = 0.0;
    double x2 = 0.0;
    // This and the other early returns leave the marker where it was, with no repaint.
    if (!findInterval(m, t, false, false, &t1, &x1, &t2, &x2)) {
        return;
    }
    double x = interpolate(t, t1, x1, t2, x2);
    const System* system = m->system();
    const Page* page = system ? system->page() : nullptr;
    if (!page) {
        return;
    }
    const double y = system->staffYpage(0) + page->pos().y();
    const double sp = score->spatium();
    const double w = (2.0 * sp + noteHeadWidth(score)) / 3.0;
    // With spatium 5 and a head 5 wide, w is 5: an in marker moves by -5 + 3.33, about -1.67, an
    // out marker by -2.5.
    x += _type == CursorType::LOOP_IN ? -sp + w / 1.5 : -sp / 2.0;
    // The tick asked for is kept, not the one stepped back for an end marker.
    _tick = tick;
    // Starts 3 spatiums above y and ends 3 below the last staff's bottom, since 6 are added to the
    // height.
    _rect = QRectF(x, y - 3.0 * sp, w, 6.0 * sp + lastStaffBottom(score, system, true));
    _view->repaintCursorRect(before | bbox());
}

}  // namespace Cv
