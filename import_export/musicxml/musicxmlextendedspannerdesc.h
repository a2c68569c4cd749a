#ifndef CV_MUSICXMLEXTENDEDSPANNERDESC_H
#define CV_MUSICXMLEXTENDEDSPANNERDESC_H

#include <QString>

#include "core/fraction.h"

namespace Cv {

class SLine;

// A line spanner waiting for its other end: the spanner and, when the stop
// came first, where it ends.
struct MusicXmlExtendedSpannerDesc {
    SLine* sp = nullptr;
    Fraction tick2 = Fraction(0, 1);
    int track2 = 0;
    bool isStarted = false;
    bool isStopped = false;
    QString toString() const;
};

}  // namespace Cv

#endif
