#ifndef CV_MTRACK_H
#define CV_MTRACK_H

#include <QList>
#include <QString>
#include <map>
#include <utility>

#include "notes/durationtype.h"
#include "signatures/key.h"
#include "meter.h"
#include "midichord.h"

namespace Cv {

class KeyList;
class Measure;
class MidiEvent;
class MidiTrack;
class Score;
class Staff;

// One MIDI track while it is imported. A copy gets its own tuplet map
// holding exactly the tuplets its chords and notes refer to.
class MTrack
{
public:
    MTrack() = default;
    MTrack(const MTrack& other);
    MTrack& operator=(MTrack other);

    // Applies a meta event of the track at tick (engine ticks) to its staff.
    void processMeta(int tick, const MidiEvent& event);
    // Points every tuplet reference into this track's own tuplets.
    void updateTupletsFromChords();
    void updateTuplet(MidiTuplet::TupletMap::iterator& tuplet);

    // Key signatures of the staff: its own, else those of all tracks, else defaultKey.
    void createKeys(Key defaultKey, const KeyList& allKeyList);

    // Chords and rests of every voice into the staff, from 0 to lastTick.
    void createNotes(const ReducedFraction& lastTick);
    void processPendingNotes(QList<MidiChord>& midiChords, int voice, const ReducedFraction& startChordTickFrac,
                             const ReducedFraction& nextChordTick);
    void fillGapWithRests(Score* score, int voice, const ReducedFraction& startChordTickFrac,
                          const ReducedFraction& restLength, int track);
    QList<std::pair<ReducedFraction, TDuration> > toDurationList(const Measure* measure, int voice,
                                                                 const ReducedFraction& startTick,
                                                                 const ReducedFraction& len,
                                                                 Meter::DurationType durationType) const;

    int program = 0;
    Staff* staff = nullptr;
    const MidiTrack* mtrack = nullptr;
    QString name;
    bool hasKey = false;
    int indexOfOperation = 0;
    int division = 0;
    bool isDivisionInTps = false;
    bool hadInitialNotes = false;   // a staff: the track had notes, or stands for a file without any
    std::multimap<ReducedFraction, int> volumes;
    ChordMap chords;
    MidiTuplet::TupletMap tuplets;

private:
    void swapAllButTuplets(MTrack& other);
};

}  // namespace Cv

#endif
