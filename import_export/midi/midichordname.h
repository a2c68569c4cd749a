#ifndef CV_MIDICHORDNAME_H
#define CV_MIDICHORDNAME_H

#include <QList>
#include <QString>
#include <map>

#include "mtrack.h"

namespace Cv {

class MidiEvent;

// Chord names stored in MIDI files as sequencer-specific meta events.
namespace MidiChordName {

int readFirstHalf(unsigned char byte);
int readSecondHalf(unsigned char byte);
QString readChordRoot(unsigned char byte);
QString readChordType(unsigned char byte);
// The chord text of a chord-name event; empty for any other event.
QString readChordName(const MidiEvent& event);
// The names stored at the first file on time of the notes that has any, one a line.
QString findChordName(const QList<MidiNote>& notes, const std::multimap<ReducedFraction, QString>& chordNames);

// Reads the names of every track into the file's import data.
void findChordNames(const std::multimap<int, MTrack>& tracks);
// Chord symbols at the chords where names stood, on the first track holding such a chord.
void setChordNames(QList<MTrack>& tracks);

}  // namespace MidiChordName
}  // namespace Cv

#endif
