// What the commands ask of the selection: the position it stands for.

#include "chord.h"
#include "chordrest.h"
#include "note.h"
#include "score.h"
#include "selection.h"

namespace Cv {

Fraction Score::pos() const
{
    const Element* e = _selection.activeCR();
    if (!e) {
        e = _selection.element();
    }
    if (!e) {
        return Fraction(-1, 1);
    }
    if (e->type() == ElementType::NOTE) {
        return static_cast<const Note*>(e)->chord()->tick();
    }
    if (e->isChordRest()) {
        return static_cast<const ChordRest*>(e)->tick();
    }
    return Fraction(-1, 1);
}

}  // namespace Cv
