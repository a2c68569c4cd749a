#include "cvversion.h"

namespace Cv {

QString revision;

}  // namespace Cv
