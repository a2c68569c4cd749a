/*
 * Flip commands trade their stored values with the live ones, so the same call reverses itself.
 * Adding and removing go through the element's parent. A flag records whether the element is out
 * of its parent, and only then does the command's destructor delete it.
 */
#include "undocommands.h"

#include "score.h"
#include "spanner.h"

namespace Cv {

void ChangeStartEndSpanner::flip(EditData*)
{
    Element* s = _spanner->startElement();
    Element* e = _spanner->endElement();
    _spanner->setStartElement(_start);
    _spanner->setEndElement(_end);
    _start = s;
    _end = e;
}

void ChangeStyle::flip(EditData*)
{
    CvStyle old = _score->style();
    const double oldSpatium = _score->spatium();
    _score->setStyle(_style, _overlap);
    if (_score->spatium() != oldSpatium) {
        _score->spatiumChanged(oldSpatium, _score->spatium());
    }
    _score->styleChanged();
    _style = old;
    // The overlap applies to the first flip only; later ones must swap in the whole stored style.
    _overlap = false;
}

AddElement::~AddElement()
{
    if (!_added) {
        delete _element;
    }
}

void AddElement::redo(EditData*)
{
    _element->parent()->add(_element);
    _added = true;
}

void AddElement::undo(EditData*)
{
    _element->parent()->remove(_element);
    _added = false;
}

RemoveElement::~RemoveElement()
{
    if (_removed) {
        delete _element;
    }
}

void RemoveElement::redo(EditData*)
{
    _element->parent()->remove(_element);
    _removed = true;
}

void RemoveElement::undo(EditData*)
{
    _element->parent()->add(_element);
    _removed = false;
}

}  // namespace Cv
