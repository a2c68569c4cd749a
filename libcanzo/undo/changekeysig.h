#ifndef CV_CHANGEKEYSIG_H
#define CV_CHANGEKEYSIG_H

#include "keysigevent.h"
#include "undo/undo.h"

namespace Cv {

class KeySig;

// Swaps the event of a key signature with the carried one and records the
// event in force in its staff's key list.
class ChangeKeySig : public UndoCommand
{
public:
    ChangeKeySig(KeySig* k, const KeySigEvent& e) : _keysig(k), _event(e) {}
    const char* name() const override { return "ChangeKeySig"; }

protected:
    void flip(EditData*) override;

private:
    KeySig* _keysig;
    KeySigEvent _event;
};

}  // namespace Cv

#endif
