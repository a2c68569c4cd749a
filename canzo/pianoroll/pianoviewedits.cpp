// The score edits of the piano view's tools: snapping to the grid, the
// length of new notes, splitting a chord or rest, putting a note of a
// pitch and length at a position, and the insert, append, cut, length,
// erase, tie and voice operations, each one command of the score.

#include <cmath>

#include "appglobals.h"
#include "mainwindow.h"
#include "notes/chord.h"
#include "edit/inputstate.h"
#include "notes/note.h"
#include "pianoitem.h"
#include "pianoview.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/utils.h"

namespace Cv {

namespace {

NoteVal pianoNoteVal(int pitch)
{
    NoteVal v;
    v.pitch = pitch;
    return v;
}

// The length of cr in time: a tuplet member's written length divided by the ratio.
Fraction pianoActualLength(const ChordRest* cr)
{
    Fraction len = cr->ticks();
    if (cr->tuplet()) {
        len /= cr->tuplet()->ratio();
    }
    return len;
}

void pianoDeselect(Score* score, ChordRest* cr)
{
    if (cr->type() == ElementType::CHORD) {
        for (Note* n : static_cast<Chord*>(cr)->notes()) {
            score->deselect(n);
        }
    } else {
        score->deselect(cr);
    }
}

// Opens a command and fills an empty voice at tick with rests; the chord or
// rest on the track there. Without one the command is rolled back and
// dropped, so that the rests made for nothing are gone too.
ChordRest* pianoOpenOnTrack(Score* score, const Fraction& tick, int track)
{
    score->startCmd();
    score->expandVoice(score->tick2segment(tick), track);
    ChordRest* cr = score->findCR(tick, track);
    if (!cr) {
        score->endCmd(true);
    }
    return cr;
}

}  // namespace

int PianoView::gridDivision(int tick) const
{
    Score* score = _staff->score();
    const Pos pos(score->tempomap(), score->sigmap(), unsigned(std::max(0, tick)), TType::TICKS);
    const TimeSigFrac sig = pos.timesig().timesig();
    const int n = sig.denominator() < 0 ? -sig.numerator() : sig.numerator();
    return n * _tuplet * (1 << std::max(0, std::min(_subdiv, 20)));
}

Fraction PianoView::snapDown(const Fraction& f, int division)
{
    if (division <= 0 || f.denominator64() == 0) {
        return f;
    }
    const double units = std::floor(double(f.numerator64()) / double(f.denominator64()) * division);
    return Fraction(int(units), division).reduced();
}

Fraction PianoView::roundToStartBeat(int tick) const
{
    return snapDown(Fraction::fromTicks(tick), gridDivision(tick));
}

Fraction PianoView::noteEditLength() const
{
    const int e = _editNoteLength;
    const int k = _editNoteDots;
    Fraction base = e > 0 ? Fraction(1 << e, 1) : e == 0 ? Fraction(1, 1) : Fraction(1, 1 << -e);
    return Fraction(base.numerator() * ((1 << (k + 1)) - 1), base.denominator() * (1 << k));
}

bool PianoView::cutChordRest(ChordRest* cr, int track, const Fraction& cutTick, ChordRest*& first,
                             ChordRest*& second)
{
    Score* score = _staff->score();
    const Fraction start = cr->segment()->tick();
    const Fraction len = pianoActualLength(cr);
    if (cutTick <= start || cutTick >= start + len) {
        first = cr;
        second = nullptr;
        return false;
    }
    pianoDeselect(score, cr);
    Fraction firstLen = cutTick - cr->tick();
    if (cr->tuplet()) {
        firstLen *= cr->tuplet()->ratio();
    }
    score->setNoteRest(cr->segment(), track, NoteVal(), firstLen);
    second = score->findCR(cutTick, track);
    if (second && second->type() == ElementType::CHORD) {
        const std::vector<Note*> notes = static_cast<Chord*>(second)->notes();
        bool head = true;
        for (Note* n : notes) {
            if (head) {
                ChordRest* x = score->findCR(start, track);
                score->setNoteRest(x->segment(), track, n->noteVal(), x->ticks());
                first = score->findCR(start, track);
                head = false;
            } else if (first && first->type() == ElementType::CHORD) {
                score->addNote(static_cast<Chord*>(first), n->noteVal());
            }
        }
    } else {
        first = score->findCR(start, track);
    }
    return true;
}

QVector<Note*> PianoView::addNote(const Fraction& startTick, const Fraction& len, int pitch, int track)
{
    QVector<Note*> made;
    // no such pitch: nothing is made
    if (pitch < 0 || pitch > 127 || !_staff) {
        return made;
    }
    Score* score = _staff->score();
    const NoteVal v = pianoNoteVal(pitch);
    ChordRest* cr = score->findCR(startTick, track);
    if (!cr) {
        return made;
    }
    if (cr->tick() < startTick) {
        ChordRest* first = nullptr;
        ChordRest* second = nullptr;
        cutChordRest(cr, track, startTick, first, second);
        if (!second) {
            return made;
        }
        cr = second;
    }
    const Fraction end = cr->tick() + cr->ticks();
    const Fraction newEnd = startTick + len;
    if (newEnd < end) {
        ChordRest* first = nullptr;
        ChordRest* second = nullptr;
        cutChordRest(cr, track, newEnd, first, second);
        if (first && first->type() == ElementType::CHORD) {
            if (Note* n = score->addNote(static_cast<Chord*>(first), v)) {
                made.append(n);
            }
            return made;
        }
        if (!first) {
            return made;
        }
        return getSegmentNotes(score->setNoteRest(first->segment(), track, v, len), track);
    }
    if (newEnd == end && cr->type() == ElementType::CHORD) {
        if (Note* n = score->addNote(static_cast<Chord*>(cr), v)) {
            made.append(n);
        }
        return made;
    }
    return getSegmentNotes(score->setNoteRest(cr->segment(), track, v, len), track);
}

void PianoView::insertNote(Qt::KeyboardModifiers modifiers)
{
    insertNoteAt(_mouseDownPos, modifiers);
}

void PianoView::insertNoteAt(const QPointF& pos, Qt::KeyboardModifiers modifiers)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    const int tick = pixelXToTick(int(pos.x()));
    const int pitch = pixelYToPitch(pos.y());
    if (modifiers & Qt::ShiftModifier) {
        PianoItem* item = pickNote(tick, pitch);
        if (item) {
            if (canzo) {
                mainWindowPlay(item->note());
            }
            score->setPlayNote(false);
            score->select(item->note(), SelectType::SINGLE, 0);
            emit selectionChanged();
        }
        return;
    }
    const Fraction p = roundToStartBeat(tick);
    const int track = staffTrack(_editNoteVoice);
    const Fraction len = noteEditLength();
    if (!pianoOpenOnTrack(score, p, track)) {
        return;
    }
    addNote(p, len, pitch, track);
    score->endCmd();
}

void PianoView::appendNoteToChord(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    const Fraction f = Fraction::fromTicks(pixelXToTick(int(pos.x())));
    const int pitch = pixelYToPitch(pos.y());
    if (pitch < 0 || pitch > 127) {
        return;
    }
    const int track = staffTrack(_editNoteVoice);
    ChordRest* cr = pianoOpenOnTrack(score, f, track);
    if (!cr) {
        return;
    }
    bool done = false;
    if (cr->type() == ElementType::CHORD) {
        if (cr->tick() <= f && f < cr->tick() + cr->ticks()) {
            score->addNote(static_cast<Chord*>(cr), pianoNoteVal(pitch));
            done = true;
        }
    } else if (cr->type() == ElementType::REST) {
        score->setNoteRest(cr->segment(), track, pianoNoteVal(pitch), cr->ticks());
        done = true;
    }
    score->endCmd(!done);
}

void PianoView::cutChord(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    const int tick = pixelXToTick(int(pos.x()));
    PianoItem* item = pickNote(tick, pixelYToPitch(pos.y()));
    cutChordInVoice(pos, item ? item->note()->track() % VOICES : _editNoteVoice);
}

void PianoView::cutChordInVoice(const QPointF& pos, int voice)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    const int track = staffTrack(voice);
    const Fraction p = roundToStartBeat(pixelXToTick(int(pos.x())));
    ChordRest* cr = pianoOpenOnTrack(score, p, track);
    if (!cr) {
        return;
    }
    if (cr->tuplet() || _tuplet != 1) {
        score->endCmd(true);
        return;
    }
    if (cr->tick() != p) {
        ChordRest* first = nullptr;
        ChordRest* second = nullptr;
        cutChordRest(cr, track, p, first, second);
    }
    score->endCmd();
}

void PianoView::changeChordLength(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    PianoItem* item = pickNote(pos);
    if (!item) {
        return;
    }
    Chord* chord = item->note()->chord();
    const Fraction len = noteEditLength();
    if (chord->ticks() == len) {
        return;
    }
    std::vector<NoteVal> values;
    for (Note* n : chord->notes()) {
        values.push_back(n->noteVal());
    }
    const int track = staffTrack(item->note()->track() % VOICES);
    const Fraction t = chord->segment()->tick();
    score->startCmd();
    score->deleteItem(chord);
    if (ChordRest* cr = score->findCR(t, track)) {
        score->setNoteRest(cr->segment(), track, values.front(), len);
        ChordRest* c = score->findCR(t, track);
        for (size_t i = 1; c && c->type() == ElementType::CHORD && i < values.size(); ++i) {
            score->addNote(static_cast<Chord*>(c), values[i]);
        }
    }
    score->endCmd();
}

void PianoView::eraseNote(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    PianoItem* item = pickNote(pos);
    if (!item) {
        return;
    }
    Score* score = _staff->score();
    score->startCmd();
    score->deleteItem(item->note());
    score->endCmd();
}

void PianoView::toggleTie(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    PianoItem* item = pickNote(pos);
    if (!item) {
        return;
    }
    Score* score = _staff->score();
    score->startCmd();
    toggleTie(item->note());
    score->endCmd();
}

void PianoView::toggleTie(Note* note)
{
    Score* score = note->score();
    if (Tie* tie = note->tieFor()) {
        score->undoRemoveElement(tie);
        return;
    }
    Note* end = searchTieNote(note);
    if (!end) {
        return;
    }
    auto tie = new Tie(score);
    tie->setStartNote(note);
    tie->setEndElement(end);
    tie->setTrack(note->track());
    const Fraction tick = note->chord()->segment()->tick();
    tie->setTick(tick);
    tie->setTicks(end->chord()->segment()->tick() - tick);
    score->undoAddElement(tie);
}

void PianoView::insertNoteWithInputDuration(const QPointF& pos)
{
    if (!_staff) {
        return;
    }
    Score* score = _staff->score();
    const Fraction p = roundToStartBeat(pixelXToTick(int(pos.x())));
    const int pitch = pixelYToPitch(pos.y());
    if (pitch < 0 || pitch > 127) {
        return;
    }
    const int track = staffTrack(_editNoteVoice);
    const NoteVal v = pianoNoteVal(pitch);
    ChordRest* cr = pianoOpenOnTrack(score, p, track);
    if (!cr) {
        return;
    }
    if (cr->tuplet() || _tuplet != 1) {
        score->endCmd(true);
        return;
    }
    Fraction dur = score->inputState().duration().fraction();
    if (dur.numerator() == 0 || dur.denominator() == 0) {
        dur = Fraction(1, 4);
    }
    ChordRest* first = nullptr;
    ChordRest* second = nullptr;
    if (cutChordRest(cr, track, p, first, second)) {
        if (second) {
            score->setNoteRest(second->segment(), track, v, dur);
        }
    } else if (cr->type() == ElementType::CHORD && cr->ticks().ticks() == dur.ticks()) {
        score->addNote(static_cast<Chord*>(cr), v);
    } else {
        score->setNoteRest(cr->segment(), track, v, dur);
    }
    score->endCmd();
}

void PianoView::setNotesToVoice(int voice)
{
    if (_noteList.isEmpty() || !_staff || voice < 0 || voice >= VOICES) {
        return;
    }
    Score* score = _staff->score();
    QVector<Note*> notes;
    for (PianoItem* item : getSelectedItems()) {
        notes.append(item->note());
    }
    const int track = staffTrack(voice);
    score->startCmd();
    bool lost = false;
    for (Note* note : notes) {
        const Fraction tick = note->chord()->tick();
        // an empty voice gets rests to take the note, as the insert tool does
        score->expandVoice(score->tick2segment(tick), track);
        if (addNote(tick, note->chord()->ticks(), note->pitch(), track).isEmpty()) {
            lost = true;
            break;
        }
        score->deleteItem(note);
    }
    // a note that cannot be made again is not deleted: nothing moves
    score->endCmd(lost);
    repaintScene();
}

}  // namespace Cv
