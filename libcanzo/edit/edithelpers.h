#ifndef CV_EDIT_EDITHELPERS_H
#define CV_EDIT_EDITHELPERS_H

// Small helpers shared by the editing operations.

namespace Cv {

class Accidental;
class Chord;
class ChordRest;
class Element;
class Fraction;
struct Interval;
class Score;
class Segment;
class Tie;
class Note;
struct NoteVal;
class TDuration;
enum class NoteEntryMethod : char;

// The element of e's link list (e itself included) that lies in score on
// track, or null.
Element* linkedCopyOnTrack(Element* e, const Score* score, int track);

// Puts b, with the copies linked to it, in the link list of a, undoably.
void joinLinks(Element* a, Element* b);

// An accidental of the user's that shows the spelling of nval as written in
// score (concert or transposed), with no parent yet.
Accidental* shownAccidental(Score* score, const NoteVal& nval);

// The duration type a chord or rest shows: the cross-measure one for the
// first part of a value tied over a bar line.
TDuration displayedDuration(const ChordRest* cr);

// The segment of the first chord after cr in its track, rests skipped.
Segment* segmentOfNextChord(ChordRest* cr);

// Moves on to the chord/rest segment at tick and its element in track; an
// empty voice other than the first gets a measure rest there. False where
// writing ends: at the end of the score, or where the first voice is empty.
bool nextWritingPlace(Score* score, const Fraction& tick, int track, Segment*& segment, ChordRest*& cr);

// The lines of track that start from t1 up to before t2, on chords or rests
// taken away, start at to instead and keep their ends (after to).
void moveLineStarts(Score* score, const Fraction& t1, const Fraction& t2, int track, const Fraction& to);

// A tie from start to end, added through undo on every linked staff.
Tie* addTieUndoable(Score* score, Note* start, Note* end);

// The two real-time note-input methods.
bool isRealtimeMethod(NoteEntryMethod m);

// A pasted chord takes the written spelling of the instrument at tick of its
// staff, coming from a staff transposed by srcTranspose.
void respellChordForStaff(Chord* c, const Interval& srcTranspose, const Fraction& tick);

}  // namespace Cv

#endif
