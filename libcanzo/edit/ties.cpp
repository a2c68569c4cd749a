// Adding and toggling ties; in note input a tie also enters the note it
// ends on.

#include "model/score.h"

#include <algorithm>

#include "notes/chord.h"
#include "edit/edithelpers.h"
#include "notes/note.h"
#include "model/segment.h"
#include "spanners/tie.h"
#include "core/utils.h"

namespace Cv {

// A tie from start to end through undo, on every linked staff.
Tie* addTieUndoable(Score* score, Note* start, Note* end)
{
    Tie* tie = new Tie(score);
    tie->setStartNote(start);
    tie->setEndNote(end);
    tie->setTrack(start->track());
    const Fraction tick = start->chord()->segment()->tick();
    tie->setTick(tick);
    tie->setTicks(end->chord()->segment()->tick() - tick);
    score->undoAddElement(tie);
    return tie;
}

void Score::cmdAddTie(bool addToChord)
{
    const std::vector<Note*> notes = cmdTieNoteList(selection(), _is.noteEntryMode());
    if (notes.empty()) {
        return;
    }
    startCmd();
    Chord* enteredChord = nullptr;
    for (Note* note : notes) {
        if (note->tieFor()) {
            continue;
        }
        if (!_is.noteEntryMode()) {
            // a note ends one tie at most
            Note* end = searchTieNote(note);
            if (end && !end->tieBack()) {
                addTieUndoable(this, note, end);
            }
            continue;
        }

        Chord* chord = note->chord();
        ChordRest* cr = nullptr;
        if (chord->isGraceBefore()) {
            cr = static_cast<Chord*>(chord->parent());
            if (!cr) {
                break;
            }
            addToChord = true;
        } else {
            _is.setSegment(chord->segment());
            _is.moveToNextInputPos();
            _is.setLastSegment(_is.segment());
            if (!_is.cr()) {
                expandVoice(_is.segment(), _is.track());
            }
            cr = _is.cr();
            if (!cr) {
                break;
            }
        }

        bool adding = enteredChord != nullptr;
        NoteVal nval = note->noteVal();
        Note* n = nullptr;
        if (addToChord && cr->type() == ElementType::CHORD) {
            Note* same = static_cast<Chord*>(cr)->findNote(note->pitch());
            if (same && same->tpc() == note->tpc()) {
                n = same;
                select(n, SelectType::SINGLE, 0);
            } else {
                adding = true;
                n = addPitch(nval, true);
            }
        } else {
            n = addPitch(nval, adding);
        }
        if (!n) {
            continue;
        }
        if (!enteredChord) {
            enteredChord = n->chord();
        }
        // a value entered across a bar line is a chain of tied chords
        Note* start = note;
        Note* end = searchTieNote(start);
        while (end) {
            addTieUndoable(this, start, end);
            if (!adding || end->chord()->tick() >= enteredChord->tick() || end->chord()->isGrace()) {
                break;
            }
            // the next chord of the entered chain takes the note; adding it to
            // end's own chord would tie that chord to itself without end
            Segment* next = segmentOfNextChord(end->chord());
            if (!next) {
                break;
            }
            _is.setLastSegment(next);
            start = end;
            end = addPitch(nval, true);
        }
    }
    if (enteredChord) {
        nextInputPos(enteredChord, false);
    }
    endCmd();
}

void Score::cmdToggleTie()
{
    const std::vector<Note*> notes = cmdTieNoteList(selection(), _is.noteEntryMode());
    if (notes.empty()) {
        return;
    }
    std::vector<Note*> partners;
    bool canAdd = false;
    for (Note* n : notes) {
        Note* partner = n->tieFor() ? nullptr : searchTieNote(n);
        // a note ends one tie at most
        if (partner
            && (partner->tieBack() || std::find(partners.begin(), partners.end(), partner) != partners.end())) {
            partner = nullptr;
        }
        partners.push_back(partner);
        canAdd = canAdd || partner;
    }
    startCmd();
    for (size_t i = 0; i < notes.size(); ++i) {
        if (canAdd) {
            if (partners[i]) {
                addTieUndoable(this, notes[i], partners[i]);
            }
        } else if (notes[i]->tieFor()) {
            undoRemoveElement(notes[i]->tieFor());
        }
    }
    endCmd();
}

}  // namespace Cv
