#ifndef CV_STAFFTYPELIST_H
#define CV_STAFFTYPELIST_H

#include <map>
#include <utility>

#include "core/fraction.h"
#include "stafftype.h"

namespace Cv {

class Score;
class XmlReader;

// The staff types of one staff along the score: the type from the start
// and the changes after it, keyed by integer tick. The type in force at a
// tick is the last change at or before it.
class StaffTypeList
{
public:
    const StaffType& staffType(const Fraction& tick) const;
    StaffType& staffType(const Fraction& tick);

    // Stores a copy of st at tick and returns the stored type. Tick 0 is the
    // type from the start; a negative tick stores nothing and gives null.
    StaffType* setStaffType(const Fraction& tick, const StaffType& st);
    bool removeStaffType(const Fraction& tick);

    // Whether the types of all ticks, negative ones too, are of one size
    // (small or not, and user scale).
    bool sameSizeAtEveryTick() const;

    // Ticks of the change in force at tick (0 when none) and of the next
    // change (-1 when none); (-1, -1) for a negative tick.
    std::pair<int, int> staffTypeRange(const Fraction& tick) const;

    // Changes are read by the staff and entered with setStaffType.
    void read(XmlReader&, Score*) {}

    const StaffType& firstStaffType() const { return _firstStaffType; }
    const std::map<int, StaffType>& staffTypeChanges() const { return _staffTypeChanges; }

private:
    StaffType _firstStaffType;
    std::map<int, StaffType> _staffTypeChanges;
};

}  // namespace Cv

#endif
