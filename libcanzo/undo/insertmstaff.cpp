/*
 * Moves a staff record in and out of a measure, with _inserted telling the destructor whether the
 * command still owns it.
 */
#include "undo/insertmstaff.h"

#include "model/measure.h"
#include "model/mstaff.h"

namespace Cv {

InsertMStaff::~InsertMStaff()
{
    if (!_inserted) {
        delete _mstaff;
    }
}

void InsertMStaff::redo(EditData*)
{
    _measure->insertMStaff(_mstaff, _idx);
    _inserted = true;
}

void InsertMStaff::undo(EditData*)
{
    _measure->removeMStaff(_mstaff, _idx);
    _inserted = false;
}

}  // namespace Cv
