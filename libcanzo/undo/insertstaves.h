#ifndef CV_INSERTSTAVES_H
#define CV_INSERTSTAVES_H

#include "undo/undo.h"

namespace Cv {

class Measure;

// Opens the segment slots of the staves [a, b) in a measure; undo closes them.
class InsertStaves : public UndoCommand
{
public:
    InsertStaves(Measure* m, int a, int b) : _measure(m), _a(a), _b(b) {}
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "InsertStaves"; }

private:
    Measure* _measure;
    int _a;
    int _b;
};

}  // namespace Cv

#endif
