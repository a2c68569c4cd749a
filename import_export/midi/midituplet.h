#ifndef CV_MIDITUPLET_H
#define CV_MIDITUPLET_H

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "midichord.h"
#include "tiedtuplet.h"
#include "tupletcommon.h"
#include "tupleterrorresult.h"
#include "tupletinfo.h"
#include "tupletlimits.h"
#include "validtuplets.h"

namespace Cv {

class MTrack;
class TimeSigMap;

namespace MidiTuplet {

using Interval = std::pair<ReducedFraction, ReducedFraction>;
using ChordEntry = std::pair<const ReducedFraction, MidiChord>;

// Whether two intervals (start, end) overlap; touching ends count only when not strict.
bool haveIntersection(const Interval& a, const Interval& b, bool strict = true);
bool haveIntersection(const Interval& interval, const std::vector<Interval>& intervals, bool strict = true);

// Limits and queries

// The table of every tuplet number that exists (2, 3, 4, 5, 7, 9).
const std::map<int, TupletLimits>& tupletsLimits();
const TupletLimits& tupletLimits(int tupletNumber);
// The tuplet numbers the current track's options try on a division of the bar.
std::vector<int> findTupletNumbers(const ReducedFraction& divLen, const ReducedFraction& barFraction);
// Whether a tuplet note is at least the step the chords of the range need.
bool isTupletLenAllowed(const ReducedFraction& tupletLen, int tupletNumber, ChordMap::const_iterator beg,
                        ChordMap::const_iterator end, const ReducedFraction& basicQuant);
// The number of voices tuplets of the current track may use.
int tupletVoiceLimit();
// Whether a chord already starting voicesInUse tuplets may start one more.
bool isMoreTupletVoicesAllowed(int voicesInUse, int availableVoices);
std::vector<TupletInfo>::iterator tupletFromId(int id, std::vector<TupletInfo>& tuplets);
std::vector<TupletInfo>::const_iterator tupletFromId(int id, const std::vector<TupletInfo>& tuplets);
// The tuplets of the voice overlapping the span, latest first.
std::vector<TupletMap::const_iterator> findTupletsForTimeRange(int voice, const ReducedFraction& onTime,
                                                               const ReducedFraction& len,
                                                               const TupletMap& tuplets, bool strict);
TupletMap::const_iterator findTupletContainingTime(int voice, const ReducedFraction& time, const TupletMap& tuplets,
                                                   bool strict);
// Copies of the tuplets of a voice from barStart that reach into the span, on times relative to barStart.
std::vector<TupletData> findTupletsInBarForDuration(int voice, const ReducedFraction& barStart,
                                                    const ReducedFraction& durationOnTime,
                                                    const ReducedFraction& durationLen, const TupletMap& tuplets);

// Detection

void findAllTuplets(TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap,
                    const ReducedFraction& basicQuant);
void findTuplets(ChordMap::iterator startChord, ChordMap::iterator endChord, ChordMap& chords,
                 const ReducedFraction& basicQuant, TupletMap& tuplets, const TimeSigMap* sigmap, int barIndex);
std::vector<TupletInfo> detectTuplets(ChordMap::iterator startChord, ChordMap::iterator endChord,
                                      const ReducedFraction& barStart, const ReducedFraction& barFraction,
                                      ChordMap& chords, const ReducedFraction& basicQuant, int barIndex);
TupletInfo findTupletApproximation(const ReducedFraction& tupletLen, int tupletNumber,
                                   const ReducedFraction& basicQuant, const ReducedFraction& tupletStart,
                                   ChordMap::iterator windowStart, ChordMap::iterator windowEnd);
bool isNextBarOwnershipOk(ChordMap::const_iterator windowStart, ChordMap::const_iterator windowEnd,
                          const ChordMap& chords, int barIndex);
bool haveChordsInTheMiddleBetweenTupletChords(ChordMap::const_iterator windowStart,
                                              ChordMap::const_iterator windowEnd, const TupletInfo& tuplet);
void detectStaccato(TupletInfo& tuplet);
ReducedFraction findSumLengthOfRests(const TupletInfo& tuplet, const ReducedFraction& barStart);
bool isTupletAllowed(const TupletInfo& tuplet);
// The candidate's span, reaching past its end where a held chord sounds longer.
Interval tupletInterval(const TupletInfo& tuplet, const ReducedFraction& basicQuant);
std::vector<Interval> findTupletIntervals(const std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant);
ReducedFraction findOnTimeBetweenChords(const ChordEntry& chord, const ChordMap& chords,
                                        const ReducedFraction& basicQuant, const ReducedFraction& barStart);
Interval chordInterval(const ChordEntry& chord, const ChordMap& chords, const ReducedFraction& basicQuant,
                       const ReducedFraction& barStart);
ReducedFraction findPrevBarStart(const ReducedFraction& barStart, const ReducedFraction& barLen);
std::list<ChordMap::iterator> findNonTupletChords(const std::vector<TupletInfo>& tuplets,
                                                   ChordMap::iterator startChord, ChordMap::iterator endChord);
void setBarIndexesOfNextBarChords(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                                  int barIndex);

// Selection

void filterTuplets(std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant);
void removeUselessTuplets(std::vector<TupletInfo>& tuplets);
void removeExtraTuplets(std::vector<TupletInfo>& tuplets);
std::set<int> findLongestUncommonGroup(const std::vector<TupletInfo>& tuplets, const ReducedFraction& basicQuant);
void moveUncommonTupletsToEnd(std::vector<TupletInfo>& tuplets, std::set<int>& group);
std::vector<TupletCommon> findTupletCommons(const std::vector<TupletInfo>& tuplets);
bool areInCommons(const TupletInfo& t1, const TupletInfo& t2);
bool haveCommonChords(int i, int j, const std::vector<TupletInfo>& tuplets);
std::vector<int> findBestTuplets(const std::vector<TupletCommon>& commons, const std::vector<TupletInfo>& tuplets,
                                 int groupStart, const ReducedFraction& basicQuant);
TupletErrorResult findTupletError(const std::vector<int>& selected, const std::vector<TupletInfo>& tuplets,
                                  size_t voiceCount, const ReducedFraction& basicQuant);

// Steps that turn the chosen candidates of a bar into the track's tuplets.
// They leave the bar unchanged until tuplets are written into scores.

void markStaccatoTupletNotes(std::vector<TupletInfo>& tuplets);
void addChordsBetweenTupletNotes(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                                 const ChordMap& chords, const ReducedFraction& barStart,
                                 const ReducedFraction& basicQuant);
void sortNotesByPitch(ChordMap::iterator startChord, ChordMap::iterator endChord);
void sortTupletsByAveragePitch(std::vector<TupletInfo>& tuplets);
void splitFirstTupletChords(std::vector<TupletInfo>& tuplets, ChordMap& chords);
void minimizeOffTimeError(std::vector<TupletInfo>& tuplets, ChordMap& chords,
                          std::list<ChordMap::iterator>& nonTuplets, const ReducedFraction& barStart,
                          const ReducedFraction& basicQuant);
void cleanStaccatoOfNonTuplets(std::list<ChordMap::iterator>& nonTuplets);
std::list<TiedTuplet> findBackTiedTuplets(const ChordMap& chords, const std::vector<TupletInfo>& tuplets,
                                          const ReducedFraction& prevBarStart, const ReducedFraction& barStart,
                                          const ReducedFraction& basicQuant, int barIndex);
void assignVoices(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                  std::list<TiedTuplet>& backTiedTuplets, const ChordMap& chords, const ReducedFraction& basicQuant,
                  const ReducedFraction& barStart, int barIndex);
void addTupletEvents(TupletMap& tuplets, const std::vector<TupletInfo>& tupletInfos,
                     const std::list<TiedTuplet>& backTiedTuplets);
void setAllTupletOffTimes(TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap);

// Drops the tuplets no chord or note of the track refers to.
void removeEmptyTuplets(MTrack& track);

}  // namespace MidiTuplet
}  // namespace Cv

#endif
