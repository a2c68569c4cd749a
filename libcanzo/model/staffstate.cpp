/*
 * Gives every staff state an Instrument of its own: the constructors allocate one and
 * setInstrument() copies into it, so none is shared.
 */
#include "staffstate.h"

#include "instruments/instrument.h"

namespace Cv {

StaffState::StaffState(Score* s)
    : Element(s, ElementFlag::NOTHING), _instrument(new Instrument)
{
}

StaffState::StaffState(const StaffState& ss)
    : Element(ss), _staffStateType(ss._staffStateType), _instrument(new Instrument(*ss._instrument))
{
}

StaffState::~StaffState() = default;

void StaffState::setInstrument(const Instrument& i)
{
    *_instrument = i;
}

}  // namespace Cv
