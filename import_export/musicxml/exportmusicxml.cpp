// The MusicXML writer is not built yet: every export reports so.

#include "exportmusicxml.h"

#include "canzo.h"

namespace Cv {

bool saveMxl(Score* /*score*/, QIODevice* /*device*/)
{
    Canzo::lastError = "compressed MusicXML export is not available yet";
    return false;
}

}  // namespace Cv
