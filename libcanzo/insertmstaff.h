#ifndef CV_INSERTMSTAFF_H
#define CV_INSERTMSTAFF_H

#include "undo.h"

namespace Cv {

class Measure;
class MStaff;

// Puts a staff record into a measure at idx; undo takes it out again. The
// record is owned by the command while it is out of the measure.
// The form without a record also opens the segment slots of the staff and
// makes a new record on its first redo.
class InsertMStaff : public UndoCommand
{
public:
    InsertMStaff(Measure* m, MStaff* ms, int idx) : _measure(m), _mstaff(ms), _idx(idx), _slots(false) {}
    InsertMStaff(Measure* m, int idx) : _measure(m), _idx(idx), _slots(true) {}
    ~InsertMStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertMStaff"; }

private:
    Measure* _measure;
    MStaff* _mstaff = nullptr;
    int _idx;
    bool _slots;
    bool _inserted = false;
};

}  // namespace Cv

#endif
