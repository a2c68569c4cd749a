/*
 * Marks ranges and finds their ends by looking up the boundaries next to a tick.
 */
#include "rangemap.h"

namespace Cv {

void RangeMap::setOccupied(int begin, int end)
{
    auto p = _status.upper_bound(begin);
    if (p == _status.begin()) {
        _status.emplace(begin, Range::BEGIN);
    } else if ((--p)->second == Range::END) {
        // Joins touching ranges: [0, 10) followed by [10, 20) leaves only the boundaries 0 and 20.
        if (p->first == begin) {
            _status.erase(p);
        } else {
            _status.emplace(begin, Range::BEGIN);
        }
    }
    auto q = _status.lower_bound(end);
    if (q != _status.end() && q->second == Range::END) {
        return;
    }
    if (q != _status.end() && q->first == end) {
        _status.erase(q);
        return;
    }
    _status.emplace(end, Range::END);
}

int RangeMap::occupiedRangeEnd(int tick) const
{
    // upper_bound() skips a boundary at tick itself, so an end is outside its range.
    auto i = _status.upper_bound(tick);
    if (i == _status.end() || i == _status.begin()) {
        return tick;
    }
    return i->second == Range::END ? i->first : tick;
}

}  // namespace Cv
