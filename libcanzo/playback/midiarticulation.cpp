#include "midiarticulation.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Per cent of a note's velocity or length; a wilder value would overflow
// the products playback makes of it.
constexpr int maxPercent = 1000;

}  // namespace

void MidiArticulation::read(XmlReader& e)
{
    name = e.attribute("name");
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "descr") {
            descr = e.readElementText();
        } else if (tag == "velocity" || tag == "gateTime") {
            const bool isVelocity = tag == "velocity";
            const int v = e.readInt();
            if (e.inBounds(isVelocity ? "Articulation velocity" : "Articulation gateTime", v, 0, maxPercent)) {
                (isVelocity ? velocity : gateTime) = v;
            }
        } else {
            e.unknown();
        }
    }
}

void MidiArticulation::write(XmlWriter& xml) const
{
    xml.stag(QString("Articulation name=\"%1\"").arg(XmlWriter::xmlString(name)));
    if (!descr.isEmpty()) {
        xml.tag("descr", descr);
    }
    xml.tag("velocity", velocity);
    xml.tag("gateTime", gateTime);
    xml.etag();
}

}  // namespace Cv
