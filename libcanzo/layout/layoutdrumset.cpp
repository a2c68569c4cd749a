/*
 * Places the notes of a percussion chord by their drum and not by their pitch, in one loop that
 * skips the notes it must not touch.
 */
#include "layout/layoutdrumset.h"

#include "notes/chord.h"
#include "instruments/drumset.h"
#include "notes/note.h"
#include "style/stafftype.h"

namespace Cv {

void layoutDrumsetChord(Chord* c, const Drumset* drumset, const StaffType* st, double spatium)
{
    for (Note* note : c->notes()) {
        const int pitch = note->pitch();
        if (!drumset->isValid(pitch) || note->fixed()) {
            continue;
        }
        note->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(NoteHead::Group(drumset->noteHead(pitch))));
        const int line = drumset->line(pitch);
        note->setLine(line);
        const double y = (line + 2 * st->stepOffset()) * spatium * 0.5 * st->lineDistance().val();
        note->setPos(note->ipos().x(), y);
    }
}

}  // namespace Cv
