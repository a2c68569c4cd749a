#ifndef CV_UTILS_H
#define CV_UTILS_H

#include "fraction.h"
#include "symid.h"

#include <QString>

#include <vector>

namespace Cv {

enum class ClefType : signed char;
enum class Key : int;
class Note;
class Segment;
class Tuplet;

// Pitches are MIDI numbers (60 = middle C), steps diatonic (0 = C ... 6 = B),
// an absolute step is octave × 7 + step with octave = pitch / 12, and staff
// lines count half spaces down from the top line.

// The pitch class of a step in a key: C flat is -1, B sharp 12.
int pitchKeyAdjust(int step, Key key);
// The pitch on a staff line, clamped to 0..127.
int line2pitch(int line, ClefType clef, Key key);
// The pitch in C at y below the top line.
int y2pitch(double y, ClefType clef, double spatium);

// The absolute step of a spelled pitch.
int absStep(int tpc, int pitch);
// The absolute step of a pitch in its nearest spelling in C.
int absStep(int pitch);
// The clef's step offset minus the line: a line turns into an absolute step and back.
int absStep(int line, ClefType clef);
int relStep(int line, ClefType clef);
// The line of a spelled pitch.
int relStep(int pitch, int tpc, ClefType clef);

// The step of a pitch class, sharps preferred (no octave).
int pitch2step(int pitch);
// The pitch class of a step (no octave).
int step2pitch(int step);
// Diatonic steps of the standard interval of that many semitones.
int chromatic2diatonic(int semitones);
// Index in the interval list, -1 when there is none.
int searchInterval(int steps, int semitones);
// Moves a pitch by scale steps within the key; a pitch outside the scale
// moved by 0 steps gives the scale tone above it. Clamped to 0..128.
int diatonicUpDown(Key key, int pitch, int steps);

// The length rounded to a multiple of raster; raster 0 keeps it.
int quantizeLen(int len, int raster);
// "c4" for 60, "C-1" for 0; "----" outside 0..127.
QString pitch2string(int pitch);
// The symbols of the characters of a time-signature text; others are skipped.
std::vector<SymId> toTimeSigString(const QString& s);

// The duration as played: stretched, then scaled by each enclosing tuplet's ratio.
Fraction actualTicks(Fraction duration, Tuplet* tuplet, Fraction timeStretch);
// The segment of the tuplet's last chord or rest, nested tuplets followed.
Segment* skipTuplet(Tuplet* tuplet);

// The program version as major × 10000 + minor × 100 + update.
int version();
int majorVersion();
int minorVersion();
int updateVersion();
// Whether version text a is lower than b.
bool compareVersion(const QString& a, const QString& b);
// The text with every control character (a NUL, a line feed, an escape) as
// "?", to be shown; whether it held one in control.
QString shownWithoutControls(const QString& s, bool* control);

// The top note of the next (previous) chord on the note's staff: the chord
// on the note's own track, else the first chord of the staff in track order.
Note* nextChordNote(Note* note);
Note* prevChordNote(Note* note);
// The note a tie from note ends on, or null.
Note* searchTieNote(Note* note);
// The same for files of format 1.14: the last equal-pitched note of the
// next chord on the chord's own track.
Note* searchTieNote114(Note* note);

}  // namespace Cv

#endif
