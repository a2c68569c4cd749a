#ifndef CV_SPANNERWRITER_H
#define CV_SPANNERWRITER_H

#include "connectorinfowriter.h"

namespace Cv {

class MeasureBase;
class Spanner;

// Writes one end of a spanner as a "Spanner" tag: the start tag carries the
// spanner and where its end lies, the end tag where its start lies, both
// relative to the element the tag is written at.
class SpannerWriter : public ConnectorInfoWriter
{
public:
    SpannerWriter(XmlWriter& xml, const Element* current, const Spanner* spanner, int track, const Fraction& frac,
                  bool start);

    // Measure index and position in it for tick; in clipboard mode measure 0
    // and the plain tick. A writer given finds the measure's index.
    static void fillSpannerPosition(Location& l, const MeasureBase* m, const Fraction& tick, bool clipboardmode,
                                    const XmlWriter* xml = nullptr);

protected:
    const char* tagName() const override { return "Spanner"; }
};

}  // namespace Cv

#endif
