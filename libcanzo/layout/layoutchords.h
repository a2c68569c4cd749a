#ifndef CV_LAYOUTCHORDS_H
#define CV_LAYOUTCHORDS_H

#include <utility>
#include <vector>

namespace Cv {

class Note;
class Segment;

// One visible accidental while the accidentals of a staff in a segment are
// stacked. Vertical values are relative to the top staff line, x to the
// leftmost head of the staff; the notches are the symbol's cut-outs.
struct AcEl {
    Note* note = nullptr;
    double x = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    int line = 0;
    int nextInColumn = -1;   // the next entry of the octave column higher up
    double width = 0.0;
    double notchAbove = 0.0;
    double notchBelow = 0.0;
    double notchRight = 0.0;
    double notchLeft = 0.0;
};

// Calls layout() on every element of the tracks [startTrack, endTrack) of s.
void layoutStaffElements(Segment* s, int startTrack, int endTrack);

// Places me left of the notes, of leftNotes (mirrored heads sticking out
// left) and of the entries above and below it; returns its left and right edge.
std::pair<double, double> placeAccidental(AcEl* me, const AcEl* above, const AcEl* below, double colOffset,
                                          const std::vector<Note*>& leftNotes, double pnd, double pd, double sp);

// Whether left (being placed) conflicts with right (placed); lowers lx when so.
bool resolveAccidentalConflict(const AcEl& left, const AcEl& right, double& lx, double pd, double sp);

}  // namespace Cv

#endif
