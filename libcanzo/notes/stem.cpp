/*
 * Computes, paints, edits and stores the line of a chord's stem. Two lengths add up: _len comes in
 * through setLen, _userLen from dragging, properties or the file. The layout turns their sum into
 * the line's ends and the bounding box, and takes the direction from the chord. Painting, hook
 * position and grip read those ends, so a changed length shows there after the next layout.
 */
#include "stem.h"

#include <cmath>

#include <QPainter>
#include <QPen>

#include "chord.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "hook.h"
#include "note.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "tremolo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Ties the line width to the score style. The user length is not in this table, so it is read and
// reset separately.
const ElementStyle stemStyle {
    { Sid::stemWidth, Pid::LINE_WIDTH },
};

}  // namespace

Stem::Stem(Score* s)
    : Element(s)
{
    initElementStyle(&stemStyle);
    resetProperty(Pid::USER_LEN);
}

Chord* Stem::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

bool Stem::up() const
{
    const Chord* c = chord();
    return c ? c->up() : true;
}

// The sign is dropped because layout() takes the direction from up(): -17.5 is stored as 17.5 and
// ends at -17.5 on a stem up without user length.
void Stem::setLen(double l)
{
    _len = std::abs(l);
    layout();
}

// The end of the line, moved right by half the scaled line width to the stem's right edge.
QPointF Stem::hookPos() const
{
    QPointF p(pos() + line().p2());
    p.rx() += _lineWidth * 0.5 * mag();
    return p;
}

int Stem::vStaffIdx() const
{
    const Chord* c = chord();
    return staffIdx() + (c ? c->staffMove() : 0);
}

// Both ends are relative to the stem's origin and y grows downwards, so a stem up ends at a
// negative y. The end depends on the lengths alone; moving the start y1 does not shift it.
void Stem::layout()
{
    double l = _len + _userLen;
    double y1 = 0.0;
    double s = 1.0;
    if (up()) {
        l = -l;
        s = -1.0;
    }
    Chord* c = chord();
    if (c) {
        setMag(c->mag());
        const Staff* st = staff();
        const StaffType* stt = st ? st->staffType(c->tick()) : nullptr;
        if (!stt || !stt->isTabStaff()) {
            Note* n = up() ? c->downNote() : c->upNote();
            if (n) {
                const bool mirror = n->mirror();
                if ((up() && !mirror) || (!up() && mirror)) {
                    y1 = n->stemUpSE().y();
                } else {
                    y1 = n->stemDownNW().y();
                }
                // The origin takes the height of the starting note, which makes y1 an offset
                // within that note.
                setPos(ipos().x(), n->ipos().y());
            }
        } else if (stt->stemThrough()) {
            const double d = stt->lineDistance().val() * spatium();
            // The start moves past the chord's strings towards the stem's end. Going up with
            // downString 3, upString 1, mag 1 and strings between the lines: -2d, then -2.5d, then
            // -3.2d.
            y1 = (c->downString() - c->upString()) * s * d;
            if (!stt->onLines()) {
                y1 -= d * 0.5;
            }
            y1 += 0.7 * mag() * d * s;
        }
    }
    _y1 = y1;
    _y2 = l;

    const double lw5 = _lineWidth * 0.5 * mag();
    // A stem up has its end above its start, so the rectangle is normalized before half the line
    // width is added around it.
    setbbox(QRectF(line().p1(), line().p2()).normalized().adjusted(-lw5, -lw5, lw5, lw5));
}

void Stem::spatiumChanged(double oldValue, double newValue)
{
    // Keeps the user length constant in spatium units: 2 at spatium 5 becomes 4 at 10. oldValue
    // must not be zero.
    _userLen = newValue * (_userLen / oldValue);
    layout();
}

void Stem::draw(QPainter* painter) const
{
    const Chord* c = chord();
    if (!c || c->crossMeasure() == CrossMeasure::SECOND) {
        return;
    }
    painter->setPen(QPen(curColor(), _lineWidth * mag(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawLine(line());

    const Staff* st = staff();
    const StaffType* stt = st ? st->staffType(c->tick()) : nullptr;
    if (!stt || !stt->isTabStaff()) {
        return;
    }
    const double sp = spatium();
    // The first chord of a cross-measure pair shows the duration type kept for the pair, which
    // decides both slashes and dots below.
    const TDuration shown = c->crossMeasure() == CrossMeasure::FIRST ? c->crossMeasureDurationType()
                                                                     : c->durationType();

    // slashes through the stem of a half note
    if (shown.type() == TDuration::DurationType::V_HALF && stt->minimStyle() == TablatureMinimStyle::SLASHED) {
        const double len = _userLen + _len;
        // y is the top of the slash pair, which is 2 sp high and ends half a sp short of the
        // stem's end. With sp 5 and length 20 it spans -17.5 to -7.5 going up, 7.5 to 17.5 going
        // down.
        double y = up() ? sp * 0.5 - len : len - sp * 2.5;
        if (stt->stemThrough()) {
            const double h = stt->lineDistance().val() * sp * 0.5;
            // Rounds the middle of the pair, y + sp, to a multiple of half the line distance.
            y = std::nearbyint((y + sp) / h) * h - sp;
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(curColor()));
        for (int i = 0; i < 2; ++i) {
            const double yy = y + i * 0.8 * sp;
            const QPointF pts[4] = {
                QPointF(0.6 * sp, yy), QPointF(0.6 * sp, yy + 0.4 * sp),
                QPointF(-0.6 * sp, yy + 1.2 * sp), QPointF(-0.6 * sp, yy + 0.8 * sp)
            };
            painter->drawPolygon(pts, 4);
        }
    }

    // duration dots
    const int nDots = shown.dots();
    if (nDots > 0 && !stt->stemThrough()) {
        const double step = score()->styleV(Sid::dotDotDistance).value<Spatium>().val() * sp;
        double x = c->dotPosX();
        const double y = up() ? -0.6000000000000001 * sp : 0.6000000000000001 * sp;
        for (int i = 0; i < nDots; ++i, x += step) {
            drawSymbol(SymId::augmentationDot, painter, QPointF(x, y), 1.0);
        }
    }
}

QVector<QPointF> Stem::gripsPositions() const
{
    return { pagePos() + line().p2() };
}

void Stem::startEdit(EditData& ed)
{
    Element::startEdit(ed);
    // Records the length before editDrag() changes the member directly, without an undo step of
    // its own.
    ed.getData(this)->pushProperty(Pid::USER_LEN);
}

void Stem::editDrag(EditData& ed)
{
    const double yDelta = ed.evtDelta.y();
    // Dragging away from the chord lengthens the stem: a yDelta of -3 adds 3 to a stem up and
    // takes 3 from a stem down.
    _userLen += up() ? -yDelta : yDelta;
    layout();
    if (Chord* c = chord()) {
        if (Hook* h = c->hook()) {
            // The hook follows the stem's end by the same distance, as the chord is not laid out
            // here.
            h->move(QPointF(0.0, yDelta));
        }
    }
}

bool Stem::acceptDrop(EditData& ed) const
{
    const Element* e = ed.dropElement;
    if (!e || e->type() != ElementType::TREMOLO) {
        return false;
    }
    const int t = int(static_cast<const Tremolo*>(e)->tremoloType());
    // The range test relies on the order of the enum values from R8 to R64.
    return t >= int(TremoloType::R8) && t <= int(TremoloType::R64);
}

// Takes over the dropped element: a tremolo goes to the chord, not the stem, and anything else is
// deleted.
Element* Stem::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    if (e && e->type() == ElementType::TREMOLO && chord()) {
        e->setParent(chord());
        score()->undoAddElement(e);
        return e;
    }
    delete e;
    return nullptr;
}

void Stem::write(XmlWriter& xml) const
{
    xml.stag(this);
    Element::writeProperties(xml);
    writeProperty(xml, Pid::USER_LEN);
    writeProperty(xml, Pid::LINE_WIDTH);
    xml.etag();
}

void Stem::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool Stem::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::USER_LEN)) {
        return true;
    }
    if (readStyledProperty(e, tag)) {
        return true;
    }
    return Element::readProperties(e);
}

QVariant Stem::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LINE_WIDTH:
        return _lineWidth;
    case Pid::USER_LEN:
        return _userLen;
    case Pid::STEM_DIRECTION:
        return chord() ? QVariant::fromValue(chord()->stemDirection()) : QVariant::fromValue(Direction::AUTO);
    default:
        return Element::getProperty(id);
    }
}

bool Stem::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LINE_WIDTH:
        _lineWidth = v.toReal();
        break;
    case Pid::USER_LEN:
        _userLen = v.toDouble();
        break;
    // The direction belongs to the chord. Without one the value is ignored, yet a layout is still
    // triggered and true returned.
    case Pid::STEM_DIRECTION:
        if (Chord* c = chord()) {
            c->setStemDirection(v.value<Direction>());
        }
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Stem::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::USER_LEN:
        return 0.0;
    case Pid::STEM_DIRECTION:
        return QVariant::fromValue(Direction::AUTO);
    default:
        return Element::propertyDefault(id);
    }
}

void Stem::reset()
{
    undoChangeProperty(Pid::USER_LEN, 0.0);
    Element::reset();
}

}  // namespace Cv
