/*
 * Ties a name's kind, long or short, to its text style, and adds one property of its own, the
 * layout position, passing the other property ids on to the text base.
 */
#include "instrumentname.h"

namespace Cv {

InstrumentName::InstrumentName(Score* s)
    : TextBase(s, Tid::INSTRUMENT_LONG)
{
    initElementStyle(&emptyStyle);
    setInstrumentNameType(Type::LONG);
}

void InstrumentName::setInstrumentNameType(Type t)
{
    _instrumentNameType = t;
    initTid(t == Type::SHORT ? Tid::INSTRUMENT_SHORT : Tid::INSTRUMENT_LONG);
}

QVariant InstrumentName::getProperty(Pid id) const
{
    if (id == Pid::LAYOUT_POSITION) {
        return _layoutPos;
    }
    return TextBase::getProperty(id);
}

bool InstrumentName::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::LAYOUT_POSITION) {
        // A value that cannot convert to a number becomes 0, which is also the default position.
        _layoutPos = v.toInt();
        return true;
    }
    return TextBase::setProperty(id, v);
}

QVariant InstrumentName::propertyDefault(Pid id) const
{
    if (id == Pid::LAYOUT_POSITION) {
        return 0;
    }
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::INSTRUMENT_LONG);
    }
    return TextBase::propertyDefault(id);
}

}  // namespace Cv
