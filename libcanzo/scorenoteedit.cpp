// The score's editing commands on notes, as far as notes need them so far:
// replacing an element and setting a note's accidental, both undoable.

#include "accidental.h"
#include "changeelement.h"
#include "note.h"
#include "score.h"

namespace Cv {

void Score::undoChangeElement(Element* oldElement, Element* newElement)
{
    undo(new ChangeElement(oldElement, newElement));
}

void Score::changeAccidental(Note* note, AccidentalType accidental)
{
    Accidental* old = note->accidental();
    if (accidental == AccidentalType::NONE) {
        if (old) {
            undoRemoveElement(old);
        }
        return;
    }
    Accidental* a = new Accidental(this);
    a->setParent(note);
    a->setAccidentalType(accidental);
    a->setRole(AccidentalRole::USER);
    if (old) {
        undoChangeElement(old, a);
    } else {
        undoAddElement(a);
    }
}

}  // namespace Cv
