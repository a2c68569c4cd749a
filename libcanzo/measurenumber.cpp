#include "measurenumber.h"

namespace Cv {

void MeasureNumber::layout()
{
    // the text model gives the box; until then it takes no room
    setbbox(QRectF());
}

}  // namespace Cv
