// Plain and compressed MusicXML files.

#include "exportmusicxml.h"

#include "canzo.h"

namespace Cv {

bool saveXml(Score*, QIODevice*)
{
    Canzo::lastError = "MusicXML export is not available yet";
    return false;
}

bool saveXml(Score*, const QString&)
{
    Canzo::lastError = "MusicXML export is not available yet";
    return false;
}

bool saveMxl(Score*, QIODevice*)
{
    Canzo::lastError = "compressed MusicXML export is not available yet";
    return false;
}

bool saveMxl(Score*, const QString&)
{
    Canzo::lastError = "compressed MusicXML export is not available yet";
    return false;
}

}  // namespace Cv
