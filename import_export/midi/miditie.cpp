/*
 * Reads the ties of the chords in a segment and condenses them, over the voices of a staff, into
 * one state. That state depends on the segments added before, so TieStateMachine::addSeg needs
 * them in score order and from one staff.
 */
#include "miditie.h"

#include "notes/chord.h"
#include "notes/note.h"
#include "model/segment.h"

namespace Cv {
namespace MidiTie {

namespace {

const Chord* chordOf(const Segment* seg, int track)
{
    // The cast holds only after the type check; a rest or an empty slot gives null.
    const Element* e = seg->element(track);
    return e && e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
}

}  // namespace

bool isTiedFor(const Segment* seg, int strack, int voice)
{
    const Chord* chord = chordOf(seg, strack + voice);
    if (!chord) {
        return false;
    }
    for (const Note* note : chord->notes()) {
        if (note->tieFor()) {
            return true;
        }
    }
    return false;
}

bool isTiedBack(const Segment* seg, int strack, int voice)
{
    const Chord* chord = chordOf(seg, strack + voice);
    if (!chord) {
        return false;
    }
    for (const Note* note : chord->notes()) {
        if (note->tieBack()) {
            return true;
        }
    }
    return false;
}

void TieStateMachine::addSeg(const Segment* seg, int strack)
{
    bool isChord = false;
    for (int voice = 0; voice < VOICES; ++voice) {
        if (!chordOf(seg, strack + voice)) {
            continue;
        }
        isChord = true;
        const bool tiedFor = isTiedFor(seg, strack, voice);
        const bool tiedBack = isTiedBack(seg, strack, voice);
        // A chord tied both ways changes nothing in the set: its voice entered with the start of
        // the chain and leaves with its end.
        if (tiedFor && !tiedBack) {
            _tiedVoices.insert(voice);
        } else if (!tiedFor && tiedBack) {
            _tiedVoices.erase(voice);
        }
    }
    if (!isChord) {
        return;
    }
    // Four chords, of which the first three are tied together, give TIED_FOR, TIED_BOTH, TIED_BACK
    // and then UNTIED.
    if (!_tiedVoices.empty()) {
        if (_state == State::UNTIED || _state == State::TIED_BACK) {
            _state = State::TIED_FOR;
        } else if (_state == State::TIED_FOR) {
            _state = State::TIED_BOTH;
        }
    } else {
        if (_state == State::TIED_FOR || _state == State::TIED_BOTH) {
            _state = State::TIED_BACK;
        } else if (_state == State::TIED_BACK) {
            _state = State::UNTIED;
        }
    }
}

}  // namespace MidiTie
}  // namespace Cv
