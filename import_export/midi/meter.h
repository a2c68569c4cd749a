#ifndef CV_METER_H
#define CV_METER_H

#include <QList>
#include <utility>
#include <vector>

#include "notes/durationtype.h"
#include "midioperationenums.h"
#include "tupletdata.h"

namespace Cv {

class TimeSigMap;

namespace MidiBar {
// The start of the bar holding time.
ReducedFraction findBarStart(const ReducedFraction& time, const TimeSigMap* sigmap);
}  // namespace MidiBar

namespace MidiDuration {
// Values of the list; dotted ones count one and a half.
double durationCount(const QList<std::pair<ReducedFraction, TDuration> >& list);
}  // namespace MidiDuration

// Metric levels of bars and tuplets, and notated values of spans of a bar.
// Times are relative to the bar start; larger levels are stronger.
namespace Meter {

enum class DurationType : char {
    NOTE, REST
};

const int TUPLET_BOUNDARY_LEVEL = 10;

struct DivLengthInfo
{
    ReducedFraction len;
    int level = 0;
};

struct DivisionInfo
{
    ReducedFraction onTime;
    ReducedFraction len;
    bool isTuplet = false;
    std::vector<DivLengthInfo> divLengths;
};

struct MaxLevel
{
    int level = 0;
    int levelCount = 0;
    ReducedFraction pos { -1, 1 };
};

struct Node
{
    int tickLevel = 0;
    int splitLevel = 0;
};

bool isSimple(const ReducedFraction& barFraction);
bool isCompound(const ReducedFraction& barFraction);
bool isComplex(const ReducedFraction& barFraction);
bool isDuple(const ReducedFraction& barFraction);
bool isTriple(const ReducedFraction& barFraction);
bool isQuadruple(const ReducedFraction& barFraction);
bool isQuintuple(const ReducedFraction& barFraction);
bool isSeptuple(const ReducedFraction& barFraction);

ReducedFraction beatLength(const ReducedFraction& barFraction);
bool isPowerOfTwo(unsigned int value);
bool isSimpleNoteDuration(const ReducedFraction& duration);
bool isQuarterDuration(const ReducedFraction& duration);

DivisionInfo metricDivisionsOfBar(const ReducedFraction& barFraction);
DivisionInfo metricDivisionsOfTuplet(const MidiTuplet::TupletData& tuplet, int tupletStartLevel);
std::vector<DivisionInfo> divisionInfo(const ReducedFraction& barFraction,
                                       const std::vector<MidiTuplet::TupletData>& tupletsInBar);
int levelOfTick(const ReducedFraction& tick, const std::vector<DivisionInfo>& divsInfo);
std::vector<int> metricLevelsOfBar(const ReducedFraction& barFraction, const std::vector<DivisionInfo>& divsInfo,
                                   const ReducedFraction& minDuration);
std::vector<ReducedFraction> divisionsOfBarForTuplets(const ReducedFraction& barFraction);

MaxLevel maxLevelBetween(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
                         const DivisionInfo& divInfo);
MaxLevel findMaxLevelBetween(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
                             const std::vector<DivisionInfo>& divsInfo);

int tupletNumberForDuration(const ReducedFraction& startTick, const ReducedFraction& endTick,
                            const std::vector<MidiTuplet::TupletData>& tupletsInBar);
ReducedFraction findTupletRatio(const ReducedFraction& startTick, const ReducedFraction& endTick,
                                const std::vector<MidiTuplet::TupletData>& tupletsInBar);

bool badLevelCondition(int startLevelDiff, int endLevelDiff, int tol);
int noteCount(const ReducedFraction& duration, bool useDots);
bool isLessNoteCount(const ReducedFraction& t1, const ReducedFraction& t2, const ReducedFraction& t3, bool useDots);

// Written values with their tuplet ratios of a note or rest from startTickInBar to endTickInBar.
QList<std::pair<ReducedFraction, TDuration> >
toDurationList(const ReducedFraction& startTickInBar, const ReducedFraction& endTickInBar,
               const ReducedFraction& barFraction, const std::vector<MidiTuplet::TupletData>& tupletsInBar,
               DurationType durationType, bool useDots, bool printRestRemains = true);

// A time signature from the indexes of the user's numerator and denominator choices, not reduced.
ReducedFraction userTimeSigToFraction(MidiOperations::TimeSigNumerator numerator,
                                      MidiOperations::TimeSigDenominator denominator);
MidiOperations::TimeSigNumerator fractionNumeratorToUserValue(int numerator);
MidiOperations::TimeSigDenominator fractionDenominatorToUserValue(int denominator);

}  // namespace Meter
}  // namespace Cv

#endif
