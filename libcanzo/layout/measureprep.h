#ifndef CV_MEASUREPREP_H
#define CV_MEASUREPREP_H

#include <utility>

namespace Cv {

class Tremolo;

// The lengths of the two stems of a two-chord tremolo whose stem ends lie at
// y1 and y2 (signed, relative to the stems): the stem that ends nearer its
// notes is lengthened until the ends lie at most one space apart.
std::pair<double, double> extendedStemLenWithTwoNoteTremolo(Tremolo* tremolo, double y1, double y2);

}  // namespace Cv

#endif
