#ifndef CV_LAYOUTTIES_H
#define CV_LAYOUTTIES_H

namespace Cv {

class Chord;
class Fraction;
class System;

// Lays out on the system the ties that start at the chord's notes, and those
// that end there coming from before stick (the system's first tick), and
// adds the visible ones to the staff's skyline.
void layoutTies(Chord* ch, System* system, const Fraction& stick);

}  // namespace Cv

#endif
