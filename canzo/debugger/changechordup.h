#ifndef CV_CHANGECHORDUP_H
#define CV_CHANGECHORDUP_H

#include "notes/chordrest.h"
#include "undo/undo.h"

namespace Cv {

// Swaps a chord-rest's up flag with the carried one. The flag is layout's
// result: the change asks for no layout, the next one computes it anew.
class ChangeChordUp : public UndoCommand
{
public:
    ChangeChordUp(ChordRest* cr, bool up) : _cr(cr), _up(up) {}
    const char* name() const override { return "ChangeChordUp"; }

protected:
    void flip(EditData*) override
    {
        const bool up = _cr->up();
        _cr->setUp(_up);
        _up = up;
    }

private:
    ChordRest* _cr;
    bool _up;
};

}  // namespace Cv

#endif
