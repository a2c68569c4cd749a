// What the commands ask of the selection: the selected note, chord or rest,
// the first and last of several, the position, and chords by time.

#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "inputstate.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "selection.h"

namespace Cv {

namespace {

// A chord, rest or measure repeat, a note standing for its chord; else null.
ChordRest* selectedChordRestOf(Element* e)
{
    // A note is not itself a chord or rest, so its chord answers for it; clicking one head of a
    // chord is enough for the queries below.
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::NOTE) {
        return static_cast<Note*>(e)->chord();
    }
    return e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
}

}  // namespace

// The active chord or rest is asked before the single selected element. With neither, or with an
// element that has no place of this kind, the result is -1/1, so callers must test for a negative
// value before using it as a tick.
Fraction Score::pos() const
{
    const Element* e = _selection.activeCR();
    if (!e) {
        e = _selection.element();
    }
    if (!e) {
        return Fraction(-1, 1);
    }
    if (e->type() == ElementType::NOTE) {
        return static_cast<const Note*>(e)->chord()->tick();
    }
    if (e->isChordRest()) {
        return static_cast<const ChordRest*>(e)->tick();
    }
    return Fraction(-1, 1);
}

// A miss returns null and sets the global error code; a selected chord or rest is a miss too.
Note* Score::getSelectedNote()
{
    Element* e = _selection.element();
    if (e && e->type() == ElementType::NOTE) {
        return static_cast<Note*>(e);
    }
    Canzo::_error = 1;
    return nullptr;
}

ChordRest* Score::getSelectedChordRest() const
{
    ChordRest* cr = selectedChordRestOf(_selection.element());
    if (!cr) {
        Canzo::_error = 4;
    }
    return cr;
}

void Score::getSelectedChordRest2(ChordRest** cr1, ChordRest** cr2) const
{
    *cr1 = nullptr;
    *cr2 = nullptr;
    // Elements may come in any order. With ticks 1/4, 3/4 and 1/2, cr1 ends at 1/4 and cr2 at 3/4;
    // the strict comparisons keep the first one met at equal ticks.
    for (Element* e : _selection.elements()) {
        ChordRest* cr = selectedChordRestOf(e);
        if (!cr) {
            continue;
        }
        if (!*cr1 || cr->tick() < (*cr1)->tick()) {
            *cr1 = cr;
        }
        if (!*cr2 || cr->tick() > (*cr2)->tick()) {
            *cr2 = cr;
        }
    }
    if (!*cr1) {
        Canzo::_error = 4;
    }
    // With one chord or rest, or several at a single tick, both pointers name the same object.
    // Clearing cr2 tells the caller that there is no second place.
    if (*cr1 == *cr2) {
        *cr2 = nullptr;
    }
}

// Two selected notes of one chord give one entry. The set is ordered by pointer, not by time.
std::set<ChordRest*> Score::getSelectedChordRests() const
{
    std::set<ChordRest*> set;
    for (Element* e : selection().elements()) {
        if (ChordRest* cr = selectedChordRestOf(e)) {
            set.insert(cr);
        }
    }
    return set;
}

std::vector<Note*> Score::cmdTieNoteList(const Selection& selection, bool noteEntryMode)
{
    Element* e = selection.element();
    if (e && e->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(e);
        // In note entry a tie concerns the whole chord, otherwise just the selected note.
        if (noteEntryMode) {
            return n->chord()->notes();
        }
        return { n };
    }
    ChordRest* cr = InputState::chordRest(e);
    if (cr && cr->type() == ElementType::CHORD) {
        return static_cast<Chord*>(cr)->notes();
    }
    return selection.noteList(-1);
}

// With chords at 0 and 1/2, a search for 1/4 gives the one at 0, and a search before the track's
// first chord or rest gives that first one.
ChordRest* Score::searchNote(const Fraction& tick, int track) const
{
    ChordRest* ipe = nullptr;
    for (Segment* s = firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        if (!e || !e->isChordRest()) {
            continue;
        }
        ChordRest* cr = static_cast<ChordRest*>(e);
        if (cr->tick() == tick) {
            return cr;
        }
        if (cr->tick() > tick) {
            return ipe ? ipe : cr;
        }
        ipe = cr;
    }
    return nullptr;
}

}  // namespace Cv
