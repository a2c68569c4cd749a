/*
 * Converts semitones to diatonic steps and staff lines to clef-relative steps.
 */
#include "utils.h"

#include "clef.h"
#include "interval.h"

namespace Cv {

int chromatic2diatonic(int semitones)
{
    // Interval list entries for 0 to 11 semitones.
    static const int il[12] = { 0, 3, 4, 7, 8, 11, 12, 14, 17, 18, 21, 22 };
    // Negatives are mirrored, as % would give a negative index; 14 uses il[2] = 4 plus 7 steps.
    if (semitones < 0) {
        return -chromatic2diatonic(-semitones);
    }
    return intervalList[il[semitones % 12]].diatonic + 7 * (semitones / 12);
}

int relStep(int line, ClefType clef)
{
    return ClefInfo::pitchOffset(clef) - line;
}

}  // namespace Cv
