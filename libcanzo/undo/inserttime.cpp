#include "undo/inserttime.h"

#include "score.h"

namespace Cv {

void InsertTime::redo(EditData*)
{
    _score->insertTime(_tick, _len, _keepAtTick);
}

void InsertTime::undo(EditData*)
{
    _score->insertTime(_tick, -_len, _keepAtTick);
}

}  // namespace Cv
