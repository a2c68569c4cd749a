/*
 * Places, draws and stores a breath mark or caesura, which is one music symbol with a pause in
 * seconds. The symbol decides the height: layout() looks it up in the breath list and centres a
 * caesura on the top line, or lifts another mark above it. Symbol and pause are reached by
 * property id, for the file as for edits, and setting one asks for a new layout.
 */
#include "breath.h"

#include <QPainter>

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// The pause of a row is not applied by setting the symbol; _pause keeps its value until it is set
// itself.
const std::vector<BreathType> Breath::breathList {
    { SymId::breathMarkComma,   false, 0.0 },
    { SymId::breathMarkTick,    false, 0.0 },
    { SymId::breathMarkSalzedo, false, 0.0 },
    { SymId::breathMarkUpbow,   false, 0.0 },
    { SymId::caesuraCurved,     true,  2.0 },
    { SymId::caesura,           true,  2.0 },
    { SymId::caesuraShort,      true,  2.0 },
    { SymId::caesuraThick,      true,  2.0 },
    { SymId::chantCaesura,      true,  2.0 },
};

// placed from the top line of its own staff
Breath::Breath(Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

bool Breath::isCaesura() const
{
    for (const BreathType& b : breathList) {
        if (b.id == _symId) {
            return b.isCaesura;
        }
    }
    return false;
}

namespace {

// How far a breath mark's bottom stands above the top line, in spaces.
constexpr double breathMarkDistance = 0.5;

}  // namespace

void Breath::layout()
{
    const QRectF box = symBbox(_symId);
    // y grows downwards. With a spatium of 10 and a box from -10 to 2, a breath mark gets y = -5 -
    // 2 = -7, so its bottom stands at -5; a caesura gets y = 4.
    const double y = isCaesura() ? -box.center().y() : -breathMarkDistance * spatium() - box.bottom();
    setPos(-box.left(), y);
    setbbox(box);
}

void Breath::draw(QPainter* p) const
{
    p->setPen(curColor());
    drawSymbol(_symId, p);
}

void Breath::writeProperties(XmlWriter& xml) const
{
    writeProperty(xml, Pid::SYMBOL);
    writeProperty(xml, Pid::PAUSE);
    Element::writeProperties(xml);
}

bool Breath::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::SYMBOL) || readProperty(tag, e, Pid::PAUSE)) {
        return true;
    }
    return Element::readProperties(e);
}

QVariant Breath::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SYMBOL: return int(_symId);
    case Pid::PAUSE:  return _pause;
    default:          return Element::getProperty(id);
    }
}

bool Breath::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SYMBOL:
        _symId = SymId(v.toInt());
        break;
    case Pid::PAUSE:
        _pause = v.toDouble();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Breath::propertyDefault(Pid id) const
{
    switch (id) {
    // The default is 0.0 for a caesura too, whatever its row in the list says.
    case Pid::PAUSE: return 0.0;
    // a new mark stands above in voices 1 and 3, below in voices 2 and 4
    case Pid::PLACEMENT: return int(track() & 1 ? Placement::BELOW : Placement::ABOVE);
    default:         return Element::propertyDefault(id);
    }
}

}  // namespace Cv
