#ifndef CV_CONNECTORINFOWRITER_H
#define CV_CONNECTORINFOWRITER_H

#include "connectorinfo.h"

namespace Cv {

class XmlWriter;

// Writes one connector piece: an element named by tagName() with the
// connector's type as attribute, holding the connector itself at the start
// piece and the locations of the neighbours relative to this piece.
class ConnectorInfoWriter : public ConnectorInfo
{
public:
    // A null connector is reported as a warning and writes nothing.
    ConnectorInfoWriter(XmlWriter& xml, const Element* current, const Element* connector, int track = -1,
                        const Fraction& frac = Fraction(-1, 1));

    ConnectorInfoWriter* prev() const { return static_cast<ConnectorInfoWriter*>(_prev); }
    ConnectorInfoWriter* next() const { return static_cast<ConnectorInfoWriter*>(_next); }

    // Nothing when the writer's filter does not let the connector pass.
    void write();

protected:
    virtual const char* tagName() const = 0;

    XmlWriter* _xml;
    const Element* _connector;
};

}  // namespace Cv

#endif
