#include "instrumentchange.h"

#include "instrument.h"
#include "part.h"
#include "staff.h"
#include "xmlreader.h"
#include "xmlwriter.h"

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

void InstrumentChange::write(XmlWriter& xml) const
{
    xml.stag(this);
    const Staff* st = staff();
    _instrument->write(xml, st ? st->part() : nullptr);
    Element::writeProperties(xml);
    xml.etag();
}

void InstrumentChange::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "Instrument") {
            Staff* st = staff();
            _instrument->read(e, st ? st->part() : nullptr);
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
