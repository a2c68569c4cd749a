/*
 * Inserts and removes a measure's staff record, with or without the matching segment slots, and
 * tracks who must delete the record.
 */
#include "insertmstaff.h"

#include "measure.h"
#include "mstaff.h"
#include "segment.h"

namespace Cv {

InsertMStaff::~InsertMStaff()
{
    // Once inserted, the record belongs to the measure. A slot command that was never redone holds
    // null, which delete ignores.
    if (!_inserted) {
        delete _mstaff;
    }
}

void InsertMStaff::redo(EditData*)
{
    // On the first redo the measure makes the record, and the command remembers it. Later redos
    // put that same record back, so pointers to it held by other commands stay valid.
    if (_slots && !_mstaff) {
        _measure->insertStaff(nullptr, _idx);
        _mstaff = _measure->mstaves()[size_t(_idx)];
    } else {
        if (_slots) {
            // The slots are opened here by hand, since insertMStaff is given only the record.
            for (Segment* s = _measure->first(); s; s = s->next()) {
                s->insertStaff(_idx);
            }
        }
        _measure->insertMStaff(_mstaff, _idx);
    }
    _inserted = true;
}

void InsertMStaff::undo(EditData*)
{
    if (_slots) {
        for (Segment* s = _measure->first(); s; s = s->next()) {
            s->removeStaff(_idx);
        }
    }
    _measure->removeMStaff(_mstaff, _idx);
    _inserted = false;
}

}  // namespace Cv
