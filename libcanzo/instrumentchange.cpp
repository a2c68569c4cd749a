#include "instrumentchange.h"

#include "instrument.h"

namespace Cv {

InstrumentChange::InstrumentChange(Score* s)
    : Element(s, ElementFlag::NOTHING), _instrument(new Instrument)
{
}

InstrumentChange::InstrumentChange(const Instrument& i, Score* s)
    : Element(s, ElementFlag::NOTHING), _instrument(new Instrument(i))
{
}

InstrumentChange::InstrumentChange(const InstrumentChange& ic)
    : Element(ic), _instrument(new Instrument(*ic._instrument)), _init(ic._init)
{
}

InstrumentChange::~InstrumentChange() = default;

void InstrumentChange::setInstrument(const Instrument& i)
{
    *_instrument = i;
}

}  // namespace Cv
