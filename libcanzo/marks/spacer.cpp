/*
 * Keeps a gap in raster units and the symbol drawn for it in step. Setting the gap, dragging,
 * reading and a change of spatium alter _gap and then call layout0(), which rebuilds the path and
 * the bounding box; draw() only strokes that stored path. Files hold the gap in spaces, so write()
 * divides by the spatium and read() multiplies by it.
 */
#include "spacer.h"

#include <QPainter>

#include "core/canzo.h"
#include "edit/elementeditdata.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

Spacer::Spacer(Score* s)
    : Element(s)
{
}

void Spacer::setGap(double v)
{
    _gap = v;
    layout0();
}

// The symbol: an arrow for up and down, bars at both ends for fixed. A
// spacer outside a measure (in a palette) is drawn at most 4 spaces tall.
void Spacer::layout0()
{
    const double sp = spatium();
    const double half = sp * 0.5;
    // Only the drawing is shortened: at a spatium of 10, a gap of 70 without a parent is drawn 40
    // tall while _gap stays 70.
    const double h = parent() ? _gap : std::min(_gap, sp * 4.0);
    _path = QPainterPath();
    switch (_spacerType) {
    case Type::UP:
        _path.moveTo(half, 0.0);
        _path.lineTo(0.0, half);
        _path.moveTo(half, 0.0);
        _path.lineTo(sp, half);
        _path.moveTo(half, 0.0);
        _path.lineTo(half, h);
        _path.moveTo(0.0, h);
        _path.lineTo(sp, h);
        break;
    case Type::DOWN:
        // A new path starts at the origin, so this first line needs no moveTo.
        _path.lineTo(sp, 0.0);
        _path.moveTo(half, 0.0);
        _path.lineTo(half, h);
        _path.lineTo(0.0, h - half);
        _path.moveTo(half, h);
        _path.lineTo(sp, h - half);
        break;
    case Type::FIXED:
        _path.lineTo(sp, 0.0);
        _path.moveTo(half, 0.0);
        _path.lineTo(half, h);
        _path.moveTo(0.0, h);
        _path.lineTo(sp, h);
        break;
    }
    // The margin must exceed the half pen width of 0.15 spaces that draw() adds around the path.
    const double lw = sp * 0.4;
    setbbox(QRectF(-lw, -lw, sp + 2 * lw, h + 2 * lw));
}

void Spacer::spatiumChanged(double oldValue, double newValue)
{
    // Keeps the number of spaces: 50 at spatium 10 becomes 100 at 20. The old value must not be
    // zero.
    _gap = _gap * newValue / oldValue;
    layout0();
}

void Spacer::draw(QPainter* painter) const
{
    if (score()->printing() || !score()->showUnprintable()) {
        return;
    }
    const QColor color = selected() ? Canzo::selectColor[0] : Canzo::layoutBreakColor;
    painter->setPen(QPen(color, spatium() * 0.3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_path);
}

QVector<QPointF> Spacer::gripsPositions() const
{
    const double half = spatium() * 0.5;
    QPointF p;
    switch (_spacerType) {
    case Type::UP:
        p = QPointF(half, 0.0);
        break;
    case Type::DOWN:
    case Type::FIXED:
        p = QPointF(half, _gap);
        break;
    }
    return { pagePos() + p };
}

void Spacer::startEditDrag(EditData& ed)
{
    // Records the gap before editDrag() writes to _gap directly, without setProperty().
    if (ElementEditData* eed = ed.getData(this)) {
        eed->pushProperty(Pid::SPACE);
    }
}

void Spacer::editDrag(EditData& ed)
{
    const double dy = ed.evtDelta.y();
    switch (_spacerType) {
    // The y axis points down, so dragging up by 30 gives dy = -30 and adds 30 to the gap.
    case Type::UP:
        _gap -= dy;
        break;
    case Type::DOWN:
    case Type::FIXED:
        _gap += dy;
        break;
    }
    _gap = std::max(_gap, spatium() * 2.0);
    layout0();
    triggerLayout();
}

void Spacer::write(XmlWriter& xml) const
{
    xml.stag(this);
    // Saved as the enumerator's number (UP 0, DOWN 1, FIXED 2), so reordering Type would change
    // the meaning of existing files.
    xml.tag("subtype", int(_spacerType));
    Element::writeProperties(xml);
    xml.tag("space", _gap / spatium());
    xml.etag();
}

void Spacer::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            _spacerType = Type(e.readInt());
        } else if (tag == "space") {
            _gap = e.readDouble() * spatium();
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
    // Runs once after the loop because the symbol needs both kind and gap, whose tags may come in
    // either order.
    layout0();
}

QVariant Spacer::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SPACE: return _gap;
    default: return Element::getProperty(id);
    }
}

bool Spacer::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SPACE:
        setGap(v.toDouble());
        break;
    default:
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    layout0();
    triggerLayout();
    setGenerated(false);
    return true;
}

QVariant Spacer::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SPACE: return 0.0;
    default: return Element::propertyDefault(id);
    }
}

}  // namespace Cv
