#ifndef CV_ACCIDENTAL_H
#define CV_ACCIDENTAL_H

#include "pitchspelling.h"
#include "symid.h"

namespace Cv {

// The alteration a symbol stands for; natural for a symbol that is no accidental.
AccidentalVal sym2accidentalVal(SymId);

}  // namespace Cv

#endif
