/*
 * Creates an undo stack on construction and deletes it on destruction.
 */
#include "movements.h"

#include "undo.h"

namespace Cv {

Movements::Movements()
    : _undo(new UndoStack)
{
}

Movements::~Movements()
{
    delete _undo;
}

}  // namespace Cv
