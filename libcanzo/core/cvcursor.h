#ifndef CV_CVCURSOR_H
#define CV_CVCURSOR_H

#include <QString>

#include "fraction.h"
#include "signatures/key.h"

namespace Cv {

class Chord;
class MasterScore;
class TDuration;
class TimeSig;

// Builds a score from code: parts by instrument id, then time signatures,
// key signatures and chords at a moving position, measures being created
// as the position needs them.
class CvCursor
{
public:
    // s may be null; it stays the caller's.
    explicit CvCursor(MasterScore* s = nullptr);

    MasterScore* score() const { return _score; }
    // Deletes the current score and starts a new one named name.
    void createScore(const QString& name);
    // False for an id the instrument list does not know.
    bool addPart(const QString& instrument);

    // The time signature of the measures created from now on.
    void setTimeSig(const Fraction& f) { _sig = f; }
    void move(int track, const Fraction& tick);
    int track() const { return _track; }
    Fraction tick() const { return _tick; }

    // One per staff at the position; the last one made.
    TimeSig* addTimeSig(const Fraction& sig);
    void addKeySig(Key key);
    // Adds a note of pitch to the chord at the position (made with duration
    // d when there is none) and moves on by d.
    Chord* addChord(int pitch, const TDuration& d);
    // Writes the score as a plain document to its file's base name + ".cvcx"
    // in the working directory; false when the file cannot be opened or written.
    bool saveScore();

private:
    void createMeasures();

    MasterScore* _score;
    int _track = 0;
    Fraction _tick { 0, 1 };
    Fraction _sig { 0, 1 };
};

}  // namespace Cv

#endif
