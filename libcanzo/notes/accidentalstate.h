#ifndef CV_ACCIDENTALSTATE_H
#define CV_ACCIDENTALSTATE_H

#include "signatures/key.h"
#include "pitchspelling.h"

namespace Cv {

class KeySigEvent;
enum class ClefType : signed char;

// The alteration in force on each absolute step (7 x octave + step) of a
// staff, with a mark where it came from a tied note.
class AccidentalState
{
public:
    static constexpr int steps = 75;

    AccidentalState() = default;

    void init(Key key);
    void init(const KeySigEvent&, ClefType);

    // Natural, with error set, for a step outside 0..74.
    AccidentalVal accidentalVal(int step, bool& error) const;
    AccidentalVal accidentalVal(int step) const;
    bool tieContext(int step) const;
    void setAccidentalVal(int step, AccidentalVal val, bool tieContext = false);

private:
    void setLetter(int step, AccidentalVal val);

    static constexpr unsigned char tieContextBit = 0x10;
    static constexpr unsigned char natural = 3;  // stored as alteration + 3
    unsigned char state[steps] = {};
};

}  // namespace Cv

#endif
