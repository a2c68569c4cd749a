/*
 * Both directions pass the same staff bounds straight to the measure.
 */
#include "undo/removestaves.h"

#include "model/measure.h"

namespace Cv {

void RemoveStaves::redo(EditData*)
{
    _measure->removeStaves(_a, _b);
}

void RemoveStaves::undo(EditData*)
{
    _measure->insertStaves(_a, _b);
}

}  // namespace Cv
