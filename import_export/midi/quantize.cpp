#include "quantize.h"

#include "preferences.h"

namespace Cv {
namespace Quantize {

using MidiOperations::QuantValue;

ReducedFraction quantValueToFraction(QuantValue value)
{
    const int v = int(value);
    if (v < 0 || v > 8) {
        return ReducedFraction();
    }
    return ReducedFraction(1, int64_t(4) << v);
}

QuantValue fractionToQuantValue(const ReducedFraction& step)
{
    for (int v = 0; v <= 8; ++v) {
        if (quantValueToFraction(QuantValue(v)) == step) {
            return QuantValue(v);
        }
    }
    return QuantValue(-1);
}

QuantValue defaultQuantValueFromPreferences()
{
    const QuantValue v = fractionToQuantValue(ReducedFraction::fromTicks(preferences.getInt("io/midi/shortestNote")));
    return int(v) == -1 ? QuantValue(2) : v;
}

ReducedFraction quantizeValue(const ReducedFraction& value, const ReducedFraction& step)
{
    const ReducedFraction v = value.reduced();
    const ReducedFraction s = step.reduced();
    const ReducedFraction valNum = ReducedFraction(v.numerator(), 1) * ReducedFraction(s.denominator(), 1);
    const ReducedFraction rastNum = ReducedFraction(s.numerator(), 1) * ReducedFraction(v.denominator(), 1);
    const ReducedFraction common = ReducedFraction(v.denominator(), 1) * ReducedFraction(s.denominator(), 1);
    const int64_t r = rastNum.numerator();
    const int64_t q = ((valNum.numerator() + r / 2) / r) * r;
    return ReducedFraction(q, common.numerator()).reduced();
}

ReducedFraction reduceQuantIfDottedNote(const ReducedFraction& noteLen, const ReducedFraction& step)
{
    const ReducedFraction ratio = noteLen / step;
    const double div = double(ratio.numerator()) / double(ratio.denominator());
    if (div > 1.45 && div < 1.55) {
        return step / 2;
    }
    return step;
}

ReducedFraction quantForLen(const ReducedFraction& noteLen, const ReducedFraction& basicQuant)
{
    const ReducedFraction limit(1, 64);
    ReducedFraction step = basicQuant;
    while (step > noteLen && step >= limit) {
        step /= 2;
    }
    if (step >= limit) {
        step = reduceQuantIfDottedNote(noteLen, step);
    }
    return step;
}

ReducedFraction findMinQuant(const std::pair<const ReducedFraction, MidiChord>& chord,
                             const ReducedFraction& basicQuant)
{
    ReducedFraction minQuant(-1, 1);
    for (const MidiNote& note : chord.second.notes) {
        const ReducedFraction q = quantForLen(note.offTime - chord.first, basicQuant);
        if (minQuant == ReducedFraction(-1, 1) || q < minQuant) {
            minQuant = q;
        }
    }
    return minQuant;
}

ReducedFraction findQuantizedChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                         const ReducedFraction& basicQuant)
{
    return quantizeValue(chord.first, findMinQuant(chord, basicQuant));
}

void quantizeChords(ChordMap&, const TimeSigMap*, const ReducedFraction&)
{
}

void setIfHumanPerformance(const std::multimap<int, MTrack>&, TimeSigMap*)
{
}

}  // namespace Quantize
}  // namespace Cv
