#ifndef CV_RANGEMAP_H
#define CV_RANGEMAP_H

#include <map>

namespace Cv {

// Half-open ranges of unrolled ticks, kept as begin and end boundaries;
// ranges that touch are joined.
class RangeMap
{
public:
    enum class Range : char {
        BEGIN, END
    };

    // Marks [begin, end) occupied.
    void setOccupied(int begin, int end);
    // The end of the occupied range holding tick, or tick itself.
    int occupiedRangeEnd(int tick) const;
    void clear() { _status.clear(); }
    const std::map<int, Range>& boundaries() const { return _status; }

private:
    std::map<int, Range> _status;
};

}  // namespace Cv

#endif
