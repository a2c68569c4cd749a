/*
 * Finds, stores and removes the staff types of one staff by tick. The type at tick 0 has its own
 * field and later changes sit in a map, so a lookup steps back one entry from upper_bound and
 * falls back to the field when no change comes before. Pointers into the map stay good while other
 * ticks change, but end with the removal of their own tick.
 */
#include "stafftypelist.h"

namespace Cv {

namespace {

// The type of a negative tick, made at load: asked for at every size check.
const StaffType beforeStartType;

const StaffType& beforeStart()
{
    return beforeStartType;
}

}  // namespace

const StaffType& StaffTypeList::staffType(const Fraction& tick) const
{
    if (tick < Fraction(0, 1)) {
        return beforeStart();
    }
    if (_staffTypeChanges.empty()) {
        return _firstStaffType;
    }
    auto i = _staffTypeChanges.upper_bound(tick.ticks());
    if (i == _staffTypeChanges.begin()) {
        return _firstStaffType;
    }
    return std::prev(i)->second;
}

StaffType& StaffTypeList::staffType(const Fraction& tick)
{
    if (_staffTypeChanges.empty()) {
        return _firstStaffType;
    }
    auto i = _staffTypeChanges.upper_bound(tick.ticks());
    if (i == _staffTypeChanges.begin()) {
        return _firstStaffType;
    }
    return std::prev(i)->second;
}

bool StaffTypeList::sameSizeAtEveryTick() const
{
    return _staffTypeChanges.empty() && _firstStaffType.small() == beforeStart().small()
           && _firstStaffType.userMag() == beforeStart().userMag();
}

StaffType* StaffTypeList::setStaffType(const Fraction& tick, const StaffType& st)
{
    const int t = tick.ticks();
    // A change before the start would hide the first type at every tick.
    if (t < 0) {
        return nullptr;
    }
    if (t == 0) {
        _firstStaffType = st;
        return &_firstStaffType;
    }
    StaffType& stored = _staffTypeChanges[t];
    stored = st;
    return &stored;
}

bool StaffTypeList::removeStaffType(const Fraction& tick)
{
    const int t = tick.ticks();
    // The start must have a type, so removal here only resets it to a default-constructed one.
    if (t == 0) {
        _firstStaffType = StaffType();
        return true;
    }
    return _staffTypeChanges.erase(t) > 0;
}

std::pair<int, int> StaffTypeList::staffTypeRange(const Fraction& tick) const
{
    if (tick < Fraction(0, 1)) {
        return { -1, -1 };
    }
    // With changes at 480 and 960, tick 500 gives (480, 960), tick 0 gives (0, 480) and tick 960
    // gives (960, -1).
    auto next = _staffTypeChanges.upper_bound(tick.ticks());
    const int start = next == _staffTypeChanges.begin() ? 0 : std::prev(next)->first;
    const int end = next == _staffTypeChanges.end() ? -1 : next->first;
    return { start, end };
}

}  // namespace Cv
