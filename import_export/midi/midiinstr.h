#ifndef CV_MIDIINSTR_H
#define CV_MIDIINSTR_H

#include <QList>
#include <QString>
#include <map>

#include "midi/miditrack.h"
#include "mtrack.h"

namespace Cv {

class InstrumentTemplate;
class Score;

// Instruments of imported tracks.
namespace MidiInstr {

// The sound name of a program in the file's sound set; empty when unknown.
QString instrumentName(MidiType type, int program, bool isDrumTrack);
// The track name of the instrument chosen for the track; empty when none.
QString cvInstrName(int trackIndex);
// The chosen template of a track; an index outside the list counts as the default.
const InstrumentTemplate* chosenTemplate(int trackIndex);
QString concatenateWithComma(const QString& left, const QString& right);
bool isGrandStaff(const MTrack& t1, const MTrack& t2);
void setGrandStaffProgram(QList<MTrack>& tracks);
void findInstrumentsForAllTracks(const QList<MTrack>& tracks, bool forceReload);
// One part with one staff for every track.
void createInstruments(Score* score, QList<MTrack>& tracks);
// A program change after a track's first note becomes an instrument change
// at the first note played from it on, sounding that program.
void createInstrumentChanges(const QList<MTrack>& tracks, MidiType type);
// The instrument templates were read again: the choices of the opened MIDI
// files are made anew.
void instrumentTemplatesChanged();

}  // namespace MidiInstr
}  // namespace Cv

#endif
