#ifndef CV_QUANTIZE_H
#define CV_QUANTIZE_H

#include <map>
#include <utility>

#include "midichord.h"
#include "midioperationenums.h"

namespace Cv {

class MTrack;
class TimeSigMap;

namespace Quantize {

ReducedFraction quantValueToFraction(MidiOperations::QuantValue value);
// -1 for a step that is no quantization value.
MidiOperations::QuantValue fractionToQuantValue(const ReducedFraction& step);
// From the preference "io/midi/shortestNote"; a sixteenth when it names no value.
MidiOperations::QuantValue defaultQuantValueFromPreferences();

// The multiple of step nearest to a non-negative value, halves up.
ReducedFraction quantizeValue(const ReducedFraction& value, const ReducedFraction& step);
ReducedFraction quantForLen(const ReducedFraction& noteLen, const ReducedFraction& basicQuant);
ReducedFraction reduceQuantIfDottedNote(const ReducedFraction& noteLen, const ReducedFraction& step);
ReducedFraction findMinQuant(const std::pair<const ReducedFraction, MidiChord>& chord,
                             const ReducedFraction& basicQuant);
ReducedFraction findQuantizedChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                         const ReducedFraction& basicQuant);

void quantizeChords(ChordMap& chords, const TimeSigMap* sigmap, const ReducedFraction& basicQuant);
void setIfHumanPerformance(const std::multimap<int, MTrack>& tracks, TimeSigMap* sigmap);

}  // namespace Quantize
}  // namespace Cv

#endif
