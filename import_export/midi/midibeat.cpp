/*
 * Finds the beats of a performance and lays its chords out on an even grid. findBeatLocations runs
 * the beat tracker on two weightings of the chords, ranks the possible meters by how well the
 * accents fit them, and stores the winner in the data held by midiImportOperations.
 * setTimeSignature then applies the user's meter and adjustChordsToBeats moves the chords; both
 * read the stored beats and do nothing while there are none.
 */
#include "midibeat.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "beat/beattracker.h"
#include "mchord.h"
#include "meter.h"
#include "midioperationsdata.h"
#include "miditempo.h"
#include "quantize.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace MidiBeat {

namespace {

const size_t minBeatCount = 9;

void setTimeSig(TimeSigMap* sigmap, const ReducedFraction& timeSig)
{
    sigmap->clear();
    sigmap->add(0, timeSig.unreducedFraction());
}

// One level for each beat, so findMatchRank can index it by the beat's place in the bar: 4/4 gives
// 0, -2, -1, -2.
std::vector<int> levelsOfBeats(const ReducedFraction& barFraction)
{
    return Meter::metricLevelsOfBar(barFraction, Meter::divisionInfo(barFraction, {}),
                                    Meter::beatLength(barFraction));
}

void setTimeSigDefaults(MidiOperations::Opers& opers, const ReducedFraction& timeSig)
{
    opers.timeSigNumerator.setDefaultValue(Meter::fractionNumeratorToUserValue(int(timeSig.numerator())));
    opers.timeSigDenominator.setDefaultValue(Meter::fractionDenominatorToUserValue(int(timeSig.denominator())));
}

// Beats added earlier are the outermost ones, so they come off by the old counts before those
// counts are overwritten for the new bar length. Where one beat is missing in front, 4/4 adds four
// and 3/4 adds three.
void updateFirstLastBeats(MidiOperations::HumanBeatData& data, const ReducedFraction& barFraction)
{
    for (int i = 0; i < data.addedFirstBeats && !data.beatSet.empty(); ++i) {
        data.beatSet.erase(data.beatSet.begin());
    }
    for (int i = 0; i < data.addedLastBeats && !data.beatSet.empty(); ++i) {
        data.beatSet.erase(std::prev(data.beatSet.end()));
    }
    const int n = beatsInBar(barFraction);
    addFirstBeats(data.beatSet, data.firstChordTick, n, data.addedFirstBeats);
    addLastBeats(data.beatSet, data.lastChordTick, n, data.addedLastBeats);
}

// beatIt ends the old beat that holds the chord's onset and must not be begin(). With old beats 0,
// 1/2 and 1 and newBeatStart 0, an off time of 3/4 is halfway through k = 1 and becomes 1/4 plus
// 1/8, the 1/8 being quantized.
void scaleOffTimes(QList<MidiNote>& notes, const std::set<ReducedFraction>& beats,
                   std::set<ReducedFraction>::const_iterator beatIt, const ReducedFraction& newBeatStart,
                   const ReducedFraction& newBeatLen)
{
    for (MidiNote& note : notes) {
        int k = 0;
        for (auto it = beatIt; it != beats.end(); ++it, ++k) {
            const ReducedFraction& prev = *std::prev(it);
            if (note.offTime >= prev && note.offTime < *it) {
                note.offTime = newBeatStart + newBeatLen * k
                               + Quantize::quantizeValue((note.offTime - prev) * newBeatLen / (*it - prev),
                                                         MChord::minAllowedDuration());
                // The off time is now on the new scale and must not be compared with the old beats
                // again.
                break;
            }
        }
    }
}

}  // namespace

// Longer, lower and louder chords weigh more. The lowest pitch is held to 48 to 72, so its factor
// stays between 12 and 36. A velocity sum of 100, a lowest pitch of 60 and half a second give
// about 4.6 * 24 * 0.5 = 55. A chord without notes gives 0.
double findChordSalience1(const ChordEntry& chord, double ticksPerSec)
{
    ReducedFraction maxLen(0, 1);
    int minPitch = -1;
    int velocitySum = 0;
    for (const MidiNote& note : chord.second.notes) {
        const ReducedFraction len = note.offTime - chord.first;
        if (len > maxLen) {
            maxLen = len;
        }
        if (minPitch == -1 || note.pitch < minPitch) {
            minPitch = note.pitch;
        }
        velocitySum += note.velo;
    }
    int pitch = minPitch == -1 ? 72 : std::max(48, std::min(72, minPitch));
    if (velocitySum < 1) {
        velocitySum = 1;
    }
    return std::log(double(velocitySum)) * (84 - pitch) * (maxLen.ticks() / ticksPerSec);
}

// Loudness alone. The unnamed parameter keeps the signature of findChordSalience1, so one loop can
// call both.
double findChordSalience2(const ChordEntry& chord, double)
{
    int velocitySum = 0;
    for (const MidiNote& note : chord.second.notes) {
        velocitySum += note.velo;
    }
    return std::max(1, velocitySum);
}

::EventList prepareChordEvents(const ChordMap& chords, SalienceFunc salience, double ticksPerSec)
{
    ::EventList events;
    double minSalience = 0.0;
    for (const auto& chord : chords) {
        const ::Event e(chord.first.ticks() / ticksPerSec, salience(chord, ticksPerSec));
        if (events.empty() || e.salience < minSalience) {
            minSalience = e.salience;
        }
        events.push_back(e);
    }
    if (minSalience < 0) {
        for (::Event& e : events) {
            e.salience -= minSalience;
        }
    }
    return events;
}

std::vector<ReducedFraction> findTimeSignatures(const ReducedFraction& timeSigAtZero, bool stated)
{
    if (stated) {
        return { timeSigAtZero };
    }
    const bool is44 = timeSigAtZero.numerator() == 4 && timeSigAtZero.denominator() == 4;
    const bool is34 = timeSigAtZero.numerator() == 3 && timeSigAtZero.denominator() == 4;
    // With no stated meter, 4/4 and 3/4 compete with each other; another one, such as 6/8, stays
    // the only choice.
    if (is44 || is34) {
        return { ReducedFraction(4, 4), ReducedFraction(3, 4) };
    }
    return { timeSigAtZero };
}

int beatsInBar(const ReducedFraction& barFraction)
{
    const ReducedFraction n = (barFraction / Meter::beatLength(barFraction)).reduced();
    return int(n.numerator() / n.denominator());
}

// Cuts the beats into bars from the first one and averages, over full bars, the share of beat
// pairs whose saliences are ordered like their levels. With levels 0, -2, -1, -2 and saliences 9,
// 3, 6, 4 only the pair 3 and 4 fails, giving 5/6. levels needs beatsInBar entries.
double findMatchRank(const std::set<ReducedFraction>& beatSet, const ::EventList& events,
                     const std::vector<int>& levels, int beatsInBar, double ticksPerSec)
{
    std::map<ReducedFraction, double> saliences;
    for (const ::Event& e : events) {
        // prepareHumanBeatData converts beat times with the same time2Tick, so beats can be looked
        // up here by exact tick.
        saliences.insert({ MidiTempo::time2Tick(e.time, ticksPerSec), e.salience });
    }
    std::vector<const double*> group;
    double sum = 0.0;
    int groupCount = 0;
    for (const ReducedFraction& beat : beatSet) {
        const auto found = saliences.find(beat);
        group.push_back(found == saliences.end() ? nullptr : &found->second);
        if (int(group.size()) < beatsInBar) {
            continue;
        }
        int pairs = 0;
        int agreeing = 0;
        for (int i = 0; i < beatsInBar; ++i) {
            for (int j = i + 1; j < beatsInBar; ++j) {
                ++pairs;
                // A beat without a chord still counts in pairs, so silent beats lower the rank.
                if (!group[size_t(i)] || !group[size_t(j)]) {
                    continue;
                }
                const double si = *group[size_t(i)];
                const double sj = *group[size_t(j)];
                const int li = levels[size_t(i)];
                const int lj = levels[size_t(j)];
                if ((sj <= si && li >= lj) || (sj > si && li < lj)) {
                    ++agreeing;
                }
            }
        }
        if (pairs > 0) {
            sum += double(agreeing) / pairs;
            ++groupCount;
        }
        group.clear();
    }
    return groupCount > 0 ? sum / groupCount : 0.0;
}

// Goes by off times, as an early long note can end after the last chord.
ReducedFraction findLastChordTick(const ChordMap& chords)
{
    ReducedFraction last(0, 1);
    for (const auto& chord : chords) {
        for (const MidiNote& note : chord.second.notes) {
            if (note.offTime > last) {
                last = note.offTime;
            }
        }
    }
    return last;
}

// Steps back by the first gap until firstTick is reached and whole bars have been added, so the
// beat that was first still opens a bar. Beats 1 and 5/4, firstTick 1/2 and four beats to a bar
// add 3/4, 1/2, 1/4 and 0.
void addFirstBeats(std::set<ReducedFraction>& beatSet, const ReducedFraction& firstTick, int beatsInBar,
                   int& addedFirstBeats)
{
    if (beatSet.empty()) {
        return;
    }
    addedFirstBeats = 0;
    if (firstTick < *beatSet.begin() && beatSet.size() > 1) {
        const ReducedFraction step = *std::next(beatSet.begin()) - *beatSet.begin();
        // a first chord played a little before the first beat is on it
        if (*beatSet.begin() - firstTick < step / 8) {
            return;
        }
        do {
            beatSet.insert(*beatSet.begin() - step);
            ++addedFirstBeats;
        } while (*beatSet.begin() > firstTick || addedFirstBeats % beatsInBar != 0);
    }
}

// Mirrors addFirstBeats with the last gap and no tolerance. adjustChordsToBeats copies only chords
// that start before the last beat, so the beats have to reach the end of the music.
void addLastBeats(std::set<ReducedFraction>& beatSet, const ReducedFraction& lastTick, int beatsInBar,
                  int& addedLastBeats)
{
    if (beatSet.empty()) {
        return;
    }
    addedLastBeats = 0;
    if (lastTick > *std::prev(beatSet.end()) && beatSet.size() > 1) {
        const ReducedFraction step = *std::prev(beatSet.end()) - *std::prev(beatSet.end(), 2);
        do {
            beatSet.insert(*std::prev(beatSet.end()) + step);
            ++addedLastBeats;
        } while (*std::prev(beatSet.end()) < lastTick || addedLastBeats % beatsInBar != 0);
    }
}

MidiOperations::HumanBeatData prepareHumanBeatData(const std::vector<double>& beats, const ChordMap& chords,
                                                   double ticksPerSec, int beatsInBar)
{
    MidiOperations::HumanBeatData data;
    if (chords.empty()) {
        return data;
    }
    for (double beat : beats) {
        data.beatSet.insert(MidiTempo::time2Tick(beat, ticksPerSec));
    }
    data.firstChordTick = chords.begin()->first;
    data.lastChordTick = findLastChordTick(chords);
    addFirstBeats(data.beatSet, data.firstChordTick, beatsInBar, data.addedFirstBeats);
    addLastBeats(data.beatSet, data.lastChordTick, beatsInBar, data.addedLastBeats);
    return data;
}

void findBeatLocations(const ChordMap& allChords, TimeSigMap* sigmap, double ticksPerSec, bool timeSigStated)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    const ReducedFraction timeSigAtZero(sigmap->timesig(0).timesig());
    const std::vector<ReducedFraction> timeSigs = findTimeSignatures(timeSigAtZero, timeSigStated);
    // Highest rank first. insert keeps the earlier of two equal ranks, so on a tie
    // findChordSalience1 wins over findChordSalience2, and 4/4 over 3/4.
    std::map<double, MidiOperations::HumanBeatData, std::greater<double> > candidates;
    for (SalienceFunc salience : { &findChordSalience1, &findChordSalience2 }) {
        const ::EventList events = prepareChordEvents(allChords, salience, ticksPerSec);
        const std::vector<double> beats = BeatTracker::beatTrack(events);
        if (beats.size() < minBeatCount) {
            continue;
        }
        for (const ReducedFraction& timeSig : timeSigs) {
            const int n = beatsInBar(timeSig);
            // Built anew for each meter, since the number of added beats depends on n.
            MidiOperations::HumanBeatData data = prepareHumanBeatData(beats, allChords, ticksPerSec, n);
            const double rank = findMatchRank(data.beatSet, events, levelsOfBeats(timeSig), n, ticksPerSec);
            data.timeSig = timeSig;
            candidates.insert({ rank, data });
        }
    }
    // Without enough beats the time signature map and the stored beat data stay as they were.
    if (candidates.empty()) {
        setTimeSigDefaults(d->trackOpers, timeSigAtZero);
        return;
    }
    const MidiOperations::HumanBeatData& best = candidates.begin()->second;
    setTimeSig(sigmap, best.timeSig);
    d->humanBeatData = best;
    d->trackOpers.measureCount2xLess.setDefaultValue(best.measureCount2xLess);
    setTimeSigDefaults(d->trackOpers, best.timeSig);
}

void setTimeSignature(TimeSigMap* sigmap)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || d->humanBeatData.beatSet.empty()) {
        return;
    }
    const ReducedFraction barFraction = Meter::userTimeSigToFraction(d->trackOpers.timeSigNumerator.value(),
                                                                     d->trackOpers.timeSigDenominator.value());
    setTimeSig(sigmap, barFraction);
    updateFirstLastBeats(d->humanBeatData, barFraction);
}

// Keeps the first beat, the third and so on. An even count loses its last beat, so one is added at
// the new gap: 0, 1, 2, 3 becomes 0, 2, 4. Without it adjustChordsToBeats would leave out chords
// from 2 on.
void removeEvery2ndBeat(std::set<ReducedFraction>& beatSet)
{
    const size_t oldSize = beatSet.size();
    bool remove = false;
    for (auto it = beatSet.begin(); it != beatSet.end();) {
        if (remove) {
            it = beatSet.erase(it);
        } else {
            ++it;
        }
        remove = !remove;
    }
    if (oldSize % 2 == 0 && beatSet.size() > 1) {
        const ReducedFraction last = *std::prev(beatSet.end());
        beatSet.insert(last + (last - *std::prev(beatSet.end(), 2)));
    }
}

// Stretches or shrinks each beat to a quarter, with the first beat at 0 in every track, so the
// tracks stay aligned. Halving the beats works on a copy and leaves the stored set as it is.
void adjustChordsToBeats(std::multimap<int, MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || d->humanBeatData.beatSet.empty() || !d->trackOpers.isHumanPerformance.value()) {
        return;
    }
    std::set<ReducedFraction> beats = d->humanBeatData.beatSet;
    if (d->trackOpers.measureCount2xLess.value()) {
        removeEvery2ndBeat(beats);
    }
    if (beats.size() < 2) {
        return;
    }
    const ReducedFraction newBeatLen(1, 4);
    const ReducedFraction minLen = MChord::minAllowedDuration();
    for (auto& t : tracks) {
        ChordMap& chords = t.second.chords;
        if (chords.empty()) {
            continue;
        }
        ChordMap newChords;
        auto chordIt = chords.begin();
        ReducedFraction newBeatStart(0, 1);
        // Starts at the second beat, so a previous one exists. chordIt is not reset between beats;
        // as chords are in time order, each is placed once.
        for (auto beatIt = std::next(beats.begin()); beatIt != beats.end(); ++beatIt) {
            const ReducedFraction& prevBeat = *std::prev(beatIt);
            const ReducedFraction scale = newBeatLen / (*beatIt - prevBeat);
            for (; chordIt != chords.end() && chordIt->first < *beatIt; ++chordIt) {
                // only a chord a little before the first beat can be before its beat
                const ReducedFraction sinceBeat = chordIt->first > prevBeat ? chordIt->first - prevBeat
                                                                             : ReducedFraction(0, 1);
                const ReducedFraction onTime = newBeatStart + Quantize::quantizeValue(sinceBeat * scale, minLen);
                MidiChord chord = chordIt->second;
                scaleOffTimes(chord.notes, beats, beatIt, newBeatStart, newBeatLen);
                for (MidiNote& note : chord.notes) {
                    // Quantizing can bring a note's end onto its start, so it gets the least
                    // length here, after scaleOffTimes has put the end on the new scale.
                    if (note.offTime - onTime < minLen) {
                        note.offTime = onTime + minLen;
                    }
                }
                newChords.insert({ onTime, chord });
            }
            newBeatStart += newBeatLen;
        }
        std::swap(chords, newChords);
    }
}

}  // namespace MidiBeat
}  // namespace Cv
