#ifndef CV_MXML_ATTRIBUTES_H
#define CV_MXML_ATTRIBUTES_H

#include "file/xmlwriter.h"

namespace Cv {

// The pending MusicXML "attributes" element: consecutive attribute children
// share one element, and any other content closes it first.
class Attributes
{
public:
    void start() { _inAttributes = false; }
    void doAttr(XmlWriter& xml, bool attr)
    {
        if (attr && !_inAttributes) {
            xml.stag("attributes");
            _inAttributes = true;
        } else if (!attr && _inAttributes) {
            xml.etag();
            _inAttributes = false;
        }
    }
    void stop(XmlWriter& xml)
    {
        if (_inAttributes) {
            xml.etag();
            _inAttributes = false;
        }
    }

private:
    bool _inAttributes = false;
};

}  // namespace Cv

#endif
