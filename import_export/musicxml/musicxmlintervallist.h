#ifndef CV_MUSICXMLINTERVALLIST_H
#define CV_MUSICXMLINTERVALLIST_H

#include <QMap>

#include "core/fraction.h"
#include "core/interval.h"

namespace Cv {

// The transposition of a MusicXML part in effect from a time on.
class MusicXmlIntervalList : public QMap<Fraction, Interval>
{
public:
    // The interval of the last entry at or before the time; none before the first.
    Interval interval(const Fraction f) const;
};

}  // namespace Cv

#endif
