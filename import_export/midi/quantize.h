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
// The multiple of step nearest to time, counted from the start of the bar
// time lies in, the next bar's start counting as one: a bar that starts off
// the grid of those before it keeps its first onset. Counted from 0 without
// a time signature map.
ReducedFraction quantizeInBar(const ReducedFraction& time, const ReducedFraction& step, const TimeSigMap* sigmap);
ReducedFraction findQuantizedChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                         const ReducedFraction& basicQuant, const TimeSigMap* sigmap = nullptr);
// The smallest on time quantized with the step of each note's length; -1/1 without notes.
ReducedFraction findMinQuantizedOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                       const ReducedFraction& basicQuant);
// The latest quantized note off time, from 0/1.
ReducedFraction findMaxQuantizedOffTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                        const ReducedFraction& basicQuant);
ReducedFraction findOnTimeQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                     const ReducedFraction& basicQuant);
// The on time on the grid of a tuplet starting at tupletOnTime.
ReducedFraction findQuantizedTupletChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                               const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                               const ReducedFraction& tupletOnTime);
ReducedFraction findOnTimeTupletQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                           const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                           const ReducedFraction& tupletOnTime);
// The power-of-two step, from a quarter down to 1/128, fitting the shortest note of the chords.
ReducedFraction shortestQuantizedNoteInRange(ChordMap::const_iterator beg, ChordMap::const_iterator end);
ReducedFraction findQuantForRange(ChordMap::const_iterator beg, ChordMap::const_iterator end,
                                  const ReducedFraction& basicQuant);
// The note value of a tuplet, halved while it is at least 1/64.
ReducedFraction quantForTuplet(const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio);
// The smallest multiple of step not below time.
ReducedFraction quantizeToLarge(const ReducedFraction& time, const ReducedFraction& step);
// The largest multiple of step strictly below time.
ReducedFraction quantizeToSmall(const ReducedFraction& time, const ReducedFraction& step);
// The quantized off time of a note of the chord and the step it was found
// with, on the grid of the bar it lies in when the map is given.
std::pair<ReducedFraction, ReducedFraction>
findQuantizedNoteOffTime(const std::pair<const ReducedFraction, MidiChord>& chord, const ReducedFraction& offTime,
                         const ReducedFraction& basicQuant, const TimeSigMap* sigmap = nullptr);
std::pair<ReducedFraction, ReducedFraction>
findQuantizedTupletNoteOffTime(const ReducedFraction& onTime, const ReducedFraction& offTime,
                               const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                               const ReducedFraction& tupletOnTime);

// The latest off time on a tuplet's grid of the notes ending after tupletOnTime, from 0/1.
ReducedFraction findMaxQuantizedTupletOffTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                              const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                              const ReducedFraction& tupletOnTime);
// How far offTime lies from its place on the plain grid.
ReducedFraction findOffTimeQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                      const ReducedFraction& offTime, const ReducedFraction& basicQuant);
// How far offTime lies from its place on the grid of a tuplet starting at tupletOnTime.
ReducedFraction findOffTimeTupletQuantError(const ReducedFraction& onTime, const ReducedFraction& offTime,
                                            const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                            const ReducedFraction& tupletOnTime);

// Whether the chords were played without a click: under 60 % of the beats they reach are on time.
bool isHumanPerformance(const ChordMap& chords, const TimeSigMap* sigmap);

void quantizeChords(ChordMap& chords, const TimeSigMap* sigmap, const ReducedFraction& basicQuant);
void setIfHumanPerformance(const std::multimap<int, MTrack>& tracks, TimeSigMap* sigmap);

}  // namespace Quantize
}  // namespace Cv

#endif
