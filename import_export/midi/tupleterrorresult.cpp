/*
 * Ranks sets of tuplets by a sum of signed relative differences, where a negative sum means that
 * this set is better.
 */
#include "tupleterrorresult.h"

#include <algorithm>

namespace Cv {
namespace MidiTuplet {

namespace {

double relativeDiff(double x, double y)
{
    if (x == y) {
        return 0.0;
    }
    return (y - x) / std::max(x, y);
}

double restsToDouble(const ReducedFraction& f)
{
    return double(f.numerator()) / double(f.denominator());
}

}  // namespace

bool TupletErrorResult::operator<(const TupletErrorResult& other) const
{
    // Chord share is subtracted because more is better. Error 1 against 2 gives -0.5 and share 0.5
    // against 1 gives +0.5; with equal rests the counts then decide.
    double d = relativeDiff(other.averageError, averageError) - relativeDiff(other.chordShare, chordShare)
               + relativeDiff(restsToDouble(other.sumLengthOfRests), restsToDouble(sumLengthOfRests));
    if (d == 0.0) {
        d = relativeDiff(double(other.voiceCount), double(voiceCount))
            + relativeDiff(double(other.tupletCount), double(tupletCount));
    }
    return d < 0.0;
}

}  // namespace MidiTuplet
}  // namespace Cv
