#include "accidentalstate.h"

#include "accidental.h"
#include "signatures/keysigevent.h"
#include "core/utils.h"

namespace Cv {

// Sets the alteration on the step's letter in every octave.
void AccidentalState::setLetter(int step, AccidentalVal val)
{
    for (int i = ((step % 7) + 7) % 7; i < steps; i += 7) {
        state[i] = static_cast<unsigned char>(int(val) + natural);
    }
}

void AccidentalState::init(Key key)
{
    for (unsigned char& s : state) {
        s = natural;
    }
    static const int sharps[7] = { 3, 0, 4, 1, 5, 2, 6 };  // F C G D A E B
    static const int flats[7] = { 6, 2, 5, 1, 4, 0, 3 };   // B E A D G C F
    const int k = int(key);
    for (int i = 0; i < qMin(k, 7); ++i) {
        setLetter(sharps[i], AccidentalVal::SHARP);
    }
    for (int i = 0; i < qMin(-k, 7); ++i) {
        setLetter(flats[i], AccidentalVal::FLAT);
    }
}

void AccidentalState::init(const KeySigEvent& keySig, ClefType clef)
{
    if (!keySig.custom()) {
        init(keySig.key());
        return;
    }
    for (unsigned char& s : state) {
        s = natural;
    }
    for (const KeySym& s : keySig.keySymbols()) {
        const int line = int(s.spos.y() * 2);
        // A symbol far below the staff gives a negative step: its letter still counts.
        setLetter(relStep(line, clef), sym2accidentalVal(s.sym));
    }
}

AccidentalVal AccidentalState::accidentalVal(int step, bool& error) const
{
    if (step < 0 || step >= steps) {
        error = true;
        return AccidentalVal::NATURAL;
    }
    return AccidentalVal((state[step] & 0x0f) - natural);
}

AccidentalVal AccidentalState::accidentalVal(int step) const
{
    bool error = false;
    return accidentalVal(step, error);
}

bool AccidentalState::tieContext(int step) const
{
    return step >= 0 && step < steps && (state[step] & tieContextBit);
}

void AccidentalState::setAccidentalVal(int step, AccidentalVal val, bool tieContext)
{
    if (step < 0 || step >= steps || val < AccidentalVal::MIN || val > AccidentalVal::MAX) {
        return;
    }
    state[step] = static_cast<unsigned char>((int(val) + natural) | (tieContext ? tieContextBit : 0));
}

}  // namespace Cv
