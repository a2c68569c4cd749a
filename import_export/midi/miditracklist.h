#ifndef CV_MIDITRACKLIST_H
#define CV_MIDITRACKLIST_H

#include <QList>
#include <map>

#include "core/fraction.h"
#include "midi/miditrack.h"
#include "mtrack.h"

namespace Cv {

class MidiEvent;
class MidiFile;
class TimeSigMap;

// Import tracks of the tracks of a file, keyed by their order after
// reordering; tracks without notes under -1, but in a file without notes
// those that play on a channel (or else the first) stand as staves.
// Rebuilds the time signatures.
std::multimap<int, MTrack> createMTrackList(TimeSigMap* sigmap, const MidiFile* mf);
// The time signature of a 0x58 meta event; 0/0 for one of fewer than two
// bytes, numerator 0 or a denominator power above 7.
Fraction metaTimeSignature(const MidiEvent& e);
// Whether a time-signature event of the file sets the time signature of the first bar.
bool isTimeSigStatedAtStart(const std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap);
void lengthenTooShortNotes(std::multimap<int, MTrack>& tracks);
ReducedFraction findLastChordTick(const std::multimap<int, MTrack>& tracks);
// The tracks that had notes when read (or stand for a file without notes), in key order.
QList<MTrack> prepareTrackList(const std::multimap<int, MTrack>& tracks);
ReducedFraction findFirstChordTick(const QList<MTrack>& trackList);
void processNonLyricMeta(QList<MTrack>& trackList);
void processMeta(MTrack& track, bool isLyric);
void setTrackInfo(QList<MTrack>& trackList, MidiType midiType);
void setTrackInfo(MidiType midiType, MTrack& track);

}  // namespace Cv

#endif
