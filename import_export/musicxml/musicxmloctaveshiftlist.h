#ifndef CV_MUSICXMLOCTAVESHIFTLIST_H
#define CV_MUSICXMLOCTAVESHIFTLIST_H

#include <QMap>

#include "core/fraction.h"

namespace Cv {

// Octave shifts of one staff by time: first the changes, after
// calcOctaveShiftShifts the shift in effect from each time on.
class MusicXmlOctaveShiftList : public QMap<Fraction, int>
{
public:
    int octaveShift(const Fraction f) const;
    void addOctaveShift(const int shift, const Fraction f);
    void calcOctaveShiftShifts();
};

}  // namespace Cv

#endif
