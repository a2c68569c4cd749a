/*
 * Writes a layout break to XML, reads it back and offers its kind as a property. The kind is read
 * through setProperty, the same way a property edit takes, while the pause goes straight into its
 * field.
 */
#include "layoutbreak.h"

#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

LayoutBreak::LayoutBreak(Score* s)
    : Element(s, ElementFlag::SYSTEM)
{
}

// The kind by its name ("page", "line", "section", "nobreak"); the pause when set.
void LayoutBreak::write(XmlWriter& xml) const
{
    xml.stag(this);
    Element::writeProperties(xml);
    writeProperty(xml, Pid::LAYOUT_BREAK);
    xml.tag(Pid::PAUSE, _pause, 0.0);
    xml.etag();
}

void LayoutBreak::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            setProperty(Pid::LAYOUT_BREAK, Cv::readProperty(Pid::LAYOUT_BREAK, e));
        } else if (tag == "pause") {
            _pause = e.readDouble();
        } else if (!Element::readProperties(e)) {
            // Reached just for a tag that neither this class nor Element takes, so the tags
            // handled here have to be tested first.
            e.unknown();
        }
    }
}

QVariant LayoutBreak::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LAYOUT_BREAK: return int(_layoutBreakType);
    default: return Element::getProperty(id);
    }
}

bool LayoutBreak::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LAYOUT_BREAK:
        _layoutBreakType = Type(v.toInt());
        return true;
    default:
        return Element::setProperty(id, v);
    }
}

}  // namespace Cv
