/*
 * Stores an arpeggio's type, staff span and height, and handles its file form and properties. The
 * type goes through the property system, the span is written and read directly, and the height is
 * not saved here.
 */
#include "arpeggio.h"

#include "chord.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

Arpeggio::Arpeggio(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

Chord* Arpeggio::chord() const
{
    // Null while the arpeggio has no parent or hangs on something other than a chord.
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

void Arpeggio::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::ARPEGGIO_TYPE);
    // A missing tag means 1, the value a new arpeggio starts with.
    if (_span != 1) {
        xml.tag("span", _span);
    }
    Element::writeProperties(xml);
    xml.etag();
}

bool Arpeggio::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::ARPEGGIO_TYPE)) {
        return true;
    }
    if (tag == "span") {
        _span = e.readInt();
        return true;
    }
    return Element::readProperties(e);
}

QVariant Arpeggio::getProperty(Pid id) const
{
    if (id == Pid::ARPEGGIO_TYPE) {
        return int(_arpeggioType);
    }
    return Element::getProperty(id);
}

bool Arpeggio::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::ARPEGGIO_TYPE) {
        _arpeggioType = ArpeggioType(v.toInt());
        // setArpeggioType() changes the type without this layout request.
        triggerLayout();
        return true;
    }
    return Element::setProperty(id, v);
}

QVariant Arpeggio::propertyDefault(Pid id) const
{
    if (id == Pid::ARPEGGIO_TYPE) {
        return int(ArpeggioType::NORMAL);
    }
    return Element::propertyDefault(id);
}

}  // namespace Cv
