#ifndef CV_DRUMSET_H
#define CV_DRUMSET_H

namespace Cv {

// The drum instruments of a percussion instrument, one entry per MIDI pitch.
class Drumset
{
};

// The standard drum set, built by initDrumset().
extern Drumset* smDrumset;

void initDrumset();

}  // namespace Cv

#endif
