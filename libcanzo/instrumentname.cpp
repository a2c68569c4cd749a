/*
 * Keeps an instrument name's length type, text style and layout position, and offers the position
 * as a property.
 */
#include "instrumentname.h"

namespace Cv {

InstrumentName::InstrumentName(Score* s)
    : Element(s, ElementFlag::NOTHING)
{
    // Goes through the setter so that the style is set along with the type.
    setInstrumentNameType(Type::LONG);
}

// Type and text style change together here; setting _instrumentNameType alone would leave the name
// in the other length's style.
void InstrumentName::setInstrumentNameType(Type t)
{
    _instrumentNameType = t;
    _tid = t == Type::SHORT ? Tid::INSTRUMENT_SHORT : Tid::INSTRUMENT_LONG;
}

QVariant InstrumentName::getProperty(Pid id) const
{
    if (id == Pid::LAYOUT_POSITION) {
        return _layoutPos;
    }
    return Element::getProperty(id);
}

// Only the layout position is stored here; other ids go to the base class, whose result says
// whether they were accepted.
bool InstrumentName::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::LAYOUT_POSITION) {
        _layoutPos = v.toInt();
        return true;
    }
    return Element::setProperty(id, v);
}

QVariant InstrumentName::propertyDefault(Pid id) const
{
    if (id == Pid::LAYOUT_POSITION) {
        return 0;
    }
    return Element::propertyDefault(id);
}

}  // namespace Cv
