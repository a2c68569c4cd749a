#ifndef CV_STAFF_H
#define CV_STAFF_H

#include "fraction.h"
#include "scoreelement.h"
#include "stafftypelist.h"

namespace Cv {

class Element;

// One staff of a score, with its staff types along the score. Staves are
// linked like elements. So far only what elements ask of their staff.
class Staff : public ScoreElement
{
public:
    explicit Staff(Score* s) : ScoreElement(s) {}

    ElementType type() const override { return ElementType::STAFF; }
    QVariant getProperty(Pid) const override { return QVariant(); }
    bool setProperty(Pid, const QVariant&) override { return false; }

    // Index in the score's staves, -1 when not there.
    int idx() const;

    const StaffType* staffType(const Fraction& tick) const { return &_staffTypeList.staffType(tick); }
    StaffType* staffType(const Fraction& tick) { return &_staffTypeList.staffType(tick); }
    const StaffType* staffTypeForElement(const Element*) const;
    StaffType* setStaffType(const Fraction& tick, const StaffType& st) { return _staffTypeList.setStaffType(tick, st); }

    // Magnification and spatium at a tick: a small staff type scales by the style's small-staff size.
    double mag(const Fraction& tick) const;
    double mag(const Element*) const;
    double spatium(const Fraction& tick) const;
    double spatium(const Element*) const;

private:
    StaffTypeList _staffTypeList;
};

}  // namespace Cv

#endif
