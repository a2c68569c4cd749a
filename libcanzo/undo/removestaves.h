#ifndef CV_REMOVESTAVES_H
#define CV_REMOVESTAVES_H

#include "undo/undo.h"

namespace Cv {

class Measure;

// Closes the segment slots of the staves [a, b) in a measure; undo opens them.
class RemoveStaves : public UndoCommand
{
public:
    RemoveStaves(Measure* m, int a, int b) : _measure(m), _a(a), _b(b) {}
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "RemoveStaves"; }

private:
    Measure* _measure;
    int _a;
    int _b;
};

}  // namespace Cv

#endif
