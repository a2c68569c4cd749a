/*
 * Carries the two saved values of a chord line, its type and its straight flag, through the
 * property interface of Element. Reading and writing name them by Pid, and the three property
 * methods map each Pid to its field; other ids and tags go on to Element.
 */
#include "chordline.h"

#include "chord.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

ChordLine::ChordLine(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

Chord* ChordLine::chord() const
{
    // The parent may be missing or of another type, so the type is checked before the static_cast;
    // callers must expect null.
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

void ChordLine::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::CHORD_LINE_TYPE);
    writeProperty(xml, Pid::CHORD_LINE_STRAIGHT);
    Element::writeProperties(xml);
    xml.etag();
}

bool ChordLine::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    return readProperty(tag, e, Pid::CHORD_LINE_TYPE)
           || readProperty(tag, e, Pid::CHORD_LINE_STRAIGHT)
           || Element::readProperties(e);
}

QVariant ChordLine::getProperty(Pid id) const
{
    switch (id) {
    case Pid::CHORD_LINE_TYPE:
        // Travels as an int: DOIT goes out as 2, and setProperty casts 2 back to DOIT.
        return int(_chordLineType);
    case Pid::CHORD_LINE_STRAIGHT:
        return _straight;
    default:
        return Element::getProperty(id);
    }
}

bool ChordLine::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::CHORD_LINE_TYPE:
        _chordLineType = ChordLineType(v.toInt());
        break;
    case Pid::CHORD_LINE_STRAIGHT:
        _straight = v.toBool();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

// These values have to agree with the member initialisers in the header, or a new chord line would
// differ from its own defaults.
QVariant ChordLine::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::CHORD_LINE_TYPE:
        return int(ChordLineType::NOTYPE);
    case Pid::CHORD_LINE_STRAIGHT:
        return false;
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
