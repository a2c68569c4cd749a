#ifndef CV_CHANGEELEMENT_H
#define CV_CHANGEELEMENT_H

#include "undo/undo.h"

namespace Cv {

class Element;

// Replaces an element by another in the first one's parent; undo puts the
// first one back. The command owns whichever of the two is out of the score.
class ChangeElement : public UndoCommand
{
public:
    ChangeElement(Element* oldElement, Element* newElement) : _oldElement(oldElement), _newElement(newElement) {}
    ~ChangeElement() override;
    const char* name() const override { return "ChangeElement"; }

protected:
    void flip(EditData*) override;

private:
    // Every flip swaps the two, so _newElement is always the one out of the score.
    Element* _oldElement;
    Element* _newElement;
};

}  // namespace Cv

#endif
