#ifndef CV_LAYOUTDRUMSET_H
#define CV_LAYOUTDRUMSET_H

namespace Cv {

class Chord;
class Drumset;
class StaffType;

// Gives the notes of a chord on a percussion staff the head, line and y of
// their drum; notes without a drum and fixed notes keep theirs.
void layoutDrumsetChord(Chord* c, const Drumset* drumset, const StaffType* st, double spatium);

}  // namespace Cv

#endif
