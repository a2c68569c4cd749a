/*
 * Lays out, draws and stores one ledger line, horizontal or vertical. The length is set from
 * outside, while layout takes the width from the style and the chord's size; draw then uses both.
 * Both are kept scaled by the spatium but written in spatium units, so a stored line fits whatever
 * spatium it is read into.
 */
#include "ledgerline.h"

#include <QPainter>

#include "chord.h"
#include "model/measure.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

LedgerLine::LedgerLine(Score* s)
    : Element(s)
{
    setGenerated(true);
    setFlag(ElementFlag::NOT_SELECTABLE, true);
}

Chord* LedgerLine::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

void LedgerLine::layout()
{
    const Chord* c = chord();
    const double m = c ? c->mag() : 1.0;
    _width = styleP(Sid::ledgerLineWidth) * m;
    if (const Staff* st = staff()) {
        const StaffType* t = st->staffTypeForElement(this);
        if (t) {
            setColor(t->color());
            move(QPointF(0.0, t->yoffset().val() * spatium()));
        }
    }
    // half the drawn line: the box only reaches the line's middle
    const double w2 = _width * 0.5;
    if (_vertical) {
        setbbox(QRectF(-w2, 0.0, w2, _len));
    } else {
        setbbox(QRectF(0.0, -w2, _len, w2));
    }
}

void LedgerLine::draw(QPainter* painter) const
{
    const Chord* c = chord();
    if (c && c->crossMeasure() == CrossMeasure::SECOND) {
        return;
    }
    painter->setPen(QPen(curColor(), _width, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QLineF(0.0, 0.0, _vertical ? 0.0 : _len, _vertical ? _len : 0.0));
}

// The height is the row of the staff the chord is drawn on plus the system's own; without a chord,
// measure or system the general position is used.
QPointF LedgerLine::pagePos() const
{
    const Chord* c = chord();
    const System* sys = c && c->measure() ? c->measure()->system() : nullptr;
    const SysStaff* ss = sys ? sys->staff(c->vStaffIdx()) : nullptr;
    if (!ss) {
        return Element::pagePos();
    }
    return QPointF(pageX(), y() + ss->y() + sys->y());
}

double LedgerLine::measureXPos() const
{
    const Chord* c = chord();
    // Sums the offsets of line, chord and segment, each relative to its parent.
    double x = pos().x();
    if (c) {
        x += c->pos().x();
        if (const Segment* s = c->segment()) {
            x += s->pos().x();
        }
    }
    return x;
}

// Scales by newValue / oldValue: a length of 30 goes to 36 when the spatium grows from 5 to 6.
// layout then sets the width anew from the style, but leaves the length.
void LedgerLine::spatiumChanged(double oldValue, double newValue)
{
    _width = _width / oldValue * newValue;
    _len = _len / oldValue * newValue;
    layout();
}

void LedgerLine::writeProperties(XmlWriter& xml) const
{
    xml.tag("lineWidth", _width / spatium());
    xml.tag("lineLen", _len / spatium());
    if (_vertical) {
        xml.tag("vertical", 1);
    }
}

bool LedgerLine::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "lineWidth") {
        _width = e.readDouble() * spatium();
    } else if (tag == "lineLen") {
        _len = e.readDouble() * spatium();
    } else if (tag == "vertical") {
        _vertical = e.readInt() != 0;
    } else {
        return false;
    }
    return true;
}

}  // namespace Cv
