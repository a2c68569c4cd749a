#include "scoreload.h"

namespace Cv {

int ScoreLoad::_loading = 0;

}  // namespace Cv
