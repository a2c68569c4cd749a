#ifndef CV_LINKSINDEXER_H
#define CV_LINKSINDEXER_H

#include "location.h"

namespace Cv {

// Numbers linked elements that share a location: consecutive calls with one
// location give 0, 1, 2 ...; a new location starts again at 0. Writer and
// reader each keep one, so both number the same elements alike.
class LinksIndexer
{
public:
    int assignLocalIndex(const Location& mainElementLocation)
    {
        if (_lastLinkedElementLoc == mainElementLocation) {
            return ++_lastLocalIndex;
        }
        _lastLocalIndex = 0;
        _lastLinkedElementLoc = mainElementLocation;
        return 0;
    }

private:
    int _lastLocalIndex = -1;
    Location _lastLinkedElementLoc = Location::absolute();
};

}  // namespace Cv

#endif
