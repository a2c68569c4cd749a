#ifndef CV_CHANGEKEYSIG_H
#define CV_CHANGEKEYSIG_H

#include "signatures/keysigevent.h"
#include "undo/undo.h"

namespace Cv {

class KeySig;

// Swaps the event and courtesy flag of a key signature with the carried
// ones. With evtInStaff the event is entered in the staff's key list and the
// segment is enabled; otherwise a key change at the tick is removed and the
// segment disabled. The flag then records whether the staff had a change there.
class ChangeKeySig : public UndoCommand
{
public:
    ChangeKeySig(KeySig* k, const KeySigEvent& e, bool showCourtesy, bool evtInStaff = true)
        : _keysig(k), _event(e), _showCourtesy(showCourtesy), _evtInStaff(evtInStaff) {}
    const char* name() const override { return "ChangeKeySig"; }

protected:
    void flip(EditData*) override;

private:
    KeySig* _keysig;
    KeySigEvent _event;
    bool _showCourtesy;
    bool _evtInStaff;
};

}  // namespace Cv

#endif
