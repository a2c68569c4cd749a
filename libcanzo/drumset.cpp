/*
 * Allocates the shared drum set once; repeated calls keep that object.
 */
#include "drumset.h"

namespace Cv {

Drumset* smDrumset = nullptr;

void initDrumset()
{
    if (!smDrumset) {
        smDrumset = new Drumset;
    }
}

}  // namespace Cv
