/*
 * Holds the position and the values used for entering notes: segment, track, duration, rest,
 * accidental and drum note. The position moves through setSegment, moveInputPos and
 * moveToNextInputPos, which keep the previous segment so that endOfScore can tell when input is
 * stuck at the end. The first two replace a multi-measure rest by the first measure it stands for.
 * A call to update takes the values over from the selection instead, and does not move the
 * segment.
 */
#include "inputstate.h"

#include "notes/accidental.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "selection.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace Cv {

namespace {

// A segment of a multi-measure rest becomes the chord-rest segment at the
// start of the first measure the rest stands for (null when it has none).
Segment* outOfMMRest(Segment* s)
{
    if (s && s->measure() && s->measure()->mmRestCount() > 0) {
        Measure* m = s->measure()->mmRestFirst();
        return m ? m->findSegmentR(SegmentType::ChordRest, Fraction(0, 1)) : nullptr;
    }
    return s;
}

}  // namespace

Fraction InputState::tick() const
{
    return _segment ? _segment->tick() : Fraction(0, 1);
}

// Null without a segment, with a negative track, or where the track has no chord or rest at this
// position.
ChordRest* InputState::cr() const
{
    if (!_segment || _track < 0) {
        return nullptr;
    }
    Element* e = _segment->element(_track);
    return (e && e->isChordRest()) ? static_cast<ChordRest*>(e) : nullptr;
}

Note* InputState::note(Element* e)
{
    return (e && e->type() == ElementType::NOTE) ? static_cast<Note*>(e) : nullptr;
}

// Notes, stems and hooks lead to the chord they belong to; any other element, or a parent that is
// no chord, gives null.
ChordRest* InputState::chordRest(Element* e)
{
    if (!e) {
        return nullptr;
    }
    if (e->isChordRest()) {
        return static_cast<ChordRest*>(e);
    }
    switch (e->type()) {
    case ElementType::NOTE:
    case ElementType::STEM:
    case ElementType::HOOK:
        return (e->parent() && e->parent()->type() == ElementType::CHORD) ? static_cast<ChordRest*>(e->parent())
                                                                          : nullptr;
    default:
        return nullptr;
    }
}

void InputState::setDots(int n)
{
    const TDuration::DurationType t = _duration.type();
    // Dots need a real note value, so an unset, zero or full-measure duration becomes a quarter
    // first. With n = 0 the duration type is kept.
    if (n && (t == TDuration::DurationType::V_ZERO || t == TDuration::DurationType::V_MEASURE
              || t == TDuration::DurationType::V_INVALID)) {
        _duration = TDuration(TDuration::DurationType::V_QUARTER);
    }
    _duration.setDots(n);
}

void InputState::setSegment(Segment* s)
{
    _segment = outOfMMRest(s);
    // Both are set alike, so after a direct jump no earlier position is remembered.
    _lastSegment = _segment;
}

Drumset* InputState::drumset() const
{
    if (!_segment || _track == -1) {
        return nullptr;
    }
    Staff* staff = _segment->score()->staff(_track / VOICES);
    Instrument* instr = staff ? staff->part()->instrument(_segment->tick()) : nullptr;
    return instr ? instr->drumset() : nullptr;
}

// Falls back to STANDARD without a position or staff. Tablature is tested first, so a tab staff
// stays TAB even if its instrument uses a drumset.
StaffGroup InputState::staffGroup() const
{
    if (!_segment || _track == -1) {
        return StaffGroup::STANDARD;
    }
    Staff* staff = _segment->score()->staff(_track / VOICES);
    if (!staff) {
        return StaffGroup::STANDARD;
    }
    if (staff->staffType(_segment->tick())->group() == StaffGroup::TAB) {
        return StaffGroup::TAB;
    }
    Instrument* instr = staff->part()->instrument(_segment->tick());
    return (instr && instr->useDrumset()) ? StaffGroup::PERCUSSION : StaffGroup::STANDARD;
}

void InputState::moveInputPos(Element* e)
{
    if (!e) {
        return;
    }
    Segment* s = nullptr;
    if (e->isChordRest()) {
        s = static_cast<ChordRest*>(e)->segment();
    } else if (e->type() == ElementType::SEGMENT) {
        s = static_cast<Segment*>(e);
    }
    if (!s) {
        return;
    }
    // The old position is saved before it is replaced. An element that is neither a chord, a rest
    // nor a segment returns above and leaves both unchanged.
    _lastSegment = _segment;
    _segment = outOfMMRest(s);
}

Segment* InputState::nextInputPos() const
{
    if (!_segment) {
        return nullptr;
    }
    Measure* m = _segment->measure();
    for (Segment* s = _segment->next1(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        Element* e = s->element(_track);
        if (e) {
            if (e->type() == ElementType::REST && static_cast<Rest*>(e)->isGap()) {
                // A gap is not a place to stop. Its measure becomes the current one, so the empty
                // positions that follow in it are skipped as well.
                m = s->measure();
                continue;
            }
            return s;
        }
        // A track with no element normally passes over the position, but the first chord-rest
        // position of another measure is accepted, so input can enter a measure where the voice is
        // still empty.
        if (s->measure() != m) {
            return s;
        }
    }
    return nullptr;
}

Segment* InputState::moveToNextInputPos()
{
    Segment* s = nextInputPos();
    // Saved even if there is no next position. The two segments are then equal, which is the state
    // endOfScore looks for.
    _lastSegment = _segment;
    if (s) {
        _segment = s;
    }
    return s;
}

bool InputState::endOfScore() const
{
    // Having no next position is not enough: after the step onto the last position the two
    // segments still differ, so it can be filled. Only a further step that fails makes them equal.
    return _lastSegment == _segment && !nextInputPos();
}

// Works in two passes. The first goes over all selected elements and keeps the accidental,
// duration and rest state they share. The second needs the single element of the selection and
// takes track, note type, beam mode and drum note from it.
void InputState::update(Selection& selection)
{
    _duration = TDuration(TDuration::DurationType::V_INVALID);
    _rest = false;
    _accidentalType = AccidentalType::NONE;

    Note* n1 = nullptr;
    ChordRest* cr1 = nullptr;
    bool differentAccidentals = false;
    bool differentDurations = false;
    bool chordsAndRests = false;
    for (Element* e : selection.elements()) {
        if (Note* n = note(e)) {
            const AccidentalType at = n->accidental() ? n->accidental()->accidentalType() : AccidentalType::NONE;
            if (!n1) {
                n1 = n;
                _accidentalType = at;
            } else if (_accidentalType != at) {
                // Mixed accidentals fall back to NONE. Later notes cannot set the value again,
                // because only the first note assigns its own.
                _accidentalType = AccidentalType::NONE;
                differentAccidentals = true;
            }
        }
        if (ChordRest* cr = chordRest(e)) {
            const bool isRest = cr->type() == ElementType::REST;
            if (!cr1) {
                cr1 = cr;
                _duration = cr->actualDurationType();
                _rest = isRest;
            } else {
                const TDuration d = cr->actualDurationType();
                if (!(d == _duration)) {
                    // Mixed durations end as invalid. A quarter followed by a half sets it, and a
                    // third chord with a valid duration differs from it and leaves it invalid.
                    _duration = TDuration(TDuration::DurationType::V_INVALID);
                    differentDurations = true;
                }
                if (isRest != (cr1->type() == ElementType::REST)) {
                    _rest = false;
                    chordsAndRests = true;
                }
            }
        }
        // Nothing further can change once all three values are known to be mixed.
        if (differentAccidentals && differentDurations && chordsAndRests) {
            break;
        }
    }

    Element* e = selection.element();
    if (!e) {
        return;
    }
    ChordRest* cr = chordRest(e);
    Note* n = note(e);
    if (!n) {
        if (!cr) {
            _drumNote = -1;
            return;
        }
        // A rest has no note to read from, so the note type is reset to normal and the drum note
        // cleared.
        if (cr->type() != ElementType::CHORD) {
            _prevTrack = _track;
            _track = cr->track();
            _noteType = NoteType::NORMAL;
            _drumNote = -1;
            _beamMode = cr->beamMode();
            return;
        }
        // If a chord, stem or hook is selected instead of a note, the chord's top note stands for
        // it.
        n = static_cast<Chord*>(cr)->upNote();
    }
    _prevTrack = _track;
    _track = cr->track();
    _noteType = n ? n->noteType() : NoteType::NORMAL;
    _drumNote = -1;
    _beamMode = cr->beamMode();
    if (n) {
        Instrument* instr = n->part() ? n->part()->instrument(n->tick()) : nullptr;
        // The pitch names a drum only where the instrument in force at the note's tick uses a
        // drumset; elsewhere the drum note stays at -1.
        if (instr && instr->useDrumset()) {
            _drumNote = n->pitch();
        }
    }
}

}  // namespace Cv
