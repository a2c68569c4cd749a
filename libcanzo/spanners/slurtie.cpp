/*
 * Keeps the user's reshaping of a slur or tie and turns it into a drawable band. A segment holds
 * six grips, each a computed place plus a user offset; four of the offsets are properties, while
 * drags of the shoulder and middle grips are passed on to other values. A drag changes offsets and
 * calls computeBezier, and buildCurve refills path, shape and grip places together from the chosen
 * arch, so that drawBand can paint the path. Line type and direction live on the SlurTie, and its
 * segments forward those two properties to it.
 */
#include "slurtie.h"

#include <QPainter>
#include <QtMath>

#include "core/cantoviaview.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/elementeditdata.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/score.h"
#include "model/staff.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The grip offsets in the order of their properties "o1" to "o4".
constexpr Pid slurTieOffsetPids[] = { Pid::O1, Pid::O2, Pid::O3, Pid::O4 };

// Four of the six grips have a property; SHOULDER and DRAG have none. NO_GRIP is no valid index
// for ups(), so callers pass O1 to O4 only.
Grip slurTieGripOf(Pid id)
{
    switch (id) {
    case Pid::O1: return Grip::START;
    case Pid::O2: return Grip::CONTROL1;
    case Pid::O3: return Grip::CONTROL2;
    case Pid::O4: return Grip::END;
    default:      return NO_GRIP;
    }
}

// Weights the four points by the cubic Bernstein polynomials, so t = 0 gives p0 and t = 1 gives
// p3. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: with y values 0, -8, -8, 0 the result is
// -6.
QPointF slurTieBezierPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

//---------------------------------------------------------
//   SlurTieSegment
//---------------------------------------------------------

SlurTieSegment::SlurTieSegment(Score* s)
    : SpannerSegment(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

SlurTieSegment::SlurTieSegment(const SlurTieSegment& s)
    : SpannerSegment(s), _path(s._path)
{
    // The computed places stay at zero here, so the copy needs a computeBezier before its grips
    // can be shown or dragged.
    for (int i = 0; i < GRIPS; ++i) {
        _ups[i].off = s._ups[i].off;
    }
}

// The cast is unchecked: a segment of this class must belong to a SlurTie. The result is null
// until the segment has been added to one, and the line type and direction properties need it to
// be set.
SlurTie* SlurTieSegment::slurTie() const
{
    return static_cast<SlurTie*>(spanner());
}

bool SlurTieSegment::isEdited() const
{
    for (const UP& u : _ups) {
        if (!u.off.isNull()) {
            return true;
        }
    }
    return false;
}

void SlurTieSegment::writeSlur(XmlWriter& xml, int no) const
{
    // A segment that matches a fresh one leaves no tag, so the written numbers may have gaps. With
    // segments 0 and 1 untouched and 2 edited, only no="2" appears, and SlurTie::readProperties
    // fills the gap.
    if (visible() && autoplace() && color() == Canzo::defaultColor && offset().isNull() && !isEdited()) {
        return;
    }
    xml.stag(QString("%1 no=\"%2\"").arg(name()).arg(no));
    const double sp = score()->spatium();
    for (Pid id : slurTieOffsetPids) {
        // Offsets are stored in units of the spatium, so the shape survives a change of staff
        // size. An offset of (5, 10) at a spatium of 5 is written as (1, 2), and read multiplies
        // it back.
        const QPointF o = ups(slurTieGripOf(id)).off;
        if (!o.isNull()) {
            xml.tag(propertyName(id), o / sp);
        }
    }
    Element::writeProperties(xml);
    xml.etag();
}

void SlurTieSegment::read(XmlReader& e)
{
    const double sp = score()->spatium();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        bool known = false;
        // Tries the four offset tags first; anything else goes to Element, and a tag neither side
        // knows is reported and skipped.
        for (Pid id : slurTieOffsetPids) {
            if (tag == propertyName(id)) {
                ups(slurTieGripOf(id)).off = e.readPoint() * sp;
                known = true;
                break;
            }
        }
        if (!known && !Element::readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant SlurTieSegment::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LINE_TYPE:
    case Pid::SLUR_DIRECTION:
        return slurTie()->getProperty(id);
    case Pid::O1:
    case Pid::O2:
    case Pid::O3:
    case Pid::O4:
        return ups(slurTieGripOf(id)).off;
    default:
        return SpannerSegment::getProperty(id);
    }
}

bool SlurTieSegment::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LINE_TYPE:
    case Pid::SLUR_DIRECTION:
        return slurTie()->setProperty(id, v);
    case Pid::O1:
    case Pid::O2:
    case Pid::O3:
    case Pid::O4:
        // Stores the value without undo; undoChangeProperty is the way in for user edits. The
        // layout request is needed because the path and shape still show the old offset.
        ups(slurTieGripOf(id)).off = v.toPointF();
        triggerLayoutAll();
        return true;
    default:
        return SpannerSegment::setProperty(id, v);
    }
}

QVariant SlurTieSegment::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LINE_TYPE:
    case Pid::SLUR_DIRECTION:
        return slurTie()->propertyDefault(id);
    case Pid::O1:
    case Pid::O2:
    case Pid::O3:
    case Pid::O4:
        return QPointF();
    default:
        return SpannerSegment::propertyDefault(id);
    }
}

// Resets in both directions of ownership: first this segment and its four offsets, then the slur
// or tie itself, so line type and direction return to their defaults too. SlurTie::reset does not
// come back to the segments.
void SlurTieSegment::reset()
{
    Element::reset();
    for (Pid id : slurTieOffsetPids) {
        undoResetProperty(id);
    }
    if (spanner()) {
        spanner()->reset();
    }
}

void SlurTieSegment::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // Has to be tested before the base call, while autoplace() still gives the old state.
    // Switching it off, or on when it is on already, pushes nothing.
    if (id == Pid::AUTOPLACE && v.toBool() && !autoplace()) {
        // switching autoplacement back on keeps the offsets undoable
        for (Pid o : slurTieOffsetPids) {
            undoPushProperty(o);
        }
    }
    SpannerSegment::undoChangeProperty(id, v, ps);
}

void SlurTieSegment::move(const QPointF& s)
{
    Element::move(s);
    for (UP& u : _ups) {
        u.p += s;
    }
}

void SlurTieSegment::spatiumChanged(double oldValue, double newValue)
{
    Element::spatiumChanged(oldValue, newValue);
    // Offsets are absolute lengths and must grow with the staff: from spatium 5 to 10, (2, -3)
    // becomes (4, -6). The old value must not be zero. The computed places are left alone, since
    // buildCurve sets them anew.
    const double f = newValue / oldValue;
    for (UP& u : _ups) {
        u.off *= f;
    }
}

QVector<QPointF> SlurTieSegment::gripsPositions() const
{
    const QPointF p = pagePos();
    QVector<QPointF> r;
    // The list is in the order of the Grip values, which gripAnchorLines relies on when it indexes
    // it by grip.
    for (int i = 0; i < gripsCount(); ++i) {
        r.append(_ups[i].p + _ups[i].off + p);
    }
    return r;
}

QVector<QLineF> SlurTieSegment::gripAnchorLines(Grip grip) const
{
    QVector<QLineF> result;
    if (!system() || (grip != Grip::START && grip != Grip::END)) {
        return result;
    }
    const QPointF sp = system()->pagePos();
    const QPointF ppos = pagePos();
    QPointF anchor;
    if (grip == Grip::START) {
        // At a real end the anchor is the computed place without the user's move, so the line
        // shows that move: an offset of (3, -4) gives a line of length 5. Where the curve goes on
        // in another system, the system's top left or top right corner serves instead.
        anchor = isSingleBeginType() ? ups(Grip::START).p + ppos : sp;
    } else {
        anchor = isSingleEndType() ? ups(Grip::END).p + ppos
                                   : sp + QPointF(system()->bbox().right(), system()->bbox().top());
    }
    const QPointF gripPos = gripsPositions()[grip];
    // Both points are relative to the page so far; adding the page's position gives canvas
    // coordinates. Without a page nothing is added.
    const QPointF pagePos = system()->page() ? system()->page()->pos() : QPointF();
    result.append(QLineF(anchor + pagePos, gripPos + pagePos));
    return result;
}

void SlurTieSegment::startEditDrag(EditData& ed)
{
    Element::startEditDrag(ed);
    ElementEditData* eed = ed.getData(this);
    if (!eed) {
        qCritical("ASSERT FAILED! %s:%d", __FILE__, __LINE__);
        return;
    }
    // Records the four offsets before the first movement, so that the whole drag can be undone as
    // one change of each property. This needs edit data for this segment in ed.
    for (Pid id : slurTieOffsetPids) {
        eed->pushProperty(id);
    }
}

bool SlurTieSegment::isRealEnd(Grip g) const
{
    return (g == Grip::START && isSingleBeginType()) || (g == Grip::END && isSingleEndType());
}

void SlurTieSegment::editDrag(EditData& ed)
{
    const Grip g = ed.curGrip;
    // The movement is first booked on the dragged grip, whichever it is; the shoulder and middle
    // branches below take it back, because those two grips are derived from the rest of the curve.
    ups(g).off += ed.evtDelta;

    if (g == Grip::SHOULDER) {
        ups(g).off = QPointF();
        // The movement becomes p6, which buildCurve adds to both control points.
        computeBezier(ed.evtDelta);
        return;
    }
    if (g == Grip::DRAG) {
        ups(g).off = QPointF();
        // Dragging the middle moves the whole segment and leaves the shape as it is.
        setOffset(offset() + ed.evtDelta);
        computeBezier();
        return;
    }
    // Only a real end can be attached to another note; at a system break, or with no view, the
    // grip just changes its offset. Holding exactly Shift and Control also turns attaching off.
    if (isRealEnd(g) && ed.view) {
        SlurTie* st = slurTie();
        Element* e = ed.view->elementNear(ed.pos);
        Note* note = e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
        const bool shiftControl = ed.modifiers == (Qt::ShiftModifier | Qt::ControlModifier);
        bool accepted = false;
        if (note && !shiftControl) {
            const Fraction t = note->chord()->tick();
            // Keeps the length positive. For a slur from tick 0 to 1/2, the end grip takes a note
            // at 1/4 but not one at 0, and the start grip takes one at 1/4 but not one at 1/2.
            accepted = (g == Grip::END && t > st->tick()) || (g == Grip::START && t < st->tick2());
        }
        if (accepted) {
            ed.view->setDropTarget(note);
            Chord* c = note->chord();
            const Element* current = g == Grip::END ? st->endElement() : st->startElement();
            // The note is highlighted even if it is in another part or already the anchor, but the
            // anchor changes only to a different chord of the same part.
            if (note->part() == st->part() && c != current) {
                changeAnchor(ed, c);
            }
        } else {
            ed.view->setDropTarget(nullptr);
        }
    }
    computeBezier();
}

void SlurTieSegment::endEditDrag(EditData& ed)
{
    Element::endEditDrag(ed);
    // During the drag just this curve was rebuilt; now the range of the whole slur or tie is laid
    // out.
    triggerLayout();
}

void SlurTieSegment::drawEditMode(QPainter* p, EditData& ed)
{
    // The outline below reads all six grip rectangles, so it must not run before they have been
    // filled in.
    if (ed.grip.size() < GRIPS) {
        return;
    }
    QPolygonF polygon;
    for (Grip g : { Grip::START, Grip::CONTROL1, Grip::SHOULDER, Grip::CONTROL2, Grip::END, Grip::DRAG, Grip::START }) {
        polygon << ed.grip[g].center();
    }
    QPen pen(Canzo::frameMarginColor, 0.0);
    // A cosmetic pen keeps its width on screen at any zoom.
    pen.setCosmetic(true);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(polygon);

    QPen gripPen(Canzo::defaultColor, 0.0);
    gripPen.setCosmetic(true);
    p->setPen(gripPen);
    for (int i = 0; i < ed.grips && i < ed.grip.size(); ++i) {
        p->setBrush(Grip(i) == ed.curGrip ? QBrush(Canzo::frameMarginColor) : QBrush(Qt::NoBrush));
        p->drawRect(ed.grip[i]);
    }
}

void SlurTieSegment::buildCurve(const QTransform& rot, const QTransform& toSeg, double len, const QPointF& c1,
                                const QPointF& c2, const QPointF& p6, const QPointF& p6r, double t, int steps)
{
    // Taken before the offsets below are changed: p6r already carries the shoulder move, and
    // computing these afterwards would count it twice.
    const QPointF o1 = p6r + rot.map(ups(Grip::CONTROL1).off);
    const QPointF o2 = p6r + rot.map(ups(Grip::CONTROL2).off);
    if (!p6.isNull()) {
        // a shoulder drag becomes a move of both control points
        ups(Grip::CONTROL1).off += p6;
        ups(Grip::CONTROL2).off += p6;
    }
    const QPointF q1 = c1 + o1;
    const QPointF q2 = c2 + o2;
    const QPointF shoulder = (q1 + q2) * 0.5 - p6r;
    const QPointF end(len, 0.0);

    QPainterPath path;
    path.moveTo(QPointF());
    // The two curves are shifted by t against each other's side at the control points only, so the
    // band is pointed at its ends. In the middle it is 1.5 t thick: with t = 4 that makes 6. Other
    // line types stay an open single curve.
    path.cubicTo(q1 - QPointF(0.0, t), q2 - QPointF(0.0, t), end);
    if (slurTie()->lineType() == 0) {
        path.cubicTo(q2 + QPointF(0.0, t), q1 + QPointF(0.0, t), QPointF());
    }
    _path = toSeg.map(path);

    ups(Grip::CONTROL1).p = toSeg.map(c1);
    ups(Grip::CONTROL2).p = toSeg.map(c2);
    // len already includes the user's move of the end, so the offset is taken off again; place
    // plus offset must give the drawn end. The START place is not set here and must be ready
    // beforehand.
    ups(Grip::END).p = toSeg.map(end) - ups(Grip::END).off;
    ups(Grip::DRAG).p = toSeg.map(QPointF(len * 0.5, 0.0));
    ups(Grip::SHOULDER).p = toSeg.map(shoulder);

    _shape.clear();
    const QPointF a = ups(Grip::START).p + ups(Grip::START).off;
    const QPointF b1 = ups(Grip::CONTROL1).p + ups(Grip::CONTROL1).off;
    const QPointF b2 = ups(Grip::CONTROL2).p + ups(Grip::CONTROL2).off;
    const QPointF b = ups(Grip::END).p + ups(Grip::END).off;
    const double minH = qAbs(3.0 * t);
    QPointF prev = a;
    // Covers the centre line with one rectangle per step; steps must be at least 1, or the shape
    // stays empty.
    for (int k = 1; k <= steps; ++k) {
        const QPointF next = slurTieBezierPoint(a, b1, b2, b, double(k) / steps);
        QRectF r = QRectF(prev, next).normalized();
        // Flat pieces are thickened around their middle. With t = 2 the minimum is 6, so a piece
        // from y = 10 to 11 becomes 7.5 to 13.5.
        if (r.height() < minH) {
            const double mid = r.center().y();
            r.setTop(mid - minH * 0.5);
            r.setHeight(minH);
        }
        _shape.add(r);
        prev = next;
    }
}

void SlurTieSegment::translateCurve(const QPointF& d)
{
    // Path, shape and places move together, or collision checks and grips would no longer match
    // the drawing. The user's offsets are relative and stay.
    _path.translate(d);
    _shape.translate(d);
    for (UP& u : _ups) {
        u.p += d;
    }
}

void SlurTieSegment::drawBand(QPainter* p) const
{
    const SlurTie* st = slurTie();
    // Pen widths follow the size of the staff at the start of the slur or tie, so every segment
    // gets the same width.
    const double m = staff() ? staff()->mag(st->tick()) : 1.0;
    QPen pen(curColor());
    QBrush brush(Qt::NoBrush);
    switch (st->lineType()) {
    case 0:
        brush = QBrush(pen.color());
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setWidthF(score()->styleP(Sid::SlurEndWidth) * m);
        break;
    case 1:
        pen.setCapStyle(Qt::RoundCap);
        // Dash lengths count in pen widths. Almost empty dashes with round caps come out as dots,
        // one every 2 widths: 4 apart for a pen of width 2.
        pen.setDashPattern({ 0.01, 1.99 });
        pen.setWidthF(score()->styleP(Sid::SlurDottedWidth) * m);
        break;
    case 2:
        pen.setDashPattern({ 3.0, 3.0 });
        pen.setWidthF(score()->styleP(Sid::SlurDottedWidth) * m);
        break;
    case 3:
        pen.setDashPattern({ 5.0, 6.0 });
        pen.setWidthF(score()->styleP(Sid::SlurDottedWidth) * m);
        break;
    default:
        break;
    }
    p->setPen(pen);
    p->setBrush(brush);
    p->drawPath(_path);
}

//---------------------------------------------------------
//   SlurTie
//---------------------------------------------------------

SlurTie::SlurTie(Score* s)
    : Spanner(s)
{
}

SlurTie::SlurTie(const SlurTie& t)
    : Spanner(t), _lineType(t._lineType), _up(t._up), _slurDirection(t._slurDirection)
{
}

void SlurTie::undoSetLineType(int t)
{
    undoChangeProperty(Pid::LINE_TYPE, t);
}

void SlurTie::undoSetSlurDirection(Direction d)
{
    undoChangeProperty(Pid::SLUR_DIRECTION, QVariant::fromValue(d));
}

void SlurTie::fixupSegments(unsigned n)
{
    // The base class takes back waiting segments first and calls the factory just for those still
    // missing.
    Spanner::fixupSegments(int(n), [this]() -> SpannerSegment* { return newSlurTieSegment(); });
}

void SlurTie::writeProperties(XmlWriter& xml) const
{
    Spanner::writeProperties(xml);
    int idx = 0;
    for (const SpannerSegment* ss : spannerSegments()) {
        // The index advances even for a segment that writes nothing, so the number is the position
        // in the list.
        static_cast<const SlurTieSegment*>(ss)->writeSlur(xml, idx++);
    }
    writeProperty(xml, Pid::SLUR_DIRECTION);
    writeProperty(xml, Pid::LINE_TYPE);
}

bool SlurTie::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::SLUR_DIRECTION)) {
    } else if (tag == "lineType") {
        _lineType = e.readInt();
    } else if (tag == "SlurSegment" || tag == "TieSegment") {
        // segments are written in order; a large gap is no real layout
        int idx = e.intAttribute("no", 0);
        if (!e.inBounds(tag == "TieSegment" ? "TieSegment no" : "SlurSegment no", idx, 0, nsegments() + 64)) {
            // A number out of bounds is replaced by the next free position, so a damaged file
            // cannot ask for a huge number of segments.
            idx = nsegments();
        }
        // Fills gaps with fresh segments. With one segment present and no = 3, two are added and
        // the one read becomes index 3. A number below the current count adds nothing, and the
        // segment is still appended.
        while (nsegments() < idx) {
            add(newSlurTieSegment());
        }
        SlurTieSegment* s = newSlurTieSegment();
        s->read(e);
        // Adding comes after reading, so the spanner's own track and selection are the last ones
        // set.
        add(s);
    } else {
        return Spanner::readProperties(e);
    }
    return true;
}

void SlurTie::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

QVariant SlurTie::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LINE_TYPE:      return _lineType;
    case Pid::SLUR_DIRECTION: return QVariant::fromValue(_slurDirection);
    default:                  return Spanner::getProperty(id);
    }
}

bool SlurTie::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LINE_TYPE:
        _lineType = v.toInt();
        break;
    case Pid::SLUR_DIRECTION:
        _slurDirection = v.value<Direction>();
        break;
    default:
        return Spanner::setProperty(id, v);
    }
    // Both properties affect the curve on each system, hence the request for a full layout;
    // properties handled by Spanner return before this.
    triggerLayoutAll();
    return true;
}

QVariant SlurTie::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LINE_TYPE:      return 0;
    case Pid::SLUR_DIRECTION: return QVariant::fromValue(Direction::AUTO);
    default:                  return Spanner::propertyDefault(id);
    }
}

void SlurTie::reset()
{
    Element::reset();
    undoResetProperty(Pid::SLUR_DIRECTION);
    undoResetProperty(Pid::LINE_TYPE);
}

}  // namespace Cv
