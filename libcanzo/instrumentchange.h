#ifndef CV_INSTRUMENTCHANGE_H
#define CV_INSTRUMENTCHANGE_H

#include <memory>

#include "element.h"

namespace Cv {

class Instrument;

// A change of instrument in a part at a segment; it carries the new instrument.
class InstrumentChange : public Element
{
public:
    explicit InstrumentChange(Score* s);
    InstrumentChange(const Instrument& i, Score* s);
    InstrumentChange(const InstrumentChange&);
    ~InstrumentChange() override;

    ElementType type() const override { return ElementType::INSTRUMENT_CHANGE; }
    InstrumentChange* clone() const override { return new InstrumentChange(*this); }

    Instrument* instrument() const { return _instrument.get(); }
    // Stores a copy.
    void setInstrument(const Instrument&);
    // file form: the element's properties and the new instrument
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    // Whether the change was just made and still needs its set-up.
    bool init() const { return _init; }
    void setInit(bool v) { _init = v; }

private:
    std::unique_ptr<Instrument> _instrument;
    bool _init = false;
};

}  // namespace Cv

#endif
