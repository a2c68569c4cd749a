/*
 * Keeps the organ stops of a text as one bit mask per group. Getter and setter share the bounds
 * test from aeolusStopCount, which gives 0 for an unknown group, so a bad group or index never
 * reaches the array.
 */
#include "stafftextbase.h"

namespace Cv {

StaffTextBase::StaffTextBase(Score* s, Tid tid, ElementFlags f)
    : TextBase(s, tid, f)
{
}

int StaffTextBase::aeolusStopCount(int group)
{
    static const int counts[AEOLUS_GROUPS] { 12, 13, 16, 16 };
    return group >= 0 && group < AEOLUS_GROUPS ? counts[group] : 0;
}

bool StaffTextBase::getAeolusStop(int group, int idx) const
{
    if (idx < 0 || idx >= aeolusStopCount(group)) {
        return false;
    }
    return _aeolusStops[group] & (1 << idx);
}

void StaffTextBase::setAeolusStop(int group, int idx, bool on)
{
    if (idx < 0 || idx >= aeolusStopCount(group)) {
        return;
    }
    if (on) {
        _aeolusStops[group] |= 1 << idx;
    } else {
        _aeolusStops[group] &= ~(1 << idx);
    }
}

}  // namespace Cv
