/*
 * Shifts the score's time and saves each staff's clef and key tables first, while they are still
 * whole.
 */
#include "undo/inserttime.h"

#include "model/score.h"

namespace Cv {

void InsertTime::redo(EditData*)
{
    _before.clear();
    for (Staff* st : _score->staves()) {
        _before.push_back({ st, st->clefList(), st->keyList() });
    }
    _score->insertTime(_tick, _len, _keepAtTick);
}

void InsertTime::undo(EditData*)
{
    _score->insertTime(_tick, -_len, _keepAtTick);
    // Restored after the shift back, which would otherwise move the saved entries too.
    for (const Tables& t : _before) {
        t.staff->clefList() = t.clefs;
        t.staff->keyList() = t.keys;
    }
    _before.clear();
}

}  // namespace Cv
