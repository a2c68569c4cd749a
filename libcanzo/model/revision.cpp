/*
 * Loads and saves one revision record as XML; the links to parent and branches are not part of it.
 */
#include "revision.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

Revision::Revision()
    : _dateTime(QDateTime::currentDateTime())
{
}

void Revision::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef& tag(e.name());
        if (tag == "id") {
            _id = e.readElementText();
        } else if (tag == "diff") {
            _diff = e.readElementText();
        } else if (tag == "date") {
            // Parses Qt's default text format, the one write() produces, so both must change
            // together. That format has whole seconds only.
            _dateTime = QDateTime::fromString(e.readElementText());
        } else {
            e.unknown();
        }
    }
}

void Revision::write(XmlWriter& xml) const
{
    xml.stag("Revision");
    xml.tag("id", _id);
    xml.tag("date", _dateTime.toString());
    xml.tag("diff", _diff);
    xml.etag();
}

}  // namespace Cv
