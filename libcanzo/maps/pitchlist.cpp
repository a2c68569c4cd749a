/*
 * Finds the offset in force by stepping back from upper_bound().
 */
#include "pitchlist.h"

namespace Cv {

int PitchList::pitchOffset(int tick) const
{
    auto i = upper_bound(tick);
    if (i == begin()) {
        return 0;
    }
    return std::prev(i)->second;
}

}  // namespace Cv
