// Accidentals of the selected notes or of note input, and grace notes.

#include "model/score.h"

#include "notes/accidental.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "editdata.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/segment.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"
#include "undo/notecommands.h"
#include "undo/undocommands.h"
#include "core/utils.h"

namespace Cv {

namespace {

// Types past triple flat are the further (microtonal and other) accidentals.
bool isFurtherAccidental(AccidentalType t)
{
    return int(t) > int(AccidentalType::FLAT3);
}

// Pitch and spellings that one linked copy of a note is given.
struct AccidentalChange {
    int pitch;
    // Spelled for the concert or written display of the edited note, so it suits only copies shown
    // the same way.
    int tpc;
    AccidentalType type;
    bool forceAdd;
    bool forceRemove;
};

void changeCopyAccidental(Note* ln, const AccidentalChange& c)
{
    Score* sc = ln->score();
    Chord* chord = ln->chord();
    Accidental* a = ln->accidental();
    if (c.forceRemove) {
        if (a) {
            sc->undo(new RemoveElement(a));
        }
        if (ln->tieBack()) {
            // A note tied from an earlier one keeps its pitch and spelling; only the sign goes.
            return;
        }
    } else if (c.forceAdd) {
        if (a) {
            sc->undo(new RemoveElement(a));
        }
        Accidental* na = new Accidental(sc);
        na->setParent(ln);
        na->setAccidentalType(c.type);
        na->setRole(AccidentalRole::USER);
        sc->undo(new AddElement(na));
    } else if (a && isFurtherAccidental(a->accidentalType())) {
        // Even without a forced sign, a further accidental has to go, since it no longer fits the
        // type asked for.
        sc->undo(new RemoveElement(a));
    }

    const int candidate = ln->transposeTpc(c.tpc);
    const bool concert = sc->styleB(Sid::concertPitch);
    // tpc1 is the concert spelling and tpc2 the written one; c.tpc fills the one on display, the
    // transposed candidate the other.
    const int tpc1 = concert ? c.tpc : candidate;
    const int tpc2 = concert ? candidate : c.tpc;

    const Staff* st = ln->staff();
    const Fraction tick = chord->tick();
    if (st && st->isTabStaff(tick)) {
        // the fret shown must sound the new pitch
        int string = ln->string();
        int fret = ln->fret();
        if (c.pitch != ln->pitch()) {
            const Instrument* inst = st->part()->instrument(tick);
            int s = -1;
            int f = -1;
            if (inst->stringData()->convertPitch(c.pitch, st, tick, &s, &f)) {
                string = s;
                fret = f;
            }
        }
        sc->undo(new ChangeFretting(ln, c.pitch, string, fret, tpc1, tpc2));
        return;
    }
    if (ln->tieBack()) {
        if (c.pitch != ln->pitch()) {
            // A tie joins equal pitches, so a note that leaves the pitch of the one before it
            // loses its ties on both sides, and its neighbours keep their pitch.
            sc->undo(new RemoveElement(ln->tieBack()));
            if (ln->tieFor()) {
                sc->undo(new RemoveElement(ln->tieFor()));
            }
        }
    } else {
        // The first note of a tied chain takes the later ones along; a tie without an end note
        // stops the walk.
        for (Tie* t = ln->tieFor(); t && t->endNote(); t = t->endNote()->tieFor()) {
            sc->undo(new ChangePitch(t->endNote(), c.pitch, tpc1, tpc2));
        }
    }
    sc->undo(new ChangePitch(ln, c.pitch, tpc1, tpc2));
}

}  // namespace

void Score::toggleAccidental(AccidentalType accidental, const EditData& ed)
{
    if (_is.accidentalType() == accidental) {
        // Choosing the same accidental again switches it off; with notes selected outside note
        // entry, this NONE removes their accidentals.
        accidental = AccidentalType::NONE;
    }
    if (_is.noteEntryMode()) {
        _is.setAccidentalType(accidental);
        _is.setRest(false);
    } else if (!selection().isNone()) {
        changeAccidental(accidental);
    } else {
        if (ed.view) {
            ed.view->startNoteEntryMode();
        }
        _is.setAccidentalType(accidental);
        _is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
        _is.setRest(false);
    }
}

void Score::changeAccidental(AccidentalType accidental)
{
    for (Note* note : selection().noteList()) {
        changeAccidental(note, accidental);
    }
}

void Score::changeAccidental(Note* note, AccidentalType accidental)
{
    Chord* chord = note->chord();
    Segment* segment = chord ? chord->segment() : nullptr;
    Measure* measure = segment ? segment->measure() : nullptr;
    // A chord moved to another staff is read in that staff's clef.
    Staff* estaff = chord ? staff(chord->staffIdx() + chord->staffMove()) : nullptr;
    if (!measure || !estaff) {
        return;
    }
    const ClefType clef = estaff->clef(segment->tick());
    int step = ClefInfo::pitchOffset(clef) - note->line();
    // In C++ the remainder of a negative number is not positive, so the step is raised first: 3 -
    // 5 = -2 becomes 5, while 16 becomes 2 below.
    while (step < 0) {
        step += 7;
    }
    step %= 7;

    const AccidentalVal prevailing = measure->findAccidental(note);
    AccidentalChange c { 0, 0, accidental, false, false };
    // With NONE this value stays, so the note falls back to the alteration the measure already
    // gives it.
    AccidentalVal alter = prevailing;
    if (accidental == AccidentalType::NONE) {
        c.forceRemove = true;
    } else {
        alter = Accidental::subtype2value(accidental);
    }
    // Key::C yields the natural pitch of the line, so alter is added just once. A natural 60 with
    // alter 1 gives 61; a written note with transposition -2 then sounds 59.
    c.pitch = line2pitch(note->line(), clef, Key::C) + int(alter);
    if (!note->concertPitch()) {
        c.pitch += note->transposition();
    }
    c.tpc = step2tpc(step, alter);
    if (accidental != AccidentalType::NONE) {
        // A sign is forced where the new pitch alone would not call for one: the alteration
        // already prevails, the pitch stays the same, or the type is a further accidental.
        // Otherwise only pitch and spelling change here.
        c.forceAdd = alter == prevailing
                     || (c.pitch == note->pitch() && !isFurtherAccidental(note->accidentalType()))
                     || isFurtherAccidental(accidental);
    }

    const bool concert = note->concertPitch();
    for (ScoreElement* se : note->linkList()) {
        Note* ln = static_cast<Note*>(se);
        if (ln->concertPitch() == concert) {
            changeCopyAccidental(ln, c);
        }
    }
    setPlayNote(true);
    setSelectionChanged(true);
}

void Score::cmdAddGrace(NoteType type, int len)
{
    // A copy, because setGraceNote selects each new note and so changes the selection during the
    // loop.
    const QList<Element*> copy = selection().elements();
    for (Element* e : copy) {
        if (e->type() == ElementType::NOTE) {
            Note* n = static_cast<Note*>(e);
            setGraceNote(n->chord(), n->pitch(), type, len);
        }
    }
}

Note* Score::setGraceNote(Chord* ch, int pitch, NoteType type, int len)
{
    if (ch->isGrace()) {
        // Grace chords hang on the main chord, so a new one joins that chord instead of nesting.
        ch = static_cast<Chord*>(ch->parent());
    }
    Chord* chord = new Chord(this);
    chord->setTrack(ch->track());
    chord->setParent(ch);
    // a grace chord from the start: its note makes no voice of the measure
    chord->setNoteType(type);
    Note* note = new Note(this);
    note->setTrack(ch->track());
    chord->add(note);
    note->setPitch(pitch);

    const Note* model = ch->findNote(pitch);
    // A note of the same pitch in the chord lends its spelling, so beside a G sharp the grace note
    // does not become an A flat. Both spellings must be valid, or the pitch decides.
    if (model && tpcIsValid(model->tpc1()) && tpcIsValid(model->tpc2())) {
        note->setTpc1(model->tpc1());
        note->setTpc2(model->tpc2());
    } else {
        note->setTpcFromPitch();
    }

    TDuration d;
    d.setVal(len);
    chord->setDurationType(d);
    chord->setTicks(d.fraction());

    // Added once note, spelling and duration are in place, and selected only after that.
    undoAddElement(chord);
    select(note, SelectType::SINGLE, 0);
    return note;
}

}  // namespace Cv
