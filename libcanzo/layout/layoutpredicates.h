#ifndef CV_LAYOUTPREDICATES_H
#define CV_LAYOUTPREDICATES_H

#include "notes/beam.h"

namespace Cv {

class ChordRest;

// Whether a beam mode ends a beam ("end", "no" and the invalid mode).
bool beamNoContinue(Beam::Mode mode);

// For the first element of a beam (tuplet): whether the beam (the outermost
// tuplet) stays on its staff, so it is laid out with its system (isTop...),
// or reaches another staff and waits for the final staff positions
// (notTop...). Both are false for any other chord-rest.
bool isTopBeam(const ChordRest* cr);
bool notTopBeam(const ChordRest* cr);
bool isTopTuplet(const ChordRest* cr);
bool notTopTuplet(const ChordRest* cr);

}  // namespace Cv

#endif
