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

class DurationElement;
class MTrack;
class Staff;
class TimeSigMap;

namespace MidiTuplet {

using Interval = std::pair<ReducedFraction, ReducedFraction>;
using ChordEntry = std::pair<const ReducedFraction, MidiChord>;
// Spans by voice.
using VoiceMap = std::map<int, std::vector<Interval> >;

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

void markStaccatoTupletNotes(std::vector<TupletInfo>& tuplets);
void cleanStaccatoOfNonTuplets(std::list<ChordMap::iterator>& nonTuplets);
// Moves chords of the list into the tuplets whose grid fits them better than the plain one.
void addChordsBetweenTupletNotes(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                                 const ChordMap& chords, const ReducedFraction& barStart,
                                 const ReducedFraction& basicQuant);
// Highest pitch first.
void sortNotesByPitch(ChordMap::iterator startChord, ChordMap::iterator endChord);
// The rounded mean pitch of the held chords' notes; -1 without notes.
int averagePitch(const std::map<ReducedFraction, ChordMap::iterator>& chords);
// Highest average pitch first.
void sortTupletsByAveragePitch(std::vector<TupletInfo>& tuplets);
// Moves the first note of the tuplet's first chord into a new chord it holds instead.
void splitTupletChord(std::vector<TupletInfo>::iterator tuplet, ChordMap& chords);
// A first chord shared by two tuplets gives its top note to the earlier one.
void splitFirstTupletChords(std::vector<TupletInfo>& tuplets, ChordMap& chords);
// Notes of a first chord that fit the plain grid better become a chord outside the tuplet.
void minimizeOffTimeError(std::vector<TupletInfo>& tuplets, ChordMap& chords,
                          std::list<ChordMap::iterator>& nonTuplets, const ReducedFraction& barStart,
                          const ReducedFraction& basicQuant);

// Back-tied tuplets: tuplets whose first grid points hold notes of an earlier chord.

std::list<TiedTuplet> findBackTiedTuplets(ChordMap& chords, const std::vector<TupletInfo>& tuplets,
                                          const ReducedFraction& prevBarStart, const ReducedFraction& barStart,
                                          const ReducedFraction& basicQuant, int barIndex);
std::vector<int> findTiedNotes(const TupletInfo& tuplet, ChordMap::const_iterator chord, const ChordMap& chords,
                               const ReducedFraction& barStart, const ReducedFraction& basicQuant);
std::map<const ChordEntry*, int> findMappedTupletChords(const std::vector<TupletInfo>& tuplets);
bool areTupletsIntersect(const TupletInfo& a, const TupletInfo& b);
int findTupletWithChord(const MidiChord& chord, const std::vector<TupletInfo>& tuplets);
void setBackTiedVoices(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                       std::set<int>& pendingTuplets, std::set<ChordEntry*>& pendingChords, VoiceMap& voiceMap,
                       const ChordMap& chords, const ReducedFraction& basicQuant, const ReducedFraction& barStart);
VoiceMap findBackTupletIntervals(const std::list<TiedTuplet>& backTied, const std::vector<TupletInfo>& tuplets);
void setVoicesFromPrevBars(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                           std::set<int>& pendingTuplets, std::set<ChordEntry*>& pendingChords, VoiceMap& voiceMap,
                           VoiceMap& backSpans, const ChordMap& chords, const ReducedFraction& basicQuant,
                           const ReducedFraction& barStart);
// The lowest voice below limit free for the span (and the pending chord); limit when none is.
int findVoiceForBackTied(const ChordEntry& chord, int limit, const Interval& span, VoiceMap& backSpans,
                         const ChordMap& chords, bool isChordPending, const ReducedFraction& basicQuant,
                         const ReducedFraction& barStart);
void setVoiceOfConnectedBackTied(std::list<TiedTuplet>& backTied, int voice, const std::set<int>& pendingTuplets,
                                 const TupletInfo& tuplet, std::list<TiedTuplet>::iterator record);
void setTiedChordVoice(std::list<TiedTuplet>& backTied, std::vector<TupletInfo>& tuplets,
                       std::set<int>& pendingTuplets, std::set<ChordEntry*>& pendingChords, VoiceMap& voiceMap,
                       VoiceMap& backSpans, const ChordMap& chords, std::list<TiedTuplet>::iterator record,
                       bool isChordPending, const ReducedFraction& basicQuant, const ReducedFraction& barStart);
// Removes the first record of the tuplet id.
void eraseBackTiedTuplet(int id, std::list<TiedTuplet>& backTied);
// Removes the record and those tied from its tuplet's chords; returns the record after it.
std::list<TiedTuplet>::iterator eraseBackTiedTuplet(std::list<TiedTuplet>::iterator record,
                                                    std::list<TiedTuplet>& backTied, const TupletInfo& tuplet);
Interval backTiedInterval(const TiedTuplet& record, const std::vector<TupletInfo>& tuplets, const ChordMap& chords,
                          const ReducedFraction& basicQuant, const ReducedFraction& barStart);

// Tuplet voices

void assignVoices(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                  std::list<TiedTuplet>& backTiedTuplets, const ChordMap& chords, const ReducedFraction& basicQuant,
                  const ReducedFraction& barStart, int barIndex);
std::set<int> findPendingTuplets(const std::vector<TupletInfo>& tuplets);
std::set<ChordEntry*> findPendingNonTuplets(const std::list<ChordMap::iterator>& nonTuplets);
void setTupletVoices(std::vector<TupletInfo>& tuplets, std::set<int>& pendingTuplets, VoiceMap& voiceMap,
                     const ReducedFraction& basicQuant);
void setTupletVoice(std::map<ReducedFraction, ChordMap::iterator>& chords, int voice);
void removeUnusedTuplets(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                         std::set<int>& pendingTuplets, std::list<TiedTuplet>& backTied,
                         std::set<ChordEntry*>& pendingChords, int barIndex);
// With one tuplet voice: drops tuplets overlapping chords outside them; true when any went.
bool excludeExtraVoiceTuplets(std::vector<TupletInfo>& tuplets, std::list<ChordMap::iterator>& nonTuplets,
                              std::list<TiedTuplet>& backTied, const ChordMap& chords,
                              const ReducedFraction& basicQuant, const ReducedFraction& barStart, int barIndex);
// A chord with every voice blocked takes the voice nearest in pitch (the lowest on ties).
void setNonTupletVoices(std::set<ChordEntry*>& pendingChords, const VoiceMap& voiceMap,
                        const std::vector<TupletInfo>& tuplets, const ChordMap& chords,
                        const ReducedFraction& basicQuant, const ReducedFraction& barStart);
int findPitchDist(const QList<MidiNote>& notes, const std::vector<TupletInfo>& tuplets, int voice);

// Tuplets of the track

void addTupletEvents(TupletMap& tuplets, const std::vector<TupletInfo>& tupletInfos,
                     const std::list<TiedTuplet>& backTiedTuplets);
// Links notes ending after their bar to the tuplet of their voice containing their end.
void setAllTupletOffTimes(TupletMap& tuplets, ChordMap& chords, const TimeSigMap* sigmap);
bool hasNonTrivialChord(const ReducedFraction& chordOnTime, const QList<MidiNote>& notes,
                        const ReducedFraction& onTime, const ReducedFraction& len);
// Whether no chord of the voice gives the tuplet content.
bool isTupletUseless(int voice, const ReducedFraction& onTime, const ReducedFraction& len,
                     const ReducedFraction& maxChordLen, const ChordMap& chords);
// Unlinks the chords and notes of the tuplet and erases it; returns the entry after it.
TupletMap::iterator removeTuplet(TupletMap::iterator tuplet, TupletMap& tuplets,
                                 const ReducedFraction& maxChordLen, ChordMap& chords);
TupletMap::iterator removeTupletIfEmpty(TupletMap::iterator tuplet, TupletMap& tuplets,
                                        const ReducedFraction& maxChordLen, ChordMap& chords);

// Records a chord or rest of the score in the latest tuplet of the voice it overlaps.
void addElementToTuplet(int voice, const ReducedFraction& onTime, const ReducedFraction& len, DurationElement* el,
                        TupletMap& tuplets);
// Writes the tuplets holding elements into the staff's measures.
void createTupletNotes(Staff* staff, const TupletMap& tuplets);

// Debug check: every chord and note marked in a tuplet points into the track's own tuplets.
bool areTupletLinksSound(const MTrack& track);

// Drops the tuplets no chord of the track gives content.
void removeEmptyTuplets(MTrack& track);

}  // namespace MidiTuplet
}  // namespace Cv

#endif
