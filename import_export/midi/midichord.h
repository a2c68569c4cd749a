#ifndef CV_MIDICHORD_H
#define CV_MIDICHORD_H

#include <QList>

#include "midinote.h"

namespace Cv {

// Notes that start together in one voice; the on time is the key the
// chord is stored under.
struct MidiChord
{
    int voice = 0;
    QList<MidiNote> notes;
    bool isInTuplet = false;
    int barIndex = -1;
    // Into the owning track's tuplets; valid while isInTuplet.
    MidiTuplet::TupletMap::iterator tuplet;
};

using ChordMap = std::multimap<ReducedFraction, MidiChord>;

}  // namespace Cv

#endif
