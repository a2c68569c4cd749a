#include "undo/changekeysig.h"

#include "keysig.h"
#include "staff.h"

namespace Cv {

void ChangeKeySig::flip(EditData*)
{
    const KeySigEvent old = _keysig->keySigEvent();
    _keysig->setKeySigEvent(_event);
    _event = old;
    if (Staff* st = _keysig->staff()) {
        st->setKey(_keysig->tick(), _keysig->keySigEvent());
    }
    _keysig->triggerLayout();
}

}  // namespace Cv
