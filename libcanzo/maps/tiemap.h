#ifndef CV_TIEMAP_H
#define CV_TIEMAP_H

#include <map>

namespace Cv {

class Tie;

// The copies of ties made while measures are copied into another score,
// by original, so that later copies connect to them.
class TieMap
{
public:
    void add(Tie* original, Tie* copy) { _map[original] = copy; }
    // The copy of original, null when none was made.
    Tie* findNew(Tie* original) const
    {
        auto i = _map.find(original);
        return i == _map.end() ? nullptr : i->second;
    }

private:
    std::map<Tie*, Tie*> _map;
};

}  // namespace Cv

#endif
