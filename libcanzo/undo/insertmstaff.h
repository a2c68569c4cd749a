#ifndef CV_INSERTMSTAFF_H
#define CV_INSERTMSTAFF_H

#include "undo/undo.h"

namespace Cv {

class Measure;
class MStaff;

// Puts a staff record into a measure at idx; undo takes it out again. The
// record is owned by the command while it is out of the measure.
class InsertMStaff : public UndoCommand
{
public:
    InsertMStaff(Measure* m, MStaff* ms, int idx) : _measure(m), _mstaff(ms), _idx(idx) {}
    ~InsertMStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertMStaff"; }

private:
    Measure* _measure;
    MStaff* _mstaff;
    int _idx;
    bool _inserted = false;
};

}  // namespace Cv

#endif
