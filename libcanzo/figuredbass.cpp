/*
 * Sets up figured bass as movable, staff-relative text that uses the empty element style.
 */
#include "figuredbass.h"

namespace Cv {

FiguredBass::FiguredBass(Score* s)
    : TextBase(s, Tid::DEFAULT, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&emptyStyle);
}

bool FiguredBass::readConfigFile(const QString&)
{
    return false;
}

}  // namespace Cv
