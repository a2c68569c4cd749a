#ifndef CV_INSERTMSTAFF_H
#define CV_INSERTMSTAFF_H

#include "undo.h"

namespace Cv {

class Measure;
class MStaff;

// Gives a measure the per-staff data and segment slots of a staff inserted
// at idx; undo takes them out again and keeps them for the next redo.
class InsertMStaff : public UndoCommand
{
public:
    InsertMStaff(Measure* m, int idx) : _measure(m), _idx(idx) {}
    ~InsertMStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertMStaff"; }

private:
    Measure* _measure;
    int _idx;
    MStaff* _mstaff = nullptr;  // owned while undone
    bool _inserted = false;
};

}  // namespace Cv

#endif
