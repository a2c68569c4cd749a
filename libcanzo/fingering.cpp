#include "fingering.h"

#include "measure.h"
#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

Fingering::Fingering(Score* s, ElementFlags f)
    : Fingering(s, Tid::FINGERING, f)
{
}

Fingering::Fingering(Score* s, Tid tid, ElementFlags f)
    : Element(s, f), _tid(tid)
{
    setPlacement(calculatePlacement());
}

ElementType Fingering::layoutType() const
{
    switch (_tid) {
    case Tid::FINGERING:
    case Tid::RH_GUITAR_FINGERING:
    case Tid::STRING_NUMBER:
        return ElementType::CHORD;
    default:
        return ElementType::NOTE;
    }
}

Placement Fingering::calculatePlacement() const
{
    const Element* m = findAncestor(ElementType::MEASURE);
    if (m && static_cast<const Measure*>(m)->hasVoices(staffIdx())) {
        return (track() & 1) ? Placement::BELOW : Placement::ABOVE;
    }
    return Placement(score()->styleI(Sid::fingeringPlacement));
}

void Fingering::writeProperties(XmlWriter& xml) const
{
    if (_tid != Tid::FINGERING) {
        xml.tag(Pid::TEXT_STYLE, QVariant::fromValue(_tid));
    }
    xml.tag(Pid::TEXT, _text);
    Element::writeProperties(xml);
}

bool Fingering::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readProperty(tag, e, Pid::TEXT_STYLE) || readProperty(tag, e, Pid::TEXT)) {
        return true;
    }
    return Element::readProperties(e);
}

QVariant Fingering::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TEXT_STYLE: return QVariant::fromValue(_tid);
    case Pid::TEXT:       return _text;
    default:              return Element::getProperty(id);
    }
}

bool Fingering::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TEXT_STYLE:
        _tid = v.value<Tid>();
        break;
    case Pid::TEXT:
        _text = v.toString();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Fingering::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TEXT_STYLE: return QVariant::fromValue(Tid::FINGERING);
    case Pid::TEXT:       return QString();
    case Pid::PLACEMENT:  return int(calculatePlacement());
    default:              return Element::propertyDefault(id);
    }
}

}  // namespace Cv
