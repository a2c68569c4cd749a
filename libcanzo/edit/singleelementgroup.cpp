/*
 * Forwards each stage of a drag to the one element held, asking for its layout only after the end.
 */
#include "singleelementgroup.h"

#include "model/element.h"

namespace Cv {

void SingleElementGroup::startDrag(EditData& ed)
{
    _e->startDrag(ed);
}

QRectF SingleElementGroup::drag(EditData& ed)
{
    return _e->drag(ed);
}

void SingleElementGroup::endDrag(EditData& ed)
{
    _e->endDrag(ed);
    _e->triggerLayout();
}

}  // namespace Cv
