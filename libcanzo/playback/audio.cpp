/*
 * Saves and restores the audio's path as the one child of an Audio element; the encoded bytes stay
 * out of it.
 */
#include "audio.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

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
