/*
 * Gives the engine's global settings their values at program start.
 */
#include "canzo.h"

namespace Cv {

int Canzo::division = 480;
int Canzo::sampleRate = 44100;

}  // namespace Cv
