#include "audio.h"

#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

void Audio::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "path") {
            _path = e.readElementText();
        } else {
            e.unknown();
        }
    }
}

void Audio::write(XmlWriter& xml) const
{
    xml.stag("Audio");
    xml.tag("path", _path);
    xml.etag();
}

}  // namespace Cv
