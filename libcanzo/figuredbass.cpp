#include "figuredbass.h"

namespace Cv {

bool FiguredBass::readConfigFile(const QString&)
{
    return false;
}

}  // namespace Cv
