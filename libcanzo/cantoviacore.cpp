/*
 * Points cvCore at a static do-nothing core, so it starts non-null.
 */
#include "cantoviacore.h"

namespace Cv {

static CantoviaCore noCore;
CantoviaCore* cvCore = &noCore;

}  // namespace Cv
