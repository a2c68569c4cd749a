/*
 * Maps six sharp and flat symbols to their alterations in one switch; a symbol without a case,
 * other kinds of accidental included, comes out as NATURAL.
 */
#include "accidental.h"

namespace Cv {

AccidentalVal sym2accidentalVal(SymId id)
{
    switch (id) {
    case SymId::accidentalSharp: return AccidentalVal::SHARP;
    case SymId::accidentalDoubleSharp: return AccidentalVal::SHARP2;
    case SymId::accidentalTripleSharp: return AccidentalVal::SHARP3;
    case SymId::accidentalFlat: return AccidentalVal::FLAT;
    case SymId::accidentalDoubleFlat: return AccidentalVal::FLAT2;
    case SymId::accidentalTripleFlat: return AccidentalVal::FLAT3;
    default: return AccidentalVal::NATURAL;
    }
}

}  // namespace Cv
