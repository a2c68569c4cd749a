#ifndef CV_MXMLTUPLETSTATE_H
#define CV_MXMLTUPLETSTATE_H

#include "notes/durationtype.h"
#include "core/fraction.h"

namespace Cv {

// What a note does to the tuplets of its voice, as bits.
namespace MxmlTupletFlag {
enum : int {
    NONE = 0,
    STOP_PREVIOUS = 1,
    START_NEW = 2,
    ADD_TUPLET = 4,
    STOP_CURRENT = 8
};
}  // namespace MxmlTupletFlag
using MxmlTupletFlags = int;

// A note's tuplet start or stop.
enum class MxmlStartStop : char { NONE, START, STOP };

// The tuplet being read in one voice.
class MxmlTupletState
{
public:
    void addDurationToTuplet(const Fraction duration, const Fraction timeMod);
    MxmlTupletFlags determineTupletAction(const Fraction noteDuration, const Fraction timeMod,
                                          const MxmlStartStop tupletStartStop, const TDuration normalType,
                                          Fraction& missingPreviousDuration, Fraction& missingCurrentDuration);
    bool isFilled(const TDuration normalType) const;
    void reset() { *this = MxmlTupletState(); }

    bool inTuplet = false;
    bool implicit = false;
    int actualNotes = 1;
    int normalNotes = 1;
    Fraction duration = Fraction(0, 1);
    int tupletType = 0;
    int tupletCount = 0;
};

// For the summed duration of a tuplet's notes, the ratio left of a full
// tuplet and the full tuplet's duration.
void determineTupletFractionAndFullDuration(const Fraction duration, Fraction& fraction, Fraction& fullDuration);
// What is missing to complete a tuplet of that duration.
Fraction missingTupletDuration(const Fraction duration);

}  // namespace Cv

#endif
