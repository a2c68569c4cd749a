/*
 * Answers staff questions that depend on a position in the score: the element overloads reduce to
 * the element's tick, and spatium multiplies the score's own value by mag.
 */
#include "staff.h"

#include "element.h"
#include "score.h"

namespace Cv {

int Staff::idx() const
{
    // The cast is only for the list's element type; the search changes nothing.
    return _score->staves().indexOf(const_cast<Staff*>(this));
}

const StaffType* Staff::staffTypeForElement(const Element* e) const
{
    return staffType(e->tick());
}

double Staff::mag(const Fraction& tick) const
{
    return staffType(tick)->small() ? _score->styleD(Sid::smallStaffMag) : 1.0;
}

double Staff::mag(const Element* e) const
{
    return mag(e->tick());
}

double Staff::spatium(const Fraction& tick) const
{
    return _score->spatium() * mag(tick);
}

double Staff::spatium(const Element* e) const
{
    return spatium(e->tick());
}

}  // namespace Cv
