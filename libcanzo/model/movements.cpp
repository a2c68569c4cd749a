/*
 * Creates the shared undo stack and deletes it after the pages.
 */
#include "movements.h"

#include "page.h"
#include "undo/undo.h"

namespace Cv {

Movements::Movements()
    : _undo(new UndoStack)
{
}

Movements::~Movements()
{
    qDeleteAll(_pages);
    delete _undo;
}

}  // namespace Cv
