/*
 * Writes play events to XML and reads them back. The defaults in write() must equal the field
 * initialisers, because read() restores an omitted value only if the event is freshly constructed.
 */
#include "noteevent.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

void NoteEvent::write(XmlWriter& xml) const
{
    xml.stag("Event");
    xml.tag("pitch", _pitch, 0);
    xml.tag("ontime", _ontime, 0);
    xml.tag("len", _len, 1000);
    xml.etag();
}

void NoteEvent::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "pitch") {
            _pitch = e.readInt();
        } else if (tag == "ontime") {
            _ontime = e.readInt();
        } else if (tag == "len") {
            _len = e.readInt();
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
