/*
 * Saves one piece of a connector as XML: the constructor notes the type and where the piece lies,
 * and write() then emits the tag with the connector and its neighbours' relative locations.
 */
#include "connectorinfowriter.h"

#include <QtDebug>

#include "model/element.h"
#include "file/xmlwriter.h"

namespace Cv {

ConnectorInfoWriter::ConnectorInfoWriter(XmlWriter& xml, const Element* current, const Element* connector,
                                         int track, const Fraction& frac)
    : ConnectorInfo(current, track, frac), _xml(&xml), _connector(connector)
{
    // the rest of the score can still be saved
    if (!connector) {
        qWarning("ConnectorInfoWriter::ConnectorInfoWriter(): invalid arguments: %p, %p",
                 static_cast<const void*>(connector), static_cast<const void*>(current));
        // The type and current location stay as the base class left them; write() tests for the
        // null connector before it uses anything else.
        return;
    }
    _type = connector->type();
    updateCurrentInfo(xml.clipboardMode(), &xml);
}

void ConnectorInfoWriter::write()
{
    XmlWriter& xml = *_xml;
    if (!_connector || !xml.canWrite(_connector)) {
        return;
    }
    const QString tag = QString("%1 type=\"%2\"").arg(QLatin1String(tagName()), QLatin1String(_connector->name()));
    // A piece without neighbours becomes an empty element, without the connector's own data.
    if (!hasPrevious() && !hasNext()) {
        xml.tagE(tag);
        return;
    }
    xml.stag(tag);
    if (!hasPrevious()) {
        _connector->write(xml);
    }
    if (hasPrevious()) {
        // toRelative() works on a copy, so the stored location stays unchanged.
        Location l = _prevLoc;
        l.toRelative(_currentLoc);
        xml.stag("prev");
        l.write(xml);
        xml.etag();
    }
    if (hasNext()) {
        Location l = _nextLoc;
        l.toRelative(_currentLoc);
        xml.stag("next");
        l.write(xml);
        xml.etag();
    }
    xml.etag();
}

}  // namespace Cv
