#ifndef CV_TUPLETCOMMON_H
#define CV_TUPLETCOMMON_H

#include <set>

namespace Cv {
namespace MidiTuplet {

// The later candidate positions that conflict with one candidate.
struct TupletCommon
{
    std::set<int> commonIndexes;
};

}  // namespace MidiTuplet
}  // namespace Cv

#endif
