/*
 * Places and draws a fermata on its segment, and reads, writes and exposes its properties.
 * layout() has to run before draw(): it swaps _symId for the form that suits the placement,
 * centres that symbol on the element of the fermata's own track and then hands over to
 * autoplacement. The swapped symbol is also the one that userName() and writeProperties() name
 * afterwards.
 */
#include "fermata.h"

#include <QPainter>

#include "barline.h"
#include "notes/chord.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle fermataStyle {
    { Sid::fermataMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

Fermata::Fermata(Score* s)
    : Fermata(SymId::fermataAbove, s)
{
}

Fermata::Fermata(SymId id, Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF), _symId(id)
{
    setPlacement(Placement::ABOVE);
    initElementStyle(&fermataStyle);
}

void Fermata::layout()
{
    // the form that matches the placement
    const bool above = placeAbove();
    // Swapped before the box is measured, because both the centring and the vertical offset below
    // depend on the box of the form that is drawn.
    _symId = Sym::placedVariant(_symId, above);
    const QRectF box = symBbox(_symId);
    const double sp = spatium();

    double x = 0.0;
    const Element* p = parent();
    if (p && p->type() == ElementType::SEGMENT) {
        const Element* e = static_cast<const Segment*>(p)->element(track());
        if (e && e->type() == ElementType::CHORD) {
            x = e->x() + static_cast<const Chord*>(e)->centerX();
        } else if (e && e->type() == ElementType::BAR_LINE) {
            x = e->x() + e->width() * 0.5;
        } else if (e) {
            x = e->x() + e->bbox().center().x();
        }
    }
    // Subtracting the box centre puts the middle of the symbol, not its origin, on x: with x = 10
    // and a box from -2 to 6 the position is 8 and the symbol spans 6 to 14. With no element on
    // the track x stays 0.
    QPointF ipos(x - box.center().x(), 0.0);
    if (above) {
        ipos.ry() = score()->styleV(Sid::fermataPosAbove).toPointF().y() * sp - box.bottom();
    } else {
        // Positions count down from the top line, so the staff height comes first; without a
        // staff, four spatiums are used.
        const double h = staff() ? staff()->height() : 4.0 * sp;
        ipos.ry() = h + score()->styleV(Sid::fermataPosBelow).toPointF().y() * sp - box.top();
    }
    setPos(ipos);
    setbbox(box);
    autoplaceSegmentElement(above, true);
}

void Fermata::draw(QPainter* p) const
{
    p->setPen(curColor());
    drawSymbol(_symId, p);
}

QString Fermata::userName() const
{
    return Sym::id2userName(_symId);
}

void Fermata::writeProperties(XmlWriter& xml) const
{
    xml.tag("subtype", Sym::id2name(_symId));
    writeProperty(xml, Pid::TIME_STRETCH);
    writeProperty(xml, Pid::PLAY);
    writeProperty(xml, Pid::MIN_DISTANCE);
    Element::writeProperties(xml);
}

bool Fermata::readProperties(XmlReader& e)
{
    // The stretch and play values are read inside the condition itself, so that branch has nothing
    // left to do.
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        _symId = Sym::name2id(e.readElementText());
    } else if (readProperty(tag, e, Pid::TIME_STRETCH) || readProperty(tag, e, Pid::PLAY)) {
    } else {
        return Element::readProperties(e);
    }
    return true;
}

QVariant Fermata::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SYMBOL:       return int(_symId);
    case Pid::TIME_STRETCH: return _timeStretch;
    case Pid::PLAY:         return _play;
    default:                return Element::getProperty(id);
    }
}

bool Fermata::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SYMBOL:
        _symId = SymId(v.toInt());
        break;
    case Pid::TIME_STRETCH:
        _timeStretch = v.toDouble();
        break;
    case Pid::PLAY:
        _play = v.toBool();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Fermata::propertyDefault(Pid id) const
{
    // The test for track() >= 0 matters: -1 % 2 is -1 in C++, which counts as true, so track -1
    // would otherwise default to below.
    switch (id) {
    case Pid::TIME_STRETCH: return 1.0;
    case Pid::PLAY:         return true;
    // where reading and dropping put it: above in voices 1 and 3, below in 2 and 4
    case Pid::PLACEMENT:    return int(track() >= 0 && track() % 2 ? Placement::BELOW : Placement::ABOVE);
    default:                return Element::propertyDefault(id);
    }
}

}  // namespace Cv
