#ifndef CV_REMOVEMSTAFF_H
#define CV_REMOVEMSTAFF_H

#include "undo/undo.h"

namespace Cv {

class Measure;
class MStaff;

// Takes the staff record at idx out of a measure; undo puts it back. The
// record is owned by the command while it is out of the measure.
class RemoveMStaff : public UndoCommand
{
public:
    RemoveMStaff(Measure* m, MStaff* ms, int idx) : _measure(m), _mstaff(ms), _idx(idx) {}
    ~RemoveMStaff() override;
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "RemoveMStaff"; }

private:
    Measure* _measure;
    MStaff* _mstaff;
    int _idx;
    bool _removed = false;
};

}  // namespace Cv

#endif
