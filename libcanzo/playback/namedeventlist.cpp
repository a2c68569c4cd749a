/*
 * Converts a named MIDI action to and from XML: reading appends controller events to the list as
 * their elements pass the range checks, and writing lets each event write itself.
 */
#include "namedeventlist.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

void NamedEventList::read(XmlReader& e)
{
    name = e.attribute("name");
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "descr") {
            descr = e.readElementText();
        } else if (tag == "program") {
            // A missing value becomes -1 and fails the range check, so the element adds no event.
            const int value = e.intAttribute("value", -1);
            if (value >= 0 && value < 128) {
                events.push_back(MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PROGRAM, static_cast<unsigned char>(value)));
            }
            e.skipCurrentElement();
        } else if (tag == "controller") {
            // A missing ctrl drops the event, while a missing value counts as 0; ctrl may reach
            // 255, value stops at 127.
            const int ctrl = e.intAttribute("ctrl", -1);
            const int value = e.intAttribute("value", 0);
            if (ctrl >= 0 && ctrl < 256 && value >= 0 && value < 128) {
                events.push_back(
                    MidiCoreEvent(ME_CONTROLLER, 0, static_cast<unsigned char>(ctrl), static_cast<unsigned char>(value)));
            }
            e.skipCurrentElement();
        } else {
            e.unknown();
        }
    }
}

void NamedEventList::write(XmlWriter& xml) const
{
    xml.stag(QString("MidiAction name=\"%1\"").arg(XmlWriter::xmlString(name)));
    if (!descr.isEmpty()) {
        xml.tag("descr", descr);
    }
    for (const MidiCoreEvent& ev : events) {
        ev.write(xml);
    }
    xml.etag();
}

}  // namespace Cv
