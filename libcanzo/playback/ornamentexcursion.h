#ifndef CV_ORNAMENTEXCURSION_H
#define CV_ORNAMENTEXCURSION_H

#include <set>
#include <vector>

#include "core/canzo.h"
#include "symid.h"

namespace Cv {

// The shape of an ornament in diatonic steps from its note: a prefix played
// once, a body (repeated to fill the note when asked) and a suffix.
struct OrnamentExcursion {
    SymId symbol;
    std::set<Canzo::OrnamentStyle> styles;   // empty: every style
    int toneTicks;
    std::vector<int> prefix;
    std::vector<int> body;
    bool repeat;
    bool sustain;
    std::vector<int> suffix;

    // The rows in the order they are matched: the first row of a symbol
    // whose styles hold the ornament's style renders it.
    static const std::vector<OrnamentExcursion>& table();
};

}  // namespace Cv

#endif
