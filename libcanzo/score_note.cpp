// Score operations that dropping onto a note calls, in their simplest form
// so far.

#include "chord.h"
#include "durationtype.h"
#include "note.h"
#include "notetype.h"
#include "score.h"

namespace Cv {

// Builds a note and enters it through undo as one addition. A plain note is added directly, while
// a grace note goes into a new chord parented to the given chord, and that chord is what gets
// added.
Note* Score::addNote(Chord* chord, const NoteVal& nval)
{
    Note* note = new Note(this);
    note->setParent(chord);
    note->setTrack(chord->track());
    note->setNval(nval, chord->tick());
    undoAddElement(note);
    return note;
}

Note* Score::setGraceNote(Chord* ch, int pitch, NoteType type, int len)
{
    Chord* chord = new Chord(this);
    chord->setTrack(ch->track());
    chord->setParent(ch);
    chord->setNoteType(type);
    TDuration d;
    d.setVal(len);
    chord->setDurationType(d);
    chord->setTicks(d.fraction());

    Note* note = new Note(this);
    chord->add(note);
    note->setPitch(pitch);
    note->setTpcFromPitch();

    // The note already sits in the chord, so adding the chord brings both in.
    undoAddElement(chord);
    return note;
}

}  // namespace Cv
