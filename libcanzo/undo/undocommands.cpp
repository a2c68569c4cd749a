#include "undo/undocommands.h"

#include "score.h"
#include "part.h"
#include "spanner.h"
#include "staff.h"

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
    _element->score()->addElement(_element);
    _added = true;
}

void AddElement::undo(EditData*)
{
    _element->score()->removeElement(_element);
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
    _element->score()->removeElement(_element);
    _removed = true;
}

void RemoveElement::undo(EditData*)
{
    _element->score()->addElement(_element);
    _removed = false;
}

void InsertStaff::redo(EditData*)
{
    _staff->score()->insertStaff(_staff, _ridx);
}

void InsertStaff::undo(EditData*)
{
    _staff->score()->removeStaff(_staff);
}

RemoveStaff::RemoveStaff(Staff* s)
    : _staff(s), _ridx(s->rstaff())
{
}

void RemoveStaff::redo(EditData*)
{
    _staff->score()->removeStaff(_staff);
}

void RemoveStaff::undo(EditData*)
{
    _staff->score()->insertStaff(_staff, _ridx);
}

void InsertPart::redo(EditData*)
{
    _part->score()->insertPart(_part, _idx);
}

void InsertPart::undo(EditData*)
{
    _part->score()->removePart(_part);
}

void RemovePart::redo(EditData*)
{
    _part->score()->removePart(_part);
}

void RemovePart::undo(EditData*)
{
    _part->score()->insertPart(_part, _idx);
}

}  // namespace Cv
