#ifndef CV_ELEMENTPATTERN_H
#define CV_ELEMENTPATTERN_H

#include <vector>

#include "core/fraction.h"
#include "notes/notetype.h"

namespace Cv {

class Element;
class Measure;
class Note;
class System;

// What "select similar" matches: the element type and, where set, subtype,
// staves, voice, system, rest duration, beat and measure. The matches are
// collected in el.
struct ElementPattern {
    std::vector<Element*> el;
    int type = 0;
    int subtype = 0;
    int staffStart = -1;   // -1: any staff
    int staffEnd = -1;
    int voice = -1;        // -1: any voice
    const System* system = nullptr;
    bool subtypeValid = false;
    Fraction durationTicks { -1, 1 };
    Fraction beat { 0, 0 };   // denominator 0: any beat
    const Measure* measure = nullptr;
};

// What "select similar notes" matches; every field has a value for "any".
struct NotePattern {
    std::vector<Note*> el;
    int pitch = -1;
    int string = -1;
    int tpc = -9;
    signed char notehead = -1;
    signed char durationType = 15;   // the invalid duration type
    signed char dots = 0;
    Fraction durationTicks { -1, 1 };
    NoteType type = NoteType::INVALID;
    int staffStart = -1;
    int staffEnd = -1;
    int voice = -1;
    Fraction beat { 0, 0 };
    const Measure* measure = nullptr;
    const System* system = nullptr;
};

}  // namespace Cv

#endif
