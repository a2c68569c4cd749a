/*
 * Stores a hairpin's type, velocity change and change method, and exposes them both to the file
 * and to the generic property system. Whatever tag or property id is not one of these three is
 * passed on to the text line base class. Values travel as plain integers through the property
 * calls, while the file holds the change method as a name.
 */
#include "hairpin.h"

#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

Hairpin::Hairpin(Score* s)
    : TextLineBase(s)
{
}

LineSegment* Hairpin::createLineSegment()
{
    HairpinSegment* hs = new HairpinSegment(this, score());
    // The segment takes the hairpin's track, so both refer to the same staff and voice.
    hs->setTrack(track());
    return hs;
}

void Hairpin::writeProperties(XmlWriter& xml) const
{
    // The number is the enum's position, for example 1 for DECRESC_HAIRPIN, so reordering
    // HairpinType would change the meaning of saved scores.
    xml.tag("subtype", int(_hairpinType));
    writeProperty(xml, Pid::VELO_CHANGE);
    writeProperty(xml, Pid::VELO_CHANGE_METHOD);
    TextLineBase::writeProperties(xml);
}

bool Hairpin::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        _hairpinType = HairpinType(e.readInt());
    } else if (tag == "veloChange") {
        _veloChange = e.readInt();
    } else if (tag == "veloChangeMethod") {
        _veloChangeMethod = ChangeMap::nameToChangeMethod(e.readElementText());
    } else {
        // The base class has the last word: its result tells the caller whether the tag was
        // consumed.
        return TextLineBase::readProperties(e);
    }
    return true;
}

QVariant Hairpin::getProperty(Pid id) const
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:       return int(_hairpinType);
    case Pid::VELO_CHANGE:        return _veloChange;
    case Pid::VELO_CHANGE_METHOD: return int(_veloChangeMethod);
    default:                      return TextLineBase::getProperty(id);
    }
}

bool Hairpin::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:
        _hairpinType = HairpinType(v.toInt());
        break;
    case Pid::VELO_CHANGE:
        _veloChange = v.toInt();
        break;
    case Pid::VELO_CHANGE_METHOD:
        _veloChangeMethod = ChangeMethod(v.toInt());
        break;
    default:
        return TextLineBase::setProperty(id, v);
    }
    // Reached only for the three properties handled above; the default branch has already returned
    // with the base class's result.
    triggerLayout();
    return true;
}

// These values match the member initialisers in the class, so a new hairpin starts out with its
// defaults; change both together.
QVariant Hairpin::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:       return int(HairpinType::CRESC_HAIRPIN);
    case Pid::VELO_CHANGE:        return 0;
    case Pid::VELO_CHANGE_METHOD: return int(ChangeMethod::NORMAL);
    default:                      return TextLineBase::propertyDefault(id);
    }
}

}  // namespace Cv
