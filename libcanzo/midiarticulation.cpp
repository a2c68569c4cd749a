/*
 * Reads and writes one named articulation: the name is an attribute, the other fields are child
 * elements. Fields missing from the input keep the values they had before read().
 */
#include "midiarticulation.h"

#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

void MidiArticulation::read(XmlReader& e)
{
    name = e.attribute("name");
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "descr") {
            descr = e.readElementText();
        } else if (tag == "velocity") {
            velocity = e.readInt();
        } else if (tag == "gateTime") {
            gateTime = e.readInt();
        } else {
            e.unknown();
        }
    }
}

void MidiArticulation::write(XmlWriter& xml) const
{
    // The name is escaped here because it becomes part of the tag text.
    xml.stag(QString("Articulation name=\"%1\"").arg(XmlWriter::xmlString(name)));
    if (!descr.isEmpty()) {
        xml.tag("descr", descr);
    }
    xml.tag("velocity", velocity);
    xml.tag("gateTime", gateTime);
    xml.etag();
}

}  // namespace Cv
