#ifndef CV_PITCHLIST_H
#define CV_PITCHLIST_H

#include <map>

namespace Cv {

// Pitch offsets in semitones from a tick on (a staff's octave shifts).
class PitchList : public std::map<int, int>
{
public:
    // The offset in force at the tick; 0 before the first entry.
    int pitchOffset(int tick) const;
};

}  // namespace Cv

#endif
