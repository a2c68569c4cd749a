#include "undo/changeelement.h"

#include <utility>

#include "element.h"

namespace Cv {

ChangeElement::~ChangeElement()
{
    delete _newElement;
}

void ChangeElement::flip(EditData*)
{
    Element* parent = _oldElement->parent();
    _newElement->setParent(parent);
    parent->change(_oldElement, _newElement);
    std::swap(_oldElement, _newElement);
}

}  // namespace Cv
