/*
 * Hands the measure the same range both ways, so undo closes what redo opened.
 */
#include "undo/insertstaves.h"

#include "model/measure.h"

namespace Cv {

void InsertStaves::redo(EditData*)
{
    _measure->insertStaves(_a, _b);
}

void InsertStaves::undo(EditData*)
{
    _measure->removeStaves(_a, _b);
}

}  // namespace Cv
