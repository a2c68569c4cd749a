#include "interval.h"

#include "utils.h"

namespace Cv {

Interval::Interval(int semitones)
    : diatonic(static_cast<signed char>(chromatic2diatonic(semitones))), chromatic(static_cast<signed char>(semitones))
{
}

const std::vector<Interval> intervalList = {
    { 0, 0 },   // perfect unison
    { 0, 1 },   // augmented unison
    { 1, 0 },   // diminished second
    { 1, 1 },   // minor second
    { 1, 2 },   // major second
    { 1, 3 },   // augmented second
    { 2, 2 },   // diminished third
    { 2, 3 },   // minor third
    { 2, 4 },   // major third
    { 2, 5 },   // augmented third
    { 3, 4 },   // diminished fourth
    { 3, 5 },   // perfect fourth
    { 3, 6 },   // augmented fourth
    { 4, 6 },   // diminished fifth
    { 4, 7 },   // perfect fifth
    { 4, 8 },   // augmented fifth
    { 5, 7 },   // diminished sixth
    { 5, 8 },   // minor sixth
    { 5, 9 },   // major sixth
    { 5, 10 },  // augmented sixth
    { 6, 9 },   // diminished seventh
    { 6, 10 },  // minor seventh
    { 6, 11 },  // major seventh
    { 6, 12 },  // augmented seventh
    { 7, 11 },  // diminished octave
    { 7, 12 },  // perfect octave
};

}  // namespace Cv
