#ifndef CV_STAFFSTATE_H
#define CV_STAFFSTATE_H

#include <memory>

#include "element.h"

namespace Cv {

class Instrument;

enum class StaffStateType : char {
    INSTRUMENT = 0, TYPE, VISIBLE, INVISIBLE
};

// A change of a staff's state at a segment; the instrument kind carries
// the new instrument.
class StaffState : public Element
{
public:
    explicit StaffState(Score* s);
    StaffState(const StaffState&);
    ~StaffState() override;

    ElementType type() const override { return ElementType::STAFF_STATE; }
    StaffState* clone() const override { return new StaffState(*this); }

    StaffStateType staffStateType() const { return _staffStateType; }
    void setStaffStateType(StaffStateType t) { _staffStateType = t; }
    Instrument* instrument() const { return _instrument.get(); }
    // Stores a copy.
    void setInstrument(const Instrument&);

private:
    StaffStateType _staffStateType = StaffStateType::INSTRUMENT;
    std::unique_ptr<Instrument> _instrument;
};

}  // namespace Cv

#endif
