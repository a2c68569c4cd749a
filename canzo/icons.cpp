#include "icons.h"

namespace Cv {

QIcon* icons[ICONS_COUNT] = {};

}  // namespace Cv
