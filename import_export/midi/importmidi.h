#ifndef CV_IMPORTMIDI_H
#define CV_IMPORTMIDI_H

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "mtrack.h"
#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;
class MidiFile;
class Score;
class TimeSigMap;

// Reads Standard MIDI Files into score. The file is read once per path and
// kept with its import options; later imports convert the kept copy.
ScoreFileError importMidi(MasterScore* score, const QString& name);

// Notes may end no later than this many whole notes into the file.
constexpr int maxImportWholeNotes = 20000;
// Each barline a note is held over becomes a tie: all notes together may be
// held over at most this many whole notes.
constexpr int maxImportHeldWholeNotes = 50000;
// No note sounds for at most this many whole notes: each is an empty measure.
constexpr int maxImportSilenceWholeNotes = 2000;
// Each track with notes becomes a staff.
constexpr int maxImportTracks = 1000;
// A text the file gives (a track name, a lyric, a title) is cut to this many
// bytes: a score saves texts of up to a megabyte, their characters escaped.
constexpr int maxImportMetaText = 1 << 16;
// Each staff is a measure for every whole note the file lasts: two staves
// or more together may last as many whole notes as one staff may hold
// measures, or this many per note of the file, whichever is more.
constexpr int maxImportStaffWholeNotesPerNote = 64;

// The tracks that became staves. Throws std::length_error with the reason
// for a file of more measures than a score read may hold.
QList<MTrack> convertMidi(Score* score, const MidiFile* mf);
// Splits channels and merges note-ons and note-offs of a file just read.
void loadMidiData(MidiFile& mf);
void quantizeAllTracks(std::multimap<int, MTrack>& tracks, TimeSigMap* sigmap, const ReducedFraction& lastTick);
void findAllTupletsForDrums(MTrack& track, TimeSigMap* sigmap, const ReducedFraction& basicQuant);
std::vector<ChordMap> separateDrumChordsTo2Voices(const ChordMap& chords);
void setChordVoice(MidiChord& chord, int voice);
void setLeftRightHandSplit(const std::multimap<int, MTrack>& tracks);

// Told the name of every pass convertMidi runs, in order; none by default.
void setMidiImportPassObserver(std::function<void(const char*)> observer);
// Called with the tracks after every pass that works on them; for checks in tests.
void setMidiImportTrackObserver(std::function<void(const char*, const std::multimap<int, MTrack>&)> observer);

}  // namespace Cv

#endif
