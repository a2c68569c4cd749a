/*
 * Redo takes the record out of the measure and undo reinserts it, each updating the flag that the
 * destructor reads.
 */
#include "undo/removemstaff.h"

#include "model/measure.h"
#include "model/mstaff.h"

namespace Cv {

RemoveMStaff::~RemoveMStaff()
{
    if (_removed) {
        delete _mstaff;
    }
}

void RemoveMStaff::redo(EditData*)
{
    _measure->removeMStaff(_mstaff, _idx);
    _removed = true;
}

void RemoveMStaff::undo(EditData*)
{
    _measure->insertMStaff(_mstaff, _idx);
    _removed = false;
}

}  // namespace Cv
