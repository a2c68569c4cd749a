// Note-input steps: rests, moving the input position on, and pitches
// entered by MIDI key, by letter and by interval.

#include "model/score.h"

#include "notes/accidental.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "edit/edithelpers.h"
#include "editdata.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/position.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "transpose.h"
#include "undo/undo.h"
#include "core/utils.h"

namespace Cv {

// Enters rests and pitches step by step and moves the input position after each. MIDI keys pass
// through addMidiPitch to addPitch, which writes or repitches; letters are given an octave, become
// a staff step and go to putNote, repitchNote or insertChord. Intervals are stacked directly on
// given notes. The score's input state _is carries segment, track, duration and armed accidental
// between these calls, while enterRest and addPitch can work on a state passed in instead.
bool isRealtimeMethod(NoteEntryMethod m)
{
    return m == NoteEntryMethod::REALTIME_AUTO || m == NoteEntryMethod::REALTIME_MANUAL;
}

namespace {

// Pitch classes of the note names C to B.
const int noteNamePitchClass[] = { 0, 2, 4, 5, 7, 9, 11 };

// The alteration a spelling stands for, -2 (double flat) to 2.
int tpcAlteration(int tpc)
{
    // Seven neighbouring tpc values share one alteration: 13 to 19 give 0, 20 gives 1 and 12 gives
    // -1. Adding 8 keeps the dividend positive down to -1, which gives -2, so the integer division
    // rounds down.
    return (tpc + 8) / 7 - 3;
}

// The sounding pitch of n without the alteration of its spelling.
int naturalPitchOf(const Note* n)
{
    // Using the natural keeps the octave tied to the letter: a B sharp at 72 counts as 71, in
    // octave 5 with its B and not in octave 6.
    return n->epitch() - tpcAlteration(n->tpc());
}

// The pitch the letter keys place a note near: the lowest note of the
// nearest earlier chord of the track, or the middle line of the nearest
// clef change before s; -1 without either.
int letterReferencePitch(const Score* score, Segment* s, int track)
{
    const SegmentType types = SegmentType::ChordRest | SegmentType::Clef | SegmentType::HeaderClef;
    const Staff* staff = score->staff(track / VOICES);
    // Starts before s, so what stands at the input position itself has no influence on the octave.
    for (Segment* seg = s->prev1(types); seg; seg = seg->prev1MM(types)) {
        if (seg->segmentType() == SegmentType::ChordRest) {
            const Element* e = seg->element(track);
            if (e && e->type() == ElementType::CHORD) {
                return naturalPitchOf(static_cast<const Chord*>(e)->downNote());
            }
            // A rest, or no element in this track, gives no reference and the search goes on
            // backwards.
            continue;
        }
        // Clefs are looked up in the first track of the staff, whichever voice is being entered.
        const Element* e = seg->element(track / VOICES * VOICES);
        if (!e || e->type() != ElementType::CLEF) {
            continue;
        }
        const ClefType ct = static_cast<const Clef*>(e)->clefType();
        const Fraction tick = seg->tick();
        // A clef that only repeats the one in force a tick earlier is passed over, so an older
        // chord can still be found. At tick 0 there is nothing earlier to compare with and the
        // clef counts.
        if (tick.isZero() || staff->clef(tick - Fraction::fromTicks(1)) != ct) {
            // Lines count half spaces from the top line at 0, which puts the middle of five lines
            // at 4.
            return line2pitch(4, ct, Key::C);
        }
    }
    return -1;
}

}  // namespace

// The segment of the first chord after cr in its track, rests skipped.
Segment* segmentOfNextChord(ChordRest* cr)
{
    for (ChordRest* n = nextChordRest(cr, true); n; n = nextChordRest(n, true)) {
        if (n->type() == ElementType::CHORD) {
            return n->segment();
        }
    }
    return nullptr;
}

// Writes a rest of duration d at the input position and steps past it. Nothing happens without a
// segment, a track or a chord-rest at the position.
void Score::enterRest(const TDuration& d, InputState* externalInputState)
{
    InputState& is = externalInputState ? *externalInputState : _is;
    if (!is.segment() || is.track() < 0) {
        return;
    }
    // The chord-rest is looked up only after this call, the same order that putNote and addPitch
    // keep.
    expandVoice(is.segment(), is.track());
    if (!is.cr()) {
        return;
    }
    // A default NoteVal carries no pitch, which makes setNoteRest write a rest.
    Segment* seg = setNoteRest(is.segment(), is.track(), NoteVal(), d.fraction(), Direction::AUTO, false, false,
                               externalInputState);
    // the written value may stand in a new segment
    if (seg && !externalInputState) {
        is.setSegment(seg);
    }
    is.moveToNextInputPos();
    // The rest flag is dropped outside note entry and in step time, so the next entry there is a
    // note again; the other methods keep it armed.
    if (!is.noteEntryMode() || is.noteEntryMethod() == NoteEntryMethod::STEPTIME) {
        is.setRest(false);
    }
}

// Wraps enterRest in one command, so that the rest is undone in a single step.
void Score::cmdEnterRest(const TDuration& d)
{
    if (_is.track() == -1) {
        return;
    }
    startCmd();
    enterRest(d);
    endCmd();
}

// Moves the input from cr to the chord-rest after it, along with the current position and the
// viewers' cursors. If none follows, the input stays where it is.
void Score::nextInputPos(ChordRest* cr, bool doSelect)
{
    ChordRest* ncr = nextChordRest(cr);
    // A voice other than the first may end early. The input then goes on in the staff's first
    // voice where cr ends: from track 5 with four voices that is track 4.
    if (!ncr && _is.track() % VOICES) {
        Segment* s = tick2segment(cr->tick() + cr->actualTicks(), false, SegmentType::ChordRest);
        Element* e = s ? s->element(cr->track() / VOICES * VOICES) : nullptr;
        ncr = e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
    }
    if (!ncr) {
        return;
    }
    _is.setSegment(ncr->segment());
    if (doSelect) {
        select(ncr, SelectType::SINGLE, 0);
    }
    masterScore()->setPos(POS::CURRENT, ncr->tick());
    for (CantoviaView* v : viewers()) {
        v->moveCursor();
    }
}

// Takes a key number and adds the instrument's transposition unless concert pitch is on: key 60
// with a chromatic value of -2 enters 58.
Note* Score::addMidiPitch(int pitch, bool addFlag)
{
    NoteVal nval(pitch);
    const Staff* st = staff(_is.track() / VOICES);
    if (st && !styleB(Sid::concertPitch)) {
        if (const Instrument* instr = st->part()->instrument(_is.tick())) {
            nval.pitch += instr->transpose().chromatic;
        }
    }
    return addPitch(nval, addFlag);
}

// Adds the pitch and ties it to prevChord if that chord holds the same pitch. Without such a note,
// or without prevChord, the note is still added and returned untied.
Note* Score::addTiedMidiPitch(int pitch, bool addFlag, Chord* prevChord)
{
    Note* n = addMidiPitch(pitch, addFlag);
    if (!n || !prevChord) {
        return n;
    }
    // Compared by the pitch of the added note, which may differ from the key by the transposition.
    Note* nn = prevChord->findNote(n->pitch());
    if (!nn) {
        return n;
    }
    Tie* tie = new Tie(this);
    tie->setStartNote(nn);
    tie->setEndNote(n);
    tie->setTick(nn->chord()->tick());
    tie->setTick2(n->chord()->tick());
    tie->setTrack(n->track());
    // Both notes point at the tie before it is added to the score.
    nn->setTieFor(tie);
    n->setTieBack(tie);
    undoAddElement(tie);
    return n;
}

// Replaces the notes of chord by one new note. Later single notes tied to it take the new pitch as
// well, and lastTiedNote receives the last of them, or the new note when there are none; callers
// continue entry from there.
Note* Score::repitchChord(Chord* chord, const NoteVal& nval, Note** lastTiedNote)
{
    Note* note = new Note(this);
    note->setParent(chord);
    note->setTrack(chord->track());
    note->setNval(nval, Fraction(-1, 1));

    for (Note* n : chord->notes()) {
        if (n->tieBack()) {
            // The note before keeps its old pitch, so a tie from it into the new note would join
            // different pitches.
            undoRemoveElement(n->tieBack());
        }
    }
    // a tie chain of single notes follows the new pitch
    Note* firstTiedNote = nullptr;
    *lastTiedNote = note;
    // Only a chord with a single note passes its pitch on; from several notes it would not be
    // clear which tie to follow.
    if (chord->notes().size() == 1 && chord->notes().front()->tieFor()) {
        Tie* tie = chord->notes().front()->tieFor();
        while (tie && tie->endNote()) {
            Note* en = tie->endNote();
            if (en->chord()->notes().size() != 1) {
                // The chain ends at the first chord with more than one note. That chord is left as
                // it is and the tie leading to it is removed.
                undoRemoveElement(tie);
                break;
            }
            if (!firstTiedNote) {
                firstTiedNote = en;
            }
            undoChangePitch(en, note->pitch(), note->tpc1(), note->tpc2());
            *lastTiedNote = en;
            tie = en->tieFor();
        }
    }
    // A copy, because removing notes changes the chord's own list while the loop runs.
    const std::vector<Note*> oldNotes = chord->notes();
    for (Note* n : oldNotes) {
        undoRemoveElement(n);
    }
    undoAddElement(note);
    setPlayNote(true);
    // The old tie began at a note that is now removed, so the new note is tied afresh to the first
    // note of the chain.
    if (firstTiedNote) {
        Tie* tie = new Tie(this);
        tie->setStartNote(note);
        tie->setEndNote(firstTiedNote);
        tie->setTick(note->tick());
        tie->setTick2(firstTiedNote->tick());
        tie->setTrack(note->track());
        undoAddElement(tie);
    }
    return note;
}

// With addFlag the note joins the chord entered last; otherwise it is written at the input
// position, or repitches the chord there. nval is changed when a drum is chosen. Returns null if
// there is no place or chord to take the note.
Note* Score::addPitch(NoteVal& nval, bool addFlag, InputState* externalInputState)
{
    InputState& is = externalInputState ? *externalInputState : _is;
    if (addFlag) {
        Element* e = is.lastSegment() && is.track() >= 0 ? is.lastSegment()->element(is.track()) : nullptr;
        if (!e || e->type() != ElementType::CHORD) {
            return nullptr;
        }
        Note* note = addNote(static_cast<Chord*>(e), nval, false, externalInputState);
        // The input moves on only if it still stands on the chord just added to. After a normal
        // entry it has already moved ahead and must stay.
        if (is.lastSegment() == is.segment() && !isRealtimeMethod(is.noteEntryMethod())) {
            is.moveToNextInputPos();
        }
        return note;
    }
    if (!is.segment() || is.track() < 0) {
        return nullptr;
    }
    expandVoice(is.segment(), is.track());

    Direction stemDirection = Direction::AUTO;
    // A chosen drum overrides the pitch passed in and brings its own note head, stem direction and
    // voice.
    if (is.drumNote() != -1) {
        if (const Drumset* ds = is.drumset()) {
            const int pitch = is.drumNote();
            nval.pitch = pitch;
            nval.headGroup = NoteHead::Group(ds->noteHead(pitch));
            stemDirection = ds->stemDirection(pitch);
            is.setPrevTrack(is.track());
            is.setTrack(is.track() / VOICES * VOICES + ds->voice(pitch));
            // The drum's voice may be another than the one expanded above, so the new track needs
            // the same step before its chord-rest is read.
            expandVoice(is.segment(), is.track());
        }
    }
    ChordRest* cr = is.cr();
    if (!cr) {
        return nullptr;
    }

    const NoteEntryMethod method = is.noteEntryMethod();
    Fraction duration;
    if (method == NoteEntryMethod::REPITCH) {
        duration = cr->ticks();
    } else if (isRealtimeMethod(method)) {
        duration = is.duration().fraction();
        // Realtime entry stops at the barline: at 3/4 in a 4/4 measure, a half note is cut to the
        // remaining 1/4.
        const Fraction left = is.segment()->measure()->ticks() - is.segment()->rtick();
        if (duration > TDuration(left, 4).fraction()) {
            duration = left;
        }
    } else {
        duration = is.duration().fraction();
    }

    Note* note = nullptr;
    Note* lastTiedNote = nullptr;
    if (method == NoteEntryMethod::REPITCH) {
        // Over a rest nothing is changed while repitching; note stays null and only the input
        // moves on below.
        if (cr->type() == ElementType::CHORD) {
            note = repitchChord(static_cast<Chord*>(cr), nval, &lastTiedNote);
            select(lastTiedNote, SelectType::SINGLE, 0);
        }
    } else {
        Segment* seg = setNoteRest(is.segment(), is.track(), nval, duration, stemDirection, false, false,
                                   externalInputState);
        // The note is read back from the segment setNoteRest returns, which may not be the one the
        // input stood on.
        Element* e = seg ? seg->element(is.track()) : nullptr;
        if (e && e->type() == ElementType::CHORD) {
            note = static_cast<Chord*>(e)->upNote();
        }
        if (seg && !externalInputState) {
            is.setSegment(seg);
        }
    }

    if (Slur* slur = is.slur()) {
        // Runs before the input moves on, since the slur must reach the chord-rest just entered.
        growInputSlur(slur, searchNote(is.tick(), is.track()));
    }

    if (method == NoteEntryMethod::REPITCH) {
        // Continues after the last tied chord, so notes repitched through a tie are not visited
        // again. After a rest, lastTiedNote is null and the search starts at cr.
        Segment* next = segmentOfNextChord(lastTiedNote ? lastTiedNote->chord() : cr);
        if (next) {
            is.moveInputPos(next);
        }
    } else if (!isRealtimeMethod(method)) {
        is.moveToNextInputPos();
    }
    return note;
}

// The open slur of note input starts at or stretches to the entered
// chord-rest, undoably.
void Score::growInputSlur(Slur* slur, ChordRest* cr)
{
    // With no chord-rest found at the input position the slur stays as it is.
    if (!cr) {
        return;
    }
    Fraction startTick(0, 1);
    if (const Element* se = slur->startElement()) {
        if (se->isChordRest()) {
            startTick = static_cast<const ChordRest*>(se)->tick();
        } else if (se->type() == ElementType::NOTE) {
            startTick = static_cast<const Note*>(se)->chord()->tick();
        }
    }
    Element* start = slur->startElement();
    Element* end = slur->endElement();
    Fraction tick = slur->tick();
    Fraction ticks = slur->ticks();
    // On the chord-rest where the slur starts, only the start is set again. On a later one the end
    // moves there: a slur from 1/4 with an entry at 1/1 gets a length of 3/4.
    if (startTick == cr->tick()) {
        tick = startTick;
        start = cr;
    } else {
        ticks = cr->tick() - tick;
        end = cr;
    }
    // changing the ticks clears the ends: this first swap puts them back on undo
    undoChangeSpannerElements(slur, slur->startElement(), slur->endElement());
    slur->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(tick));
    slur->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(ticks));
    // The wanted ends can be set only after both tick changes, which would clear them again.
    undoChangeSpannerElements(slur, start, end);
}

// Outside note entry, puts the input at the selected element, or at the first chord-rest of a
// range. With nothing suitable selected, or during note entry, the input is left alone.
void Score::inputAtSelectionStart()
{
    if (_is.noteEntryMode()) {
        return;
    }
    Element* e = selection().element();
    ChordRest* cr = InputState::chordRest(e ? e : selection().firstChordRest());
    if (cr && cr->segment()) {
        _is.setTrack(cr->track());
        _is.setSegment(cr->segment());
    }
}

// Turns a letter, 0 for C to 6 for B, into a step with an octave and passes it to the other
// cmdAddPitch. On a drum staff the letter is a shortcut that chooses a drum instead. Needs a track
// and a segment in the input state.
void Score::cmdAddPitch(const EditData& ed, int note, bool addFlag, bool insert)
{
    InputState& is = _is;
    // outside note input the note goes where the selection starts
    inputAtSelectionStart();
    if (is.track() == -1 || !is.segment()) {
        return;
    }
    is.setRest(false);
    int octave = 4;
    if (const Drumset* ds = is.drumset()) {
        static const char letters[] = "CDEFGAB";
        int pitch = -1;
        for (int p = 0; p < 127; ++p) {
            // The lowest drum pitch with this shortcut wins; a letter no drum uses ends the
            // command.
            if (ds->isValid(p) && ds->shortcut(p) == letters[note]) {
                pitch = p;
                break;
            }
        }
        if (pitch == -1) {
            return;
        }
        is.setDrumNote(pitch);
        is.setPrevTrack(is.track());
        const int track = is.track() / VOICES * VOICES + ds->voice(pitch);
        is.setTrack(track);
        // The octave only serves to form a step here. In putNote and repitchNote the pitch comes
        // from the chosen drum.
        octave = pitch / 12;
        Segment* s = is.segment();
        Segment* found = nullptr;
        // The drum's voice may have nothing at the input segment. The search goes back to the
        // nearest segment with an element in that track, else to the measure's first chord-rest
        // segment.
        for (Segment* ps = s; ps; ps = ps->prev(SegmentType::ChordRest)) {
            if (ps->element(track)) {
                found = ps;
                break;
            }
        }
        if (!found) {
            found = s->measure()->first(SegmentType::ChordRest);
        }
        is.setSegment(found);
    } else {
        Note* selected = selection().element() && selection().element()->type() == ElementType::NOTE
                         ? static_cast<Note*>(selection().element()) : nullptr;
        if (addFlag && selected) {
            const Note* top = selected->chord()->upNote();
            octave = naturalPitchOf(top) / 12;
            // The added note goes above the chord's top note: over an E at 64, G stays in octave
            // 5, while C to E go up to octave 6.
            if (note <= tpc2step(top->tpc())) {
                ++octave;
            }
        } else {
            int ref = letterReferencePitch(this, is.segment(), is.track());
            if (ref == -1) {
                // Without an earlier chord or a clef change the letter is placed near middle C,
                // pitch 60.
                ref = 60;
                octave = 5;
            } else {
                octave = ref / 12;
            }
            // Picks the octave that keeps the letter within six semitones of the reference. From
            // 60, B would be 71, 11 away, and drops an octave to 59; D at 62 stays.
            const int delta = octave * 12 + noteNamePitchClass[note] - ref;
            if (delta > 6) {
                --octave;
            } else if (delta < -6) {
                ++octave;
            }
        }
    }
    if (ed.view) {
        // starting note input puts the input at the selection and takes the
        // drum chosen in the drum tools: the drum, voice and place of the
        // letter stay
        const int drumNote = is.drumNote();
        const int track = is.track();
        Segment* segment = is.segment();
        const bool drums = is.drumset() != nullptr;
        ed.view->startNoteEntryMode();
        if (drums) {
            is.setDrumNote(drumNote);
            is.setTrack(track);
            is.setSegment(segment);
        }
    }
    // Seven steps make an octave: E in octave 5 is 5 * 7 + 2 = 37, the form that absStep produces
    // from a line.
    cmdAddPitch(octave * 7 + note, addFlag, insert);
    if (ed.view) {
        ed.view->adjustCanvasPosition(is.cr(), false, -1);
    }
}

// Enters a step at the input position, or adds it to the selected note's chord when addFlag is
// set. The step is turned into a line of the clef in force, so that the result matches a click on
// that line.
void Score::cmdAddPitch(int step, bool addFlag, bool insert)
{
    insert = insert || _is.noteEntryMethod() == NoteEntryMethod::TIMEWISE;
    Position pos;
    Element* sel = selection().element();
    // The chord comes from the selection, not from the input state, and the input position is not
    // moved here.
    if (addFlag && sel && sel->type() == ElementType::NOTE) {
        Note* selected = static_cast<Note*>(sel);
        Chord* chord = selected->chord();
        pos.segment = chord->segment();
        pos.staffIdx = selected->track() / VOICES;
        pos.line = relStep(step, staff(pos.staffIdx)->clef(pos.segment->tick()));
        bool error = false;
        const NoteVal nval = noteValForPosition(pos, _is.accidentalType(), error);
        if (error) {
            return;
        }
        bool forceAccidental = false;
        if (_is.accidentalType() != AccidentalType::NONE) {
            const NoteVal plain = noteValForPosition(pos, AccidentalType::NONE, error);
            // As in forcedAccidental, an armed accidental that leaves the pitch unchanged has to
            // be shown explicitly.
            forceAccidental = plain.pitch == nval.pitch;
        }
        addNote(chord, nval, forceAccidental);
    } else {
        pos.segment = _is.segment();
        pos.staffIdx = _is.track() / VOICES;
        pos.line = relStep(step, staff(pos.staffIdx)->clef(pos.segment->tick()));
        // Repitching goes before inserting, as in the pointer's putNote. Without addFlag the
        // existing notes are replaced.
        if (_is.noteEntryMethod() == NoteEntryMethod::REPITCH) {
            repitchNote(pos, !addFlag);
        } else if (insert) {
            insertChord(pos);
        } else {
            putNote(pos, !addFlag);
        }
    }
    // An armed accidental serves one note. The return on an error above leaves it armed.
    _is.setAccidentalType(AccidentalType::NONE);
}

// Adds to the chord of each listed note a new note at the interval val, counted as musicians do: 3
// is a third up, -3 a third down. The whole list is one command.
void Score::cmdAddInterval(int val, const std::vector<Note*>& nl)
{
    startCmd();
    // An interval number counts both ends, so a third spans two lines and an octave, 8, spans
    // seven.
    const int lines = val > 0 ? val - 1 : val + 1;
    const bool withAccidental = _is.noteEntryMode() && _is.accidentalType() != AccidentalType::NONE;
    for (Note* on : nl) {
        Chord* chord = on->chord();
        Note* note = new Note(this);
        note->setParent(chord);
        note->setTrack(on->track());
        int pitch;
        int tpc1;
        int tpc2;
        bool forceAccidental = false;
        // A plain octave keeps the spelling and shifts the pitch by 12. With an accidental armed
        // it is worked out from the line like other intervals.
        if (std::abs(lines) == 7 && !withAccidental) {
            pitch = on->pitch() + (val > 0 ? 12 : -12);
            tpc1 = on->tpc1();
            tpc2 = on->tpc2();
        } else {
            // Line numbers grow downwards, so a higher note has a smaller one.
            const int line = on->line() - lines;
            const Fraction tick = chord->tick();
            // A chord moved to a neighbouring staff is read with the clef and key of the staff it
            // is shown on.
            const Staff* estaff = staff(on->staffIdx() + chord->staffMove());
            const ClefType clef = estaff->clef(tick);
            const Key key = estaff->keySigEvent(tick).key();
            int tpc;
            if (withAccidental) {
                const int step = absStep(line, clef);
                const int alter = int(Accidental::subtype2value(_is.accidentalType()));
                pitch = step2pitch(step) + 12 * (step / 7) + alter;
                tpc = step2tpc(step % 7, AccidentalVal(alter));
                // If the key alone already gives this pitch, the armed accidental would not show
                // by itself and is added below.
                forceAccidental = pitch == line2pitch(line, clef, key);
            } else {
                pitch = line2pitch(line, clef, key);
                tpc = pitch2tpc(pitch, key, Prefer::NEAREST);
            }
            const Instrument* instr = on->part()->instrument(tick);
            Interval v = instr ? instr->transpose() : Interval();
            if (v.isZero()) {
                tpc1 = tpc2 = tpc;
            } else if (styleB(Sid::concertPitch)) {
                // In concert pitch the line gives the sounding spelling. The written one lies in
                // the opposite direction, hence the flipped interval.
                v.flip();
                tpc1 = tpc;
                tpc2 = transposeTpc(tpc, v, true);
            } else {
                // Otherwise the line gives the written note, and pitch and tpc1 are transposed to
                // the sounding one.
                pitch += v.chromatic;
                tpc2 = tpc;
                tpc1 = transposeTpc(tpc, v, true);
            }
        }
        // Outside the MIDI range the whole command ends here. The note was not yet added, so it is
        // deleted directly; notes added earlier from the list stay.
        if (pitch < 0 || pitch > 127) {
            delete note;
            endCmd();
            return;
        }
        note->setPitch(pitch, tpc1, tpc2);
        undoAddElement(note);
        if (forceAccidental) {
            Accidental* a = new Accidental(this);
            a->setAccidentalType(_is.accidentalType());
            a->setRole(AccidentalRole::USER);
            a->setParent(note);
            undoAddElement(a);
        }
        setPlayNote(true);
        // Each new note replaces the selection, so the last one remains selected.
        select(note, SelectType::SINGLE, 0);
    }
    // Cleared after the loop, because each note of the list uses the same armed accidental.
    if (_is.noteEntryMode()) {
        _is.setAccidentalType(AccidentalType::NONE);
    }
    _is.moveToNextInputPos();
    endCmd();
}

}  // namespace Cv
