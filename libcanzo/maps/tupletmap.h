#ifndef CV_TUPLETMAP_H
#define CV_TUPLETMAP_H

#include <map>

namespace Cv {

class Tuplet;

// The copies of tuplets made while measures are copied into another score,
// by original, so that later copies connect to them.
class TupletMap
{
public:
    void add(Tuplet* original, Tuplet* copy) { _map[original] = copy; }
    // The copy of original, null when none was made.
    Tuplet* findNew(Tuplet* original) const
    {
        auto i = _map.find(original);
        return i == _map.end() ? nullptr : i->second;
    }

private:
    std::map<Tuplet*, Tuplet*> _map;
};

}  // namespace Cv

#endif
