#ifndef CV_CHANGEPARENT_H
#define CV_CHANGEPARENT_H

#include "undo/undo.h"

namespace Cv {

class Element;

// Moves an element to another parent and staff; undo moves it back.
class ChangeParent : public UndoCommand
{
public:
    ChangeParent(Element* e, Element* p, int staffIdx) : _element(e), _parent(p), _staffIdx(staffIdx) {}
    const char* name() const override { return "ChangeParent"; }

protected:
    void flip(EditData*) override;

private:
    Element* _element;
    Element* _parent;
    int _staffIdx;
};

}  // namespace Cv

#endif
