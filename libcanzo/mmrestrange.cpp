#include "mmrestrange.h"

namespace Cv {

void MMRestRange::layout()
{
    // the text model gives the box; until then it takes no room
    setbbox(QRectF());
}

}  // namespace Cv
