/*
 * Moves the element and keeps its former parent and staff for the next flip, so both are read
 * before anything changes.
 */
#include "undo/changeparent.h"

#include "model/element.h"
#include "model/segment.h"

namespace Cv {

void ChangeParent::flip(EditData*)
{
    Element* parent = _element->parent();
    const int staffIdx = _element->track() / VOICES;
    parent->remove(_element);
    _element->setParent(_parent);
    _element->setTrack(_staffIdx * VOICES);
    _parent->add(_element);
    _parent = parent;
    _staffIdx = staffIdx;
}

}  // namespace Cv
