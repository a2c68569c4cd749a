#ifndef CV_DURATIONLIST_H
#define CV_DURATIONLIST_H

#include "durationtype.h"
#include "signatures/timesigfrac.h"

#include <vector>

namespace Cv {

class Measure;

// Writes a length as the longest values first.
std::vector<TDuration> toDurationList(Fraction l, bool useDots, int maxDots = 4);

// Writes a length at a position of a measure so that the values show the
// beats and sub-beats of the nominal time signature.
std::vector<TDuration> toRhythmicDurationList(const Fraction& l, bool isRest, Fraction rtickStart,
                                              const TimeSigFrac& nominal, const Measure* msr, int maxDots);

void populateRhythmicList(std::vector<TDuration>* dList, const Fraction& l, bool isRest, const Fraction& rtickStart,
                          const TimeSigFrac& nominal, int maxDots);
void splitCompoundBeatsForList(std::vector<TDuration>* dList, const Fraction& l, bool isRest,
                               const Fraction& rtickStart, const TimeSigFrac& nominal, int maxDots);

bool forceRhythmicSplit(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                        BeatType strongestBeatCrossed, const TimeSigFrac& nominal);
bool forceRhythmicSplitSimple(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                              BeatType strongestBeatCrossed);
bool forceRhythmicSplitCompound(bool isRest, BeatType startBeat, BeatType endBeat, int beatsCrossed,
                                BeatType strongestBeatCrossed);

}  // namespace Cv

#endif
