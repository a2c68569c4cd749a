#ifndef CV_MIDILYRICS_H
#define CV_MIDILYRICS_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>
#include <set>
#include <utility>

#include "mtrack.h"

namespace Cv {

class MidiEvent;
class MidiFile;
class MidiTrack;
namespace CVQE_Tid {
enum class Tid : int;
}
using CVQE_Tid::Tid;

// Lyrics and titles of MIDI files.
namespace MidiLyrics {

using LyricTrack = std::multimap<ReducedFraction, QByteArray>;
// A chord that a lyric is sung on: its on time and voice, and the lyric's time.
struct MatchedTime {
    ReducedFraction chordTime;
    ReducedFraction lyricTime;
    int voice = 0;
};
using MatchedTimes = QList<MatchedTime>;

bool isMetaText(const QByteArray& text);
bool isLyricText(const QByteArray& text);
bool isLyricEvent(const MidiEvent& event);
bool isTitlePrefix(const QString& text);
QString removeSlashes(QString text);
QByteArray removeSlashes(QByteArray text);

LyricTrack extractLyricsFromTrack(const MidiTrack& track, int division, bool isDivisionInTps);
// The first conversion: the lyric tracks of the file into its import data.
void extractLyricsToMidiData(const MidiFile* mf);
// Each lyric goes to the chord sung on it: the first to begin at its time
// or up to a sixteenth note later, before the next lyric, that no earlier
// lyric took.
MatchedTimes findMatchedLyricTimes(const ChordMap& chords, const LyricTrack& lyricTrack);
// The position of the track matching most chords (-1 for none) and its matches.
std::pair<int, MatchedTimes> findBestTrack(const QList<MTrack>& tracks, const LyricTrack& lyricTrack,
                                           const std::set<int>& usedTracks);

// A text in the top frame of the score, added when missing.
void addTitleText(Score* score, Tid tid, const QString& text);
void addTitleToScore(Score* score, const QString& text, int ordinal);
void addTitleIfAny(const LyricTrack& lyricTrack, Score* score);
void addLyricsToScore(const LyricTrack& lyricTrack, const MatchedTimes& matchedTimes, const Staff* staff);

void setInitialLyricsFromMidiData(const QList<MTrack>& tracks);
void setLyricsFromOperations(const QList<MTrack>& tracks);
void setLyricsToScore(QList<MTrack>& tracks);
// A short caption of each lyric track of the current file, undecoded.
QList<QByteArray> makeLyricsListForUI();

}  // namespace MidiLyrics
}  // namespace Cv

#endif
