#include "scorefont.h"

namespace Cv {

void initScoreFonts()
{
}

}  // namespace Cv
