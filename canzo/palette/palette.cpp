#include "palette.h"

#include "preferences.h"

namespace Cv {

double Palette::guiMag()
{
    return preferences.getDouble("application/paletteScale");
}

}  // namespace Cv
