#ifndef CV_SWINGDETECTOR_H
#define CV_SWINGDETECTOR_H

#include <vector>

#include "midioperationenums.h"
#include "reducedfraction.h"

namespace Cv {

class ChordRest;

namespace Swing {

// Collects the chords and rests of one beat after another and writes swung
// beats (triplet quarter and eighth, or dotted eighth and sixteenth) as two eighths.
class SwingDetector
{
public:
    explicit SwingDetector(MidiOperations::Swing swingType);

    void add(ChordRest* cr);
    bool wasSwingApplied() const { return _swingApplied; }

private:
    void append(ChordRest* cr);
    void reset();
    void checkNormalSwing();
    void checkShuffle();
    void applySwing();
    bool areAllTuplets() const;
    bool areAllNonTuplets() const;

    std::vector<ChordRest*> _elements;
    ReducedFraction _sumLen { 0, 1 };
    const ReducedFraction _fullLen { 1, 4 };
    MidiOperations::Swing _swingType;
    bool _swingApplied = false;
};

}  // namespace Swing
}  // namespace Cv

#endif
