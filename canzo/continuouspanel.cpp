#include "continuouspanel.h"

namespace Cv {

void ContinuousPanel::paint(const QRect& /*r*/, QPainter& /*p*/)
{
    // the panel's content is drawn once its layout is in place; until then
    // it shows nothing
    _visible = false;
}

}  // namespace Cv
