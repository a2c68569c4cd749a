#ifndef CV_UTILS_H
#define CV_UTILS_H

namespace Cv {

enum class ClefType : signed char;

// Diatonic steps of the standard interval of that many semitones.
int chromatic2diatonic(int semitones);
// The clef's step offset minus the line: a line turns into an absolute step and back.
int relStep(int line, ClefType);

}  // namespace Cv

#endif
