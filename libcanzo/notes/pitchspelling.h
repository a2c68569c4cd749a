#ifndef CV_PITCHSPELLING_H
#define CV_PITCHSPELLING_H

#include "signatures/key.h"

#include <QString>
#include <vector>

namespace Cv {

class Note;

// Tonal pitch class: the spelling of a pitch on the line of fifths,
// one step per fifth, C = 14. -9 marks a missing spelling.
enum Tpc : signed char {
    TPC_INVALID = -9,
    TPC_MIN = -8,
    TPC_C = 14,
    TPC_MAX = 40,
};

// Alteration of a note.
enum class AccidentalVal : signed char {
    FLAT3 = -3, FLAT2 = -2, FLAT = -1, NATURAL = 0, SHARP = 1, SHARP2 = 2, SHARP3 = 3,
    MIN = FLAT3, MAX = SHARP3
};

enum class NoteSpellingType : signed char {
    STANDARD = 0, GERMAN, GERMAN_PURE, SOLFEGGIO, FRENCH
};

// AUTO and CAPITAL keep each spelling's own case.
enum class NoteCaseType : signed char {
    AUTO = -1, CAPITAL = 0, LOWER, UPPER
};

// Start of the window of twelve tpcs, relative to the key, that pitch2tpc chooses from.
enum class Prefer : char {
    NEAREST = 11
};

bool tpcIsValid(int tpc);

// The functions below answer for tpcs in -8..40. An invalid tpc gives
// step 0, no step name, pitch 0, no name and no degree.
int tpc2step(int tpc);
QString tpc2stepName(int tpc);
int tpc2pitch(int tpc);
int step2tpc(int step, AccidentalVal alter);
int step2tpc(const QString& stepName, AccidentalVal alter);
int step2tpcByKey(int step, Key key);
int step2deltaPitchByKey(int step, Key key);
int tpc2alterByKey(int tpc, Key key);
int tpc2stepByKey(int tpc, Key key, int* alter);
int pitch2tpc(int pitch, Key key, Prefer prefer);
int pitch2absStepByKey(int pitch, int tpc, Key key, int* alter);
int absStep2pitchByKey(int step, Key key);
int tpc2degree(int tpc, Key key);

// Interval numbers count from 1 (unison); below 1 there is no interval:
// tpcInterval gives TPC_INVALID and step2pitchInterval 0.
int tpcInterval(int tpc, int interval, int alter);
int step2pitchInterval(int interval, int alter);
int function2Tpc(const QString& s, Key key);

void tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, QString& s, AccidentalVal& acc);
void tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, QString& s, QString& acc,
              bool explicitAccidental = false);
QString tpc2name(int tpc, NoteSpellingType noteSpelling, NoteCaseType noteCase, bool explicitAccidental = false);

// Spelling of a run of notes of one staff.

// One note to spell: its pitch and the key in force there.
struct SpellNote {
    int pitch;
    Key key;
};

// The choice of a spelling window: a table (0 or 1) and one bit per
// window position picking one of the table's two tpcs.
struct SpellChoice {
    int table = 0;
    int combination = 0;
};

// The cheapest spelling of notes[start, end), at most nine notes.
SpellChoice computeWindow(const std::vector<SpellNote>& notes, int start, int end);
// The tpc of the note at window position idx.
int tpc(int idx, int pitch, const SpellChoice& choice);
// Concert tpcs for every note, windows of nine notes moving on by three.
std::vector<int> spellNotelist(const std::vector<SpellNote>& notes);

// Sets note's concert tpc through undo, and its written tpc transposed back
// by the instrument at the chord's tick. A null note is ignored.
void changeAllTpcs(Note* note, int tpc1);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::AccidentalVal)

#endif
