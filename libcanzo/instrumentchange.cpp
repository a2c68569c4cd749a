/*
 * Ties a styled text to a private copy of the instrument that takes effect at its place in the
 * score. Each constructor allocates that instrument, so the other methods use it without a null
 * check. Writing and reading hand the instrument's part of the element to the instrument itself
 * and leave the rest to the text base class.
 */
#include "instrumentchange.h"

#include "instrument.h"
#include "part.h"
#include "staff.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

InstrumentChange::InstrumentChange(Score* s)
    : TextBase(s, Tid::INSTRUMENT_CHANGE), _instrument(new Instrument)
{
    initElementStyle(&emptyStyle);
}

InstrumentChange::InstrumentChange(const Instrument& i, Score* s)
    : TextBase(s, Tid::INSTRUMENT_CHANGE), _instrument(new Instrument(i))
{
    initElementStyle(&emptyStyle);
}

// Clones the instrument as well, so editing the copy's instrument leaves the original's alone.
InstrumentChange::InstrumentChange(const InstrumentChange& ic)
    : TextBase(ic), _instrument(new Instrument(*ic._instrument)), _init(ic._init)
{
}

QVariant InstrumentChange::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::INSTRUMENT_CHANGE);
    }
    return TextBase::propertyDefault(id);
}

// Defined here, where Instrument is a complete type; the unique_ptr in the class cannot delete a
// type that is only declared.
InstrumentChange::~InstrumentChange() = default;

// Assigns into the existing object, so a pointer obtained earlier from instrument() stays valid
// and sees the new values.
void InstrumentChange::setInstrument(const Instrument& i)
{
    *_instrument = i;
}

void InstrumentChange::write(XmlWriter& xml) const
{
    xml.stag(this);
    const Staff* st = staff();
    // An element without a staff has no part to offer, so the instrument is written with a null
    // part.
    _instrument->write(xml, st ? st->part() : nullptr);
    TextBase::writeProperties(xml);
    xml.etag();
}

void InstrumentChange::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "Instrument") {
            Staff* st = staff();
            _instrument->read(e, st ? st->part() : nullptr);
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
