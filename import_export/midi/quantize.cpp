/*
 * Snaps the chords of a track to a metrical grid and judges whether a file was played by hand. In
 * quantizeChords, the on times are chosen first, voice by voice, in ranges bounded by bar lines
 * and tuplets, with dynamic programming over candidate positions. Chords of one voice that land on
 * the same time are then merged, and the off times are fitted last, because they depend on the
 * settled on times of later chords. Times are exact fractions of a whole note, and chords are
 * keyed by their on time, so moving them means building a new map. The test for a human
 * performance works on a merged copy of the tracks and only sets defaults of the import options.
 */
#include "quantize.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "mchord.h"
#include "meter.h"
#include "midibeat.h"
#include "midioperationsdata.h"
#include "miditempo.h"
#include "miditracklist.h"
#include "midituplet.h"
#include "prefs/preferences.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace Quantize {

using MidiOperations::QuantValue;

// The values 0 to 8 stand for 1/4 down to 1/1024, each half of the one before: 2 gives 4 << 2 =
// 16, so 1/16. Any other value gives a default-constructed fraction.
ReducedFraction quantValueToFraction(QuantValue value)
{
    const int v = int(value);
    if (v < 0 || v > 8) {
        return ReducedFraction();
    }
    return ReducedFraction(1, int64_t(4) << v);
}

// The inverse of quantValueToFraction, found by trying each value. A step that matches none, such
// as 1/12, gives -1, which callers must check for.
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
    // A preference that matches no step falls back to 2, a step of 1/16.
    return int(v) == -1 ? QuantValue(2) : v;
}

// Rounds to the nearest multiple of step, with ties going up. Both fractions are brought to a
// common denominator so that the rounding is exact integer arithmetic. For 3/32 and a step of 1/16
// the numerators are 48 and 32 over 512; (48 + 16) / 32 * 32 gives 64, so the result is 1/8. The
// step must be positive. Adding half a step rounds to nearest only for values from zero up,
// because integer division truncates.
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
    // A note about one and a half steps long is dotted and fits only a grid twice as fine: 3/32 on
    // a step of 1/16 is 1.5 steps, but exactly 3 steps of 1/32. The margin lets slightly uneven
    // lengths through.
    if (div > 1.45 && div < 1.55) {
        return step / 2;
    }
    return step;
}

// Halves the basic step until it is no longer than the note, then once more for a dotted length. A
// length of 3/32 with a basic step of 1/8 goes to 1/16 and then, being dotted, to 1/32. Halving
// stops once the step is below 1/64, so even a zero or negative length ends the loop; from 1/16 it
// then ends at 1/128.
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
    // The value -1 means that no note has been seen yet. It is also the result for a chord without
    // notes, and is no usable step.
    ReducedFraction minQuant(-1, 1);
    for (const MidiNote& note : chord.second.notes) {
        const ReducedFraction q = quantForLen(note.offTime - chord.first, basicQuant);
        if (minQuant == ReducedFraction(-1, 1) || q < minQuant) {
            minQuant = q;
        }
    }
    return minQuant;
}

// Rounds on a grid that starts at the bar line, which matters when earlier bars are not a whole
// number of steps long. Without a time signature map the grid starts at zero.
ReducedFraction quantizeInBar(const ReducedFraction& time, const ReducedFraction& step, const TimeSigMap* sigmap)
{
    if (!sigmap) {
        return quantizeValue(time, step);
    }
    int bar = 0;
    int beat = 0;
    int tick = 0;
    sigmap->tickValues(time.ticks(), &bar, &beat, &tick);
    const ReducedFraction start = ReducedFraction::fromTicks(sigmap->bar2tick(bar, 0));
    const ReducedFraction end = ReducedFraction::fromTicks(sigmap->bar2tick(bar + 1, 0));
    const ReducedFraction q = start + quantizeValue(time - start, step);
    const ReducedFraction toEnd = end - time;
    const ReducedFraction toQ = q < time ? time - q : q - time;
    // The bar line is a candidate even if it is off the grid, and it wins ties. In a 7/8 bar
    // starting at 0 with a step of 1/4, the time 13/16 rounds to 3/4, which is 1/16 away; the bar
    // end is 1/16 away too, so 7/8 is returned. The condition covers both tests before the choice
    // is made.
    return q >= end || toEnd <= toQ ? end : q;
}

ReducedFraction findQuantizedChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                         const ReducedFraction& basicQuant, const TimeSigMap* sigmap)
{
    return quantizeInBar(chord.first, findMinQuant(chord, basicQuant), sigmap);
}

// The grid is half of one tuplet note, unless that note is already shorter than 1/64. For a
// triplet of length 1/4 and ratio 3/2, one note is 1/12 and the step 1/24.
ReducedFraction quantForTuplet(const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio)
{
    ReducedFraction quant = tupletLen / int(tupletRatio.numerator());
    if (quant >= ReducedFraction(1, 64)) {
        quant /= 2;
    }
    return quant;
}

// Rounds the on time once for each note, on the grid that suits that note's length, and keeps the
// earliest result. Bar lines play no part here. A chord without notes gives -1.
ReducedFraction findMinQuantizedOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                       const ReducedFraction& basicQuant)
{
    ReducedFraction minOnTime(-1, 1);
    for (const MidiNote& note : chord.second.notes) {
        const ReducedFraction t = quantizeValue(chord.first, quantForLen(note.offTime - chord.first, basicQuant));
        if (minOnTime == ReducedFraction(-1, 1) || t < minOnTime) {
            minOnTime = t;
        }
    }
    return minOnTime;
}

// Takes the latest rounded end among the notes; a chord without notes gives 0.
ReducedFraction findMaxQuantizedOffTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                        const ReducedFraction& basicQuant)
{
    ReducedFraction maxOffTime(0, 1);
    for (const MidiNote& note : chord.second.notes) {
        const ReducedFraction t = findQuantizedNoteOffTime(chord, note.offTime, basicQuant).first;
        if (t > maxOffTime) {
            maxOffTime = t;
        }
    }
    return maxOffTime;
}

// The error is the absolute distance between the played and the rounded on time, in whole notes.
ReducedFraction findOnTimeQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                     const ReducedFraction& basicQuant)
{
    const ReducedFraction d = chord.first - findQuantizedChordOnTime(chord, basicQuant);
    return d < ReducedFraction(0, 1) ? ReducedFraction(0, 1) - d : d;
}

// The grid starts at the tuplet, not at the bar, and a chord played early is pulled to the
// tuplet's start. With a triplet of length 1/4 at 1/2, a chord at 3/5 is 1/10 in, or 2.4 steps of
// 1/24, and lands on 1/2 + 1/12 = 7/12.
ReducedFraction findQuantizedTupletChordOnTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                               const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                               const ReducedFraction& tupletOnTime)
{
    if (chord.first <= tupletOnTime) {
        return tupletOnTime;
    }
    return tupletOnTime + quantizeValue(chord.first - tupletOnTime, quantForTuplet(tupletLen, tupletRatio));
}

ReducedFraction findOnTimeTupletQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                           const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                           const ReducedFraction& tupletOnTime)
{
    const ReducedFraction d = chord.first - findQuantizedTupletChordOnTime(chord, tupletLen, tupletRatio,
                                                                           tupletOnTime);
    return d < ReducedFraction(0, 1) ? ReducedFraction(0, 1) - d : d;
}

// Despite the name, this returns a step and not a note length: the largest of 1/4, 1/8, 1/16 and
// so on that is no longer than the shortest note, but at least 1/128. A shortest note of 3/32
// gives 1/16. An empty range, or one with only longer notes, gives 1/4.
ReducedFraction shortestQuantizedNoteInRange(ChordMap::const_iterator beg, ChordMap::const_iterator end)
{
    const ReducedFraction quarter(1, 4);
    ReducedFraction shortest = quarter;
    for (auto it = beg; it != end; ++it) {
        for (const MidiNote& note : it->second.notes) {
            if (note.offTime - it->first < shortest) {
                shortest = note.offTime - it->first;
            }
        }
    }
    ReducedFraction step = quarter;
    while (step > shortest && step > ReducedFraction(1, 128)) {
        step /= 2;
    }
    return step;
}

ReducedFraction findQuantForRange(ChordMap::const_iterator beg, ChordMap::const_iterator end,
                                  const ReducedFraction& basicQuant)
{
    return quantForLen(shortestQuantizedNoteInRange(beg, end), basicQuant);
}

namespace {

// Drops the fraction towards zero, also for negative values; the two functions that use it correct
// the result by one step where needed.
int64_t truncated(const ReducedFraction& f)
{
    const ReducedFraction r = f.reduced();
    return r.numerator() / r.denominator();
}

double toDouble(const ReducedFraction& f)
{
    return double(f.numerator()) / double(f.denominator());
}

ReducedFraction absValue(const ReducedFraction& f)
{
    return f < ReducedFraction(0, 1) ? ReducedFraction(0, 1) - f : f;
}

bool isWholeNumber(const ReducedFraction& f)
{
    return f.reduced().denominator() == 1;
}

}  // namespace

// Gives the first multiple of step at or after time. With a step of 1/8, 5/16 goes to 3/8, while
// 3/8 itself stays.
ReducedFraction quantizeToLarge(const ReducedFraction& time, const ReducedFraction& step)
{
    ReducedFraction candidate = step * ReducedFraction(truncated(time / step), 1);
    if (candidate < time) {
        candidate += step;
    }
    return candidate;
}

// Gives the last multiple of step strictly before time: with a step of 1/8, 3/8 goes to 1/4. Being
// strict keeps a chord off the end of its range, which is where the next range begins.
ReducedFraction quantizeToSmall(const ReducedFraction& time, const ReducedFraction& step)
{
    ReducedFraction candidate = step * ReducedFraction(truncated(time / step), 1);
    if (candidate >= time) {
        candidate -= step;
    }
    return candidate;
}

// Returns the rounded off time and the step used for it. The result is later than the chord's on
// time, so no note collapses to nothing. For a note that starts and ends at 1/4 with a basic step
// of 1/16, the step is 1/128 and the rounded end is still 1/4; the step is then below 1/64, so the
// end becomes 1/4 + 1/128.
std::pair<ReducedFraction, ReducedFraction>
findQuantizedNoteOffTime(const std::pair<const ReducedFraction, MidiChord>& chord, const ReducedFraction& offTime,
                         const ReducedFraction& basicQuant, const TimeSigMap* sigmap)
{
    ReducedFraction step = quantForLen(offTime - chord.first, basicQuant);
    while (true) {
        const ReducedFraction candidate = quantizeInBar(offTime, step, sigmap);
        if (candidate > chord.first) {
            return { candidate, step };
        }
        if (step < ReducedFraction(1, 64)) {
            return { chord.first + step, step };
        }
        step /= 2;
    }
}

std::pair<ReducedFraction, ReducedFraction>
findQuantizedTupletNoteOffTime(const ReducedFraction& onTime, const ReducedFraction& offTime,
                               const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                               const ReducedFraction& tupletOnTime)
{
    // The note ends before the tuplet begins, so it is cut at the tuplet's start and needs no
    // grid.
    if (offTime <= tupletOnTime) {
        return { tupletOnTime, tupletLen };
    }
    // Starts with the tuplet's own grid and refines it until the end lies after the on time. In a
    // triplet of length 1/4 at 0, a note from 1/12 to 9/100 rounds back to 1/12 with steps of 1/24
    // and 1/48; with 1/96 it ends at 3/32. Below 1/64 one step is added to the on time, which ends
    // the loop.
    ReducedFraction step = quantForTuplet(tupletLen, tupletRatio);
    while (true) {
        const ReducedFraction candidate = tupletOnTime + quantizeValue(offTime - tupletOnTime, step);
        if (candidate > onTime) {
            return { candidate, step };
        }
        if (step < ReducedFraction(1, 64)) {
            return { onTime + step, step };
        }
        step /= 2;
    }
}

// Notes that end at or before the tuplet's start are left out, so a chord that has only such notes
// gives 0.
ReducedFraction findMaxQuantizedTupletOffTime(const std::pair<const ReducedFraction, MidiChord>& chord,
                                              const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                              const ReducedFraction& tupletOnTime)
{
    ReducedFraction maxOff(0, 1);
    for (const MidiNote& note : chord.second.notes) {
        if (note.offTime <= tupletOnTime) {
            continue;
        }
        const ReducedFraction off = findQuantizedTupletNoteOffTime(chord.first, note.offTime, tupletLen, tupletRatio,
                                                                   tupletOnTime).first;
        if (off > maxOff) {
            maxOff = off;
        }
    }
    return maxOff;
}

ReducedFraction findOffTimeQuantError(const std::pair<const ReducedFraction, MidiChord>& chord,
                                      const ReducedFraction& offTime, const ReducedFraction& basicQuant)
{
    const ReducedFraction d = offTime - findQuantizedNoteOffTime(chord, offTime, basicQuant).first;
    return d < ReducedFraction(0, 1) ? ReducedFraction(0, 1) - d : d;
}

ReducedFraction findOffTimeTupletQuantError(const ReducedFraction& onTime, const ReducedFraction& offTime,
                                            const ReducedFraction& tupletLen, const ReducedFraction& tupletRatio,
                                            const ReducedFraction& tupletOnTime)
{
    const ReducedFraction d = offTime - findQuantizedTupletNoteOffTime(onTime, offTime, tupletLen, tupletRatio,
                                                                       tupletOnTime).first;
    return d < ReducedFraction(0, 1) ? ReducedFraction(0, 1) - d : d;
}

// One candidate position of a chord.
struct QuantPos
{
    // A position is a grid time with its metrical level.
    ReducedFraction time;
    int level = 0;
    // Holds the cost of the whole path up to this position, not of this chord alone.
    double penalty = 0.0;
    // Index of the best position of the chord before, for walking the path back; -1 for the first
    // chord or if no position fits.
    int previous = -1;
};

// The working data of one chord of a range.
struct QuantData
{
    ChordMap::const_iterator chord;
    // The distance between candidate positions. It may be halved while the earliest times are
    // sought, so later steps must read it from here.
    ReducedFraction quant;
    // The coarser grid that a note of this length would normally sit on, used to find the level
    // the chord is expected to have.
    ReducedFraction levelQuant;
    ReducedFraction earliestTime;
    ReducedFraction latestTime;
    // Set for a chord that may share its position with the chord before it; other chords have to
    // come strictly later.
    bool isShortChord = false;
    int level = 0;
    std::vector<QuantPos> positions;
};

// The chosen on time of one chord.
struct QuantInfo
{
    ReducedFraction onTime;
    double penalty = 0.0;
    ChordMap::const_iterator chord;
};

namespace {

using ChordEntry = std::pair<const ReducedFraction, MidiChord>;
using QuantResult = std::map<const ChordEntry*, QuantInfo>;
using Range = std::deque<ChordMap::const_iterator>;

const ReducedFraction& twiceMinDuration()
{
    static const ReducedFraction d(1, 64);
    return d;
}

// May be called only if the chord is in a tuplet, as the iterator is followed without a check.
const MidiTuplet::TupletData& tupletOf(const MidiChord& chord)
{
    return chord.tuplet->second;
}

// Gives a staccato note in a tuplet the full length of one tuplet note, 1/12 for a triplet of
// length 1/4. It runs before the on times are chosen because a shortened note would ask for a grid
// that is too fine.
void applyTupletStaccato(ChordMap& chords)
{
    for (auto& chord : chords) {
        for (MidiNote& note : chord.second.notes) {
            if (note.staccato && note.isInTuplet) {
                const MidiTuplet::TupletData& t = note.tuplet->second;
                note.offTime = chord.first + t.len / t.tupletNumber;
            }
        }
    }
}

void findQuants(std::vector<QuantData>& data, const ReducedFraction& rangeStart, const ReducedFraction& rangeEnd,
                const ReducedFraction& basicQuant, const ReducedFraction& barLen, bool isTupletRange,
                const ReducedFraction& tupletQuant)
{
    const ReducedFraction rangeLen = rangeEnd - rangeStart;
    // Doubling the basic step until it covers the bar gives a starting point for the level grid
    // that may be longer than the basic step. In a 4/4 bar with a basic step of 1/16 it becomes 1,
    // so a quarter note gets a level step of 1/4 while its positions stay 1/16 apart.
    ReducedFraction barQuant = basicQuant;
    while (barQuant < barLen) {
        barQuant *= 2;
    }
    for (size_t i = 0; i < data.size(); ++i) {
        QuantData& d = data[i];
        const ReducedFraction minLen = MChord::minNoteLen(*d.chord);
        // The shortest of note length, range length and distance to the chord before decides the
        // step, so that close chords can still get positions of their own.
        ReducedFraction shortest = minLen < rangeLen ? minLen : rangeLen;
        if (i > 0) {
            const ReducedFraction distance = d.chord->first - data[i - 1].chord->first;
            if (distance < shortest) {
                shortest = distance;
            }
            if (shortest < MChord::minAllowedDuration()) {
                d.isShortChord = true;
            }
        }
        // In a tuplet range the chords share one grid, which follows from the tuplet and not from
        // note lengths.
        if (isTupletRange) {
            const MidiTuplet::TupletData& t = tupletOf(data.front().chord->second);
            d.quant = tupletQuant;
            d.levelQuant = t.len / t.tupletNumber;
        } else {
            d.quant = quantForLen(shortest, basicQuant);
            d.levelQuant = quantForLen(minLen < rangeLen ? minLen : rangeLen, barQuant);
        }
    }
}

// Finds the earliest position of each chord, going forward because each one depends on the chord
// before. A chord may move back by no more than about a beat: with a bar at 0, a beat of 1/4 and a
// step of 1/16, a chord at 3/4 starts its search at 1/2. Grids are counted from the bar start, so
// chords with different steps still line up.
void findChordRangeStarts(std::vector<QuantData>& data, const ReducedFraction& rangeStart,
                          const ReducedFraction& rangeEnd, const ReducedFraction& barStart,
                          const ReducedFraction& beatLen)
{
    for (size_t i = 0; i < data.size(); ++i) {
        QuantData& d = data[i];
        while (true) {
            d.earliestTime = barStart + quantizeToLarge(rangeStart - barStart, d.quant);
            const ReducedFraction beforeBeat = d.chord->first - beatLen;
            if (beforeBeat > rangeStart) {
                d.earliestTime = barStart + quantizeToLarge(beforeBeat - barStart, d.quant);
            }
            if (i > 0) {
                const QuantData& prev = data[i - 1];
                if (prev.earliestTime > d.earliestTime) {
                    d.earliestTime = barStart + quantizeToLarge(prev.earliestTime - barStart, d.quant);
                }
                // Two chords at the same time would be merged later, so only a short chord may
                // start its search where the previous one does.
                if (!d.isShortChord && d.earliestTime == prev.earliestTime) {
                    d.earliestTime += d.quant;
                }
            }
            if (d.earliestTime < rangeEnd) {
                break;
            }
            // The chords before have used up the range. A finer step is tried first, then the
            // chord is allowed to share a position; after each change the earliest time is
            // computed afresh. The order keeps chords apart for as long as possible.
            if (d.quant >= twiceMinDuration()) {
                d.quant /= 2;
            } else if (!d.isShortChord) {
                d.isShortChord = true;
            } else {
                break;   // an empty range: nothing fits
            }
        }
    }
}

// Mirrors the search for the earliest times from the end backwards, and needs their final steps.
// If the next chord can be no later than 15/16 and this one has a step of 1/16 and the same latest
// time, it is moved back to 7/8 to leave room.
void findChordRangeEnds(std::vector<QuantData>& data, const ReducedFraction& rangeEnd,
                        const ReducedFraction& barStart, const ReducedFraction& beatLen)
{
    for (size_t k = data.size(); k-- > 0;) {
        QuantData& d = data[k];
        d.latestTime = barStart + quantizeToSmall(rangeEnd - barStart, d.quant);
        const ReducedFraction afterBeat = d.chord->first + beatLen;
        if (afterBeat < rangeEnd) {
            d.latestTime = barStart + quantizeToSmall(afterBeat - barStart, d.quant);
        }
        if (k + 1 < data.size()) {
            const QuantData& next = data[k + 1];
            if (next.latestTime < d.latestTime) {
                d.latestTime = barStart + quantizeToSmall(next.latestTime - barStart, d.quant);
            }
            if (!next.isShortChord && d.latestTime == next.latestTime) {
                d.latestTime -= d.quant;
            }
        }
        // Leaves each chord at least one position, since the later steps take the existence of a
        // first position for granted.
        if (d.latestTime < d.earliestTime) {
            d.latestTime = d.earliestTime;
        }
    }
}

void findMetricalLevels(std::vector<QuantData>& data, const ReducedFraction& barStart,
                        const ReducedFraction& barLen, bool isTupletRange)
{
    std::vector<MidiTuplet::TupletData> tuplets;
    if (isTupletRange) {
        tuplets.push_back(tupletOf(data.front().chord->second));
        // The division data counts from the bar start. Only the copy is shifted, so the chord's
        // own tuplet keeps its absolute time.
        tuplets.back().onTime -= barStart;
    }
    const std::vector<Meter::DivisionInfo> divsInfo = Meter::divisionInfo(barLen, tuplets);
    for (QuantData& d : data) {
        for (ReducedFraction t = d.earliestTime; t <= d.latestTime; t += d.quant) {
            d.positions.push_back({ t, Meter::levelOfTick(t - barStart, divsInfo), 0.0, -1 });
        }
        ReducedFraction levelQuant = d.levelQuant;
        // Looks for positions on the level grid and halves that grid until one is found. With
        // positions at 5/16, 3/8 and 7/16, a step of 1/4 meets none, while 1/8 meets 3/8. The
        // chord gets the lowest level among the positions met; the limit on tries makes the loop
        // end in any case.
        for (int tries = 0; tries < 64; ++tries) {
            bool found = false;
            for (const QuantPos& p : d.positions) {
                if (!isWholeNumber((p.time - barStart) / levelQuant)) {
                    continue;
                }
                if (!found || p.level < d.level) {
                    d.level = p.level;
                }
                found = true;
            }
            if (found) {
                break;
            }
            levelQuant /= 2;
        }
    }
}

// Weighs the distance from the played time against the metrical level. With a distance of 1/32, a
// level difference of 2 and a level step of 1/4, a position below the chord's level costs 2/4 +
// 1/32 in a human performance and 3/32 otherwise; one above it costs 1/96 and 1/32. Played music
// is thus drawn more strongly to high levels, while other files stay closer to their written
// times.
double positionCost(const QuantData& d, const QuantPos& p, bool isHuman)
{
    const double distance = toDouble(absValue(d.chord->first - p.time));
    const int levelDiff = std::abs(d.level - p.level);
    if (isHuman) {
        return d.level < p.level ? distance / (levelDiff + 1) : levelDiff * toDouble(d.levelQuant) + distance;
    }
    return d.level >= p.level ? (levelDiff + 1) * distance : distance;
}

// For each position, the cheapest path through the chords before it is found. Only the previous
// chord has to be searched, because its positions already hold the cost of their own best paths.
void applyDynamicProgramming(std::vector<QuantData>& data)
{
    const MidiOperations::FileData* fd = midiImportOperations.data();
    const bool isHuman = fd && fd->trackOpers.isHumanPerformance.value();
    for (size_t i = 0; i < data.size(); ++i) {
        QuantData& d = data[i];
        for (QuantPos& p : d.positions) {
            const double cost = positionCost(d, p, isHuman);
            if (i == 0) {
                p.penalty = cost;
                continue;
            }
            double minPenalty = DBL_MAX;
            int minIndex = -1;
            const std::vector<QuantPos>& prev = data[i - 1].positions;
            for (size_t k = 0; k < prev.size(); ++k) {
                const QuantPos& q = prev[k];
                // On times must not change order, so a path never goes back in time.
                if (q.time > p.time) {
                    continue;
                }
                double penalty = q.penalty;
                if (q.time == p.time) {
                    if (!d.isShortChord) {
                        continue;
                    }
                    // A short chord may fall together with the one before, but at a price: with a
                    // step of 1/128 it adds 5/128, so a free position nearby is usually cheaper.
                    penalty += 5.0 * toDouble(d.quant);
                }
                if (penalty < minPenalty) {
                    minPenalty = penalty;
                    minIndex = int(k);
                }
            }
            // If no earlier position fits, DBL_MAX remains in the sum, so such a path loses to any
            // path that can be reached.
            p.penalty = cost + minPenalty;
            p.previous = minIndex;
        }
    }
}

// Runs the steps for one range, which must not be empty. Steps come first, then the earliest
// times, which may refine them, then the latest times, levels and costs; each stage reads what the
// one before has left in data.
void quantizeOnTimesInRange(const Range& range, QuantResult& result, const ReducedFraction& rangeStart,
                            const ReducedFraction& rangeEnd, const ReducedFraction& basicQuant,
                            const ReducedFraction& barStart, const ReducedFraction& barLen)
{
    std::vector<QuantData> data;
    for (const auto& it : range) {
        QuantData d;
        d.chord = it;
        data.push_back(d);
    }
    const MidiChord& first = range.front()->second;
    const bool isTupletRange = first.isInTuplet;
    ReducedFraction tupletQuant(-1, 1);
    if (isTupletRange) {
        const MidiTuplet::TupletData& t = tupletOf(first);
        tupletQuant = quantForTuplet(t.len, MidiTuplet::tupletLimits(t.tupletNumber).ratio);
    }
    const ReducedFraction beatLen = Meter::beatLength(barLen);
    findQuants(data, rangeStart, rangeEnd, basicQuant, barLen, isTupletRange, tupletQuant);
    findChordRangeStarts(data, rangeStart, rangeEnd, barStart, beatLen);
    findChordRangeEnds(data, rangeEnd, barStart, beatLen);
    findMetricalLevels(data, barStart, barLen, isTupletRange);
    applyDynamicProgramming(data);

    // The last chord's penalties are those of complete paths, so the cheapest of them picks the
    // path. The strict comparison keeps the earlier position on a tie.
    const std::vector<QuantPos>& lastPositions = data.back().positions;
    int index = 0;
    for (size_t k = 1; k < lastPositions.size(); ++k) {
        if (lastPositions[k].penalty < lastPositions[size_t(index)].penalty) {
            index = int(k);
        }
    }
    // Follows the stored indices back to the first chord. An index of -1 means the path has no
    // predecessor, and the chord then takes its first position.
    for (size_t k = data.size(); k-- > 0;) {
        const QuantData& d = data[k];
        if (index < 0 || size_t(index) >= d.positions.size()) {
            index = 0;
        }
        const QuantPos& pos = d.positions[size_t(index)];
        const ChordEntry* key = &*d.chord;
        auto found = result.find(key);
        if (found == result.end()) {
            // A chord can be handled twice, as addChordsFromPrevRange may bring it into the next
            // range too. The result with the lower penalty stays.
            result.insert({ key, QuantInfo { pos.time, pos.penalty, d.chord } });
        } else if (pos.penalty < found->second.penalty) {
            found->second.onTime = pos.time;
            found->second.penalty = pos.penalty;
        }
        index = pos.previous;
    }
}

// Lets chords just before a range compete for a place in it, since they may have been played
// early. Tuplet ranges take none, and the test against the map's begin keeps the first decrement
// valid. Adding at the front keeps the chords in order of time.
void addChordsFromPrevRange(Range& range, const ChordMap& chords, bool isTupletRange, int barIndex, int voice,
                            const ReducedFraction& barStart, const ReducedFraction& rangeStart,
                            const ReducedFraction& basicQuant)
{
    if (isTupletRange || range.front() == chords.begin()) {
        return;
    }
    auto it = range.front();
    do {
        --it;
        const MidiChord& chord = it->second;
        // At a bar start, membership goes by the stored bar index, and the search ends more than
        // one bar back.
        if (rangeStart == barStart) {
            if (chord.barIndex < barIndex - 1) {
                break;
            }
            if (chord.voice == voice && chord.barIndex == barIndex) {
                range.push_front(it);
            }
        } else {
            // Inside a bar only chords less than half a basic step before the range are taken. For
            // a range starting at 1/2 and a basic step of 1/16, these are chords after 15/32.
            if (it->first <= rangeStart - basicQuant / 2) {
                break;
            }
            if (chord.voice == voice && !chord.isInTuplet) {
                range.push_front(it);
            }
        }
    } while (it != chords.begin());
}

ReducedFraction barStartTick(const TimeSigMap* sigmap, int barIndex)
{
    return ReducedFraction::fromTicks(sigmap->bar2tick(barIndex, 0));
}

// Cuts each voice into ranges that are quantized one by one. With a triplet from 1/4 to 1/2 in a
// 4/4 bar and plain chords around it, the ranges are 0 to 1/4, 1/4 to 1/2 and 1/2 to 1. Voice, bar
// index and tuplet of the chords must be set beforehand, and sigmap must not be null.
void quantizeOnTimes(const ChordMap& chords, QuantResult& result, const ReducedFraction& basicQuant,
                     const TimeSigMap* sigmap)
{
    int maxVoice = 0;
    // The upper bound grows while the loop runs: the pass for voice 0 looks at the whole map and
    // finds the highest voice.
    for (int voice = 0; voice <= maxVoice; ++voice) {
        Range range;
        ReducedFraction rangeStart(-1, 1);
        ReducedFraction rangeEnd(-1, 1);
        ReducedFraction barStart(-1, 1);
        ReducedFraction barLen(-1, 1);
        int currentBarIndex = -1;
        bool isTupletRange = false;

        for (auto it = chords.begin(); it != chords.end(); ++it) {
            const MidiChord& chord = it->second;
            if (voice == 0 && chord.voice > maxVoice) {
                maxVoice = chord.voice;
            }
            if (chord.voice != voice) {
                continue;
            }
            if (range.empty()) {
                isTupletRange = chord.isInTuplet;
                // Within a bar a range starts where the last one ended, such as after a tuplet. A
                // new bar or a tuplet replaces this start below.
                rangeStart = rangeEnd;
                if (chord.barIndex != currentBarIndex) {
                    currentBarIndex = chord.barIndex;
                    barStart = barStartTick(sigmap, currentBarIndex);
                    barLen = ReducedFraction(sigmap->timesig(barStart.ticks()).timesig());
                    if (!isTupletRange) {
                        rangeStart = barStart;
                    }
                }
                if (isTupletRange) {
                    rangeStart = tupletOf(chord).onTime;
                    rangeEnd = rangeStart + tupletOf(chord).len;
                }
            }
            range.push_back(it);

            auto next = std::next(it);
            while (next != chords.end() && next->second.voice != voice) {
                if (voice == 0 && next->second.voice > maxVoice) {
                    maxVoice = next->second.voice;
                }
                ++next;
            }
            if (next == chords.end()) {
                if (!isTupletRange) {
                    rangeEnd = barStartTick(sigmap, currentBarIndex + 1);
                }
            } else {
                const MidiChord& n = next->second;
                // The range goes on as long as the voice's next chord is in the same bar and
                // either both are outside tuplets or both are in the same one. Two tuplets in a
                // row thus make two ranges.
                if (n.barIndex == currentBarIndex && n.isInTuplet == isTupletRange
                    && (!isTupletRange || n.tuplet == chord.tuplet)) {
                    continue;
                }
                // A plain range ends at the bar line or at the next tuplet. Within the same bar
                // the next chord is sure to be in a tuplet here, since a plain one would have
                // continued the range above, so its tuplet may be read.
                if (!isTupletRange) {
                    rangeEnd = n.barIndex != currentBarIndex ? barStartTick(sigmap, currentBarIndex + 1)
                                                             : tupletOf(n).onTime;
                }
            }
            addChordsFromPrevRange(range, chords, isTupletRange, currentBarIndex, voice, barStart, rangeStart,
                                   basicQuant);
            quantizeOnTimesInRange(range, result, rangeStart, rangeEnd, basicQuant, barStart, barLen);
            range.clear();
        }
    }
}

// A chord moved later could start after its short notes have ended. Those notes are shifted by the
// same amount and keep their length: with an on time going from 5/64 to 1/8, an end at 7/64
// becomes 5/32. Notes that still end after the new on time are left alone.
void moveOffTimes(const ReducedFraction& oldOnTime, const ReducedFraction& newOnTime, QList<MidiNote>& notes)
{
    for (MidiNote& note : notes) {
        if (note.offTime <= newOnTime) {
            note.offTime += newOnTime - oldOnTime;
        }
    }
}

// Builds a new map, since the on time is the key and can't be changed in place. Chords without a
// chosen time are dropped.
ChordMap findQuantizedChords(const ChordMap& chords, const QuantResult& result)
{
    ChordMap quantized;
    for (auto it = chords.begin(); it != chords.end(); ++it) {
        const auto info = result.find(&*it);
        if (info == result.end()) {
            continue;
        }
        const ReducedFraction onTime = info->second.onTime;
        bool merged = false;
        const auto equal = quantized.equal_range(onTime);
        for (auto q = equal.first; q != equal.second; ++q) {
            MidiChord& found = q->second;
            // Only chords of the same voice are merged; different voices may start together as
            // separate entries.
            if (found.voice != it->second.voice) {
                continue;
            }
            for (const MidiNote& note : it->second.notes) {
                found.notes.append(note);
            }
            moveOffTimes(it->first, onTime, found.notes);
            // A plain chord that takes in a tuplet chord joins its tuplet, so that the link isn't
            // lost in the merge.
            if (it->second.isInTuplet && !found.isInTuplet) {
                found.isInTuplet = true;
                found.tuplet = it->second.tuplet;
            }
            merged = true;
            break;
        }
        if (!merged) {
            MidiChord chord = it->second;
            moveOffTimes(it->first, onTime, chord.notes);
            quantized.insert({ onTime, chord });
        }
    }
    return quantized;
}

// Returns the end of the map if the voice has no later chord, which callers must test before
// reading it.
ChordMap::const_iterator nextChordOfVoice(const ChordMap& chords, ChordMap::const_iterator chord)
{
    auto next = std::next(chord);
    while (next != chords.end() && next->second.voice != chord->second.voice) {
        ++next;
    }
    return next;
}

// Rounding can make a note overlap the voice's next chord a little. Such an end is pulled back to
// that chord's on time, while a longer overlap is taken as meant. With a basic step of 1/16, a
// note from 0 to 17/64 before a chord at 1/4 overlaps by 1/64, less than both 1/8 and 1/32, and
// ends at 1/4. Between tuplet notes the limit is the length of one tuplet note.
ReducedFraction preserveLegato(const ReducedFraction& offTime, bool isTupletNote, ChordMap::const_iterator chord,
                               const ChordMap& chords, const ReducedFraction& basicQuant)
{
    const auto next = nextChordOfVoice(chords, chord);
    if (next == chords.end()) {
        return offTime;
    }
    const ReducedFraction gap = offTime - next->first;
    const ReducedFraction distance = next->first - chord->first;
    const ReducedFraction zero(0, 1);
    if (!next->second.isInTuplet) {
        if (!isTupletNote && gap > zero && gap < distance / 2 && gap < basicQuant / 2) {
            return next->first;
        }
    } else if (isTupletNote) {
        const MidiTuplet::TupletData& t = tupletOf(next->second);
        if (gap > zero && gap < t.len / t.tupletNumber) {
            return next->first;
        }
    }
    return offTime;
}

// Fits the ends of the notes to chords that already have their final on times, and stores the step
// used beside each end.
void quantizeOffTimes(ChordMap& chords, const ReducedFraction& basicQuant, const TimeSigMap* sigmap)
{
    // a chord this far past a note's end is in no tuplet that began before it
    ReducedFraction longestTuplet(0, 1);
    for (const auto& c : chords) {
        if (c.second.isInTuplet && longestTuplet < tupletOf(c.second).len) {
            longestTuplet = tupletOf(c.second).len;
        }
    }
    for (auto it = chords.begin(); it != chords.end(); ++it) {
        MidiChord& chord = it->second;
        for (MidiNote& note : chord.notes) {
            if (note.isInTuplet) {
                const MidiTuplet::TupletData& t = note.tuplet->second;
                // The on time may have been moved to the tuplet's end or past it; the note is then
                // treated as a plain one.
                if (it->first >= t.onTime + t.len) {
                    note.isInTuplet = false;
                }
            }
            std::pair<ReducedFraction, ReducedFraction> off;
            if (note.isInTuplet) {
                const MidiTuplet::TupletData& t = note.tuplet->second;
                off = findQuantizedTupletNoteOffTime(it->first, note.offTime, t.len,
                                                     MidiTuplet::tupletLimits(t.tupletNumber).ratio, t.onTime);
                off.first = preserveLegato(off.first, true, it, chords, basicQuant);
                // Rounding and the legato correction can lead outside the tuplet, but a tuplet
                // note has to end within its bounds, the end itself included.
                if (off.first < t.onTime) {
                    off = { t.onTime, t.len };
                } else if (off.first > t.onTime + t.len) {
                    off = { t.onTime + t.len, t.len };
                }
            } else {
                off = findQuantizedNoteOffTime(*it, note.offTime, basicQuant, sigmap);
                off.first = preserveLegato(off.first, false, it, chords, basicQuant);
                // A plain note in a tuplet chord sounds beyond the tuplet, so it must not end
                // inside it; an earlier end is moved to the tuplet's end.
                if (chord.isInTuplet && off.first < tupletOf(chord).onTime + tupletOf(chord).len) {
                    off = { tupletOf(chord).onTime + tupletOf(chord).len, tupletOf(chord).len };
                } else {
                    for (auto next = std::next(it); next != chords.end(); ++next) {
                        if (next->first >= off.first + longestTuplet) {
                            break;
                        }
                        const MidiChord& n = next->second;
                        if (n.voice != chord.voice || !n.isInTuplet
                            || (chord.isInTuplet && n.tuplet == chord.tuplet)) {
                            continue;
                        }
                        const MidiTuplet::TupletData& t = tupletOf(n);
                        // A tuplet that is over by the note's end doesn't matter. The first one
                        // that isn't decides: with a tuplet from 1/4 to 1/2, an end at 5/16 would
                        // fall inside it on the wrong grid and is cut to 1/4, while an end at 1/2
                        // stays.
                        if (t.onTime + t.len <= off.first) {
                            continue;
                        }
                        if (off.first > t.onTime) {
                            off = { t.onTime, t.len };
                        }
                        break;
                    }
                }
            }
            note.offTime = off.first;
            note.offTimeQuant = off.second;
        }
    }
}

// Quantization can carry a chord past its tuplet or end a note before its tuplet begins. The flags
// are cleared so that later code doesn't treat them as tuplet members.
void removeUselessTupletReferences(ChordMap& chords)
{
    for (auto& chord : chords) {
        MidiChord& c = chord.second;
        if (c.isInTuplet && chord.first >= tupletOf(c).onTime + tupletOf(c).len) {
            c.isInTuplet = false;
        }
        for (MidiNote& note : c.notes) {
            if (note.isInTuplet && note.offTime <= note.tuplet->second.onTime) {
                note.isInTuplet = false;
            }
        }
    }
}

}  // namespace

// Replaces the chords by their quantized form. The swap comes only after the off times, because
// the result of the first stage points into the old map.
void quantizeChords(ChordMap& chords, const TimeSigMap* sigmap, const ReducedFraction& basicQuant)
{
    applyTupletStaccato(chords);
    QuantResult result;
    quantizeOnTimes(chords, result, basicQuant, sigmap);
    ChordMap quantized = findQuantizedChords(chords, result);
    quantizeOffTimes(quantized, basicQuant, sigmap);
    std::swap(chords, quantized);
    removeUselessTupletReferences(chords);
}

// Judges by the chords that round to a beat. The file counts as played if too few of them are
// close to the beat, or if their offsets vary too much. Without chords or without any on a beat,
// the answer is no.
bool isHumanPerformance(const ChordMap& chords, const TimeSigMap* sigmap)
{
    if (chords.empty()) {
        return false;
    }
    const ReducedFraction basicQuant(1, 16);
    int beatCount = 0;
    int matchedCount = 0;
    std::set<ReducedFraction> counted;
    std::vector<double> offsets;   // of the beats, in whole notes
    for (const auto& chord : chords) {
        ReducedFraction step = quantForLen(MChord::maxNoteLen(chord), basicQuant);
        if (basicQuant < step) {
            step = basicQuant;
        }
        const ReducedFraction q = quantizeValue(chord.first, step);
        int bar = 0;
        int beat = 0;
        int tick = 0;
        sigmap->tickValues(q.ticks(), &bar, &beat, &tick);
        const ReducedFraction barStart = ReducedFraction::fromTicks(sigmap->bar2tick(bar, 0));
        const ReducedFraction barLen(sigmap->timesig(barStart.ticks()).timesig());
        const ReducedFraction beatLen = Meter::beatLength(barLen);
        // The distance from the bar start must be a whole number of beats. The set lets each beat
        // count once, even if several chords round to it, so a beat with many notes has no more
        // weight.
        if (isWholeNumber((q - barStart) / beatLen) && counted.insert(q).second) {
            ++beatCount;
            if (absValue(q - chord.first) < MChord::minAllowedDuration()) {
                ++matchedCount;
            }
            // The sign is kept, so that beats shifted alike, early or late, can be told from beats
            // scattered around the grid.
            offsets.push_back(toDouble(chord.first - q));
        }
    }
    if (beatCount == 0) {
        return false;
    }
    // With 10 beats, 5 matches give 0.5 and a verdict of human at once, while 6 go on to the finer
    // test.
    if (double(matchedCount) / double(beatCount) < 0.6) {
        return true;
    }
    // A sequenced file keeps its beats where its grid puts them, or all
    // shifted alike; a player misses them by a few milliseconds each time,
    // mostly less than the tolerance above. Beats that stray from the file's
    // typical offset by more than about a tick of a coarse file are played.
    std::vector<double> sorted = offsets;
    // Puts the middle value in its place without a full sort; for an even count it is the upper of
    // the two middle ones. Unlike a mean, it isn't pulled away by a few stray beats.
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double typical = sorted[sorted.size() / 2];
    const double exactTolerance = 1.0 / 512;
    const long exact = std::count_if(offsets.begin(), offsets.end(),
                                     [&](double o) { return std::abs(o - typical) <= exactTolerance; });
    // If each beat has the same offset, the typical value equals it, the share is 1 and the file
    // isn't human. If only 5 of 10 beats lie within 1/512 of the typical offset, it is.
    return double(exact) / double(beatCount) < 0.6;
}

// Tests the file as a whole and, if it counts as human, sets defaults that suit played music and
// looks for its beats. It does nothing without data of a current file.
void setIfHumanPerformance(const std::multimap<int, MTrack>& tracks, TimeSigMap* sigmap)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    MTrack all;
    for (const auto& t : tracks) {
        for (const auto& chord : t.second.chords) {
            // The chord is copied, so the tracks stay as they are. The copy's tuplet flag is
            // cleared because the merged track has no tuplets of its own.
            all.chords.insert(chord)->second.isInTuplet = false;
        }
    }
    MChord::collectChords(all, ReducedFraction(2, 1), ReducedFraction(1, 2));
    if (all.chords.empty()) {
        return;
    }
    MidiOperations::Opers& opers = d->trackOpers;
    // Only the default is set, and the value is read back below, so an explicit choice outweighs
    // the test in both directions.
    opers.isHumanPerformance.setDefaultValue(isHumanPerformance(all.chords, sigmap));
    // a verdict fixed by the operations file or the user decides, not the test
    if (!opers.isHumanPerformance.value()) {
        return;
    }
    // The value 1 stands for a step of 1/8. As these are defaults too, they don't override
    // explicit choices.
    opers.quantValue.setDefaultValue(MidiOperations::QuantValue(1));
    opers.maxVoiceCount.setDefaultValue(MidiOperations::VoiceCount(1));
    MidiBeat::findBeatLocations(all.chords, sigmap, MidiTempo::findBasicTempo(tracks, false) * 480,
                                isTimeSigStatedAtStart(tracks, sigmap));
}

}  // namespace Quantize
}  // namespace Cv
