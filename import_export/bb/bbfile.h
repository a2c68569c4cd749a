#ifndef CV_BBFILE_H
#define CV_BBFILE_H

#include <QByteArray>
#include <QList>
#include <QString>

#include "bbchord.h"
#include "core/fraction.h"
#include "midi/event.h"
#include "maps/timesigmap.h"

namespace Cv {

class BBTrack;
class Score;
class Tie;

// A Band-in-a-Box song: header, chord progression, chorus and the note
// records sorted into one track per channel.
class BBFile
{
public:
    // A chord still sounding while a track is written.
    struct MNote {
        explicit MNote(const Event& e) : chordEvent(e), ties(e.notes().size(), nullptr) {}
        Event chordEvent;
        QVector<Tie*> ties;
    };

    BBFile();
    ~BBFile();
    BBFile(const BBFile&) = delete;
    BBFile& operator=(const BBFile&) = delete;

    // False with the reason in Canzo::lastError.
    bool read(const QString& path);

    int version() const { return _version; }
    const QByteArray& title() const { return _title; }
    int style() const { return _style; }
    int key() const { return _key; }
    int bpm() const { return _bpm; }
    const QList<BBChord>& chords() const { return _chords; }
    int startChorus() const { return _startChorus; }
    int endChorus() const { return _endChorus; }
    int repeats() const { return _repeats; }
    const QByteArray& styleName() const { return _styleName; }
    const QList<BBTrack*>& tracks() const { return _tracks; }
    int measures() const { return _measures; }
    const TimeSigMap& siglist() const { return _siglist; }
    int bbDivision() const { return _bbDivision; }

    // False with the reason in Canzo::lastError when the events are out of order.
    bool convertTrack(Score* score, BBTrack* track, int staffIdx);
    Fraction processPendingNotes(Score* score, QList<MNote*>* notes, Fraction len, int track);

private:
    bool fail(const QString& reason);

    QString _path;
    int _version = 0;
    QByteArray _title;
    int _style = 0;
    int _key = 0;
    int _bpm = 0;
    unsigned char _barType[255];
    QList<BBChord> _chords;
    int _startChorus = 0;
    int _endChorus = 0;
    int _repeats = 0;
    QByteArray _styleName;
    QList<BBTrack*> _tracks;
    int _measures = 0;
    TimeSigMap _siglist;
    QByteArray _data;
    int _size = 0;
    int _bbDivision = 120;
};

}  // namespace Cv

#endif
