#ifndef CV_INSTRUMENTCHANGE_H
#define CV_INSTRUMENTCHANGE_H

#include <memory>
#include <vector>

#include "text/textbase.h"

namespace Cv {

class Clef;
class Instrument;
class KeySig;

// A change of instrument in a part at a segment; it carries the new instrument.
class InstrumentChange : public TextBase
{
public:
    explicit InstrumentChange(Score* s);
    InstrumentChange(const Instrument& i, Score* s);
    InstrumentChange(const InstrumentChange&);
    ~InstrumentChange() override;

    ElementType type() const override { return ElementType::INSTRUMENT_CHANGE; }
    InstrumentChange* clone() const override { return new InstrumentChange(*this); }
    // one change per application, at its start
    bool placeMultiple() const override { return false; }
    QVariant propertyDefault(Pid id) const override;

    Instrument* instrument() const { return _instrument.get(); }
    // Stores a copy.
    void setInstrument(const Instrument&);
    // Through undo: makes i (a copy) the part's instrument from this change
    // on, respells the part's music up to its next change for i's
    // transposition and names i in the text.
    void setupInstrument(const Instrument* i);
    // file form: the new instrument and the text's properties
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    // The key signatures and clefs made for this change on its part's staves.
    std::vector<KeySig*> keySigs() const;
    std::vector<Clef*> clefs() const;

    // Whether the change was just made and still needs its set-up.
    bool init() const { return _init; }
    void setInit(bool v) { _init = v; }

private:
    std::unique_ptr<Instrument> _instrument;
    bool _init = false;
};

}  // namespace Cv

#endif
