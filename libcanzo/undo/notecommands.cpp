/*
 * Applies and reverses edits to notes, chords, voices, clefs, chord symbols, bends, tremolos and
 * fret diagrams. The flip() methods exchange state, mostly the element's current values for those
 * held by the command, so one body serves both directions. Commands whose directions differ define
 * redo() and undo() themselves. Of these, CloneVoice and MoveTremolo can record further commands
 * while they run; those are undone and redone on their own, so _first and _firstRun keep a later
 * redo from recording them twice. Elements these two take out of the score directly are held by
 * the command and freed by its destructor.
 */
#include "undo/notecommands.h"

#include <utility>

#include "marks/bend.h"
#include "notes/chord.h"
#include "text/harmony.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "notes/tuplet.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "marks/tremolobar.h"

namespace Cv {

// ---------------------------------------------------------------------------
// notes and chords
// ---------------------------------------------------------------------------

namespace {

// A note tied from n shows its accidental by n's spelling, however far on
// the tie ends: its measure is laid out again with n's.
void triggerRespelledNoteLayout(const Note* n)
{
    n->triggerLayout();
    if (const Tie* t = n->tieFor()) {
        // A tie can be without an end note, for instance after the measures it led into were
        // removed.
        if (const Note* end = t->endNote()) {
            end->triggerLayout();
        }
    }
}

}  // namespace

void ChangePitch::flip(EditData*)
{
    const int pitch = _note->pitch();
    const int tpc1 = _note->tpc1();
    const int tpc2 = _note->tpc2();
    // With nothing to change, the layout is not triggered. The stored values equal the note's, so
    // returning without the exchange leaves the command just as reversible.
    if (pitch == _pitch && tpc1 == _tpc1 && tpc2 == _tpc2) {
        return;
    }
    _note->setPitch(_pitch, _tpc1, _tpc2);
    _pitch = pitch;
    _tpc1 = tpc1;
    _tpc2 = tpc2;
    triggerRespelledNoteLayout(_note);
}

void ChangeFretting::flip(EditData*)
{
    const int pitch = _note->pitch();
    const int string = _note->string();
    const int fret = _note->fret();
    const int tpc1 = _note->tpc1();
    const int tpc2 = _note->tpc2();
    // All five values must match before the exchange is skipped: the same pitch can lie on another
    // string and fret, and that is still a change.
    if (pitch == _pitch && string == _string && fret == _fret && tpc1 == _tpc1 && tpc2 == _tpc2) {
        return;
    }
    _note->setPitch(_pitch, _tpc1, _tpc2);
    _note->setString(_string);
    _note->setFret(_fret);
    _pitch = pitch;
    _string = string;
    _fret = fret;
    _tpc1 = tpc1;
    _tpc2 = tpc2;
    triggerRespelledNoteLayout(_note);
}

void ChangeVelocity::flip(EditData*)
{
    const Note::ValueType t = _note->veloType();
    const int offset = _note->veloOffset();
    _note->setVeloType(_veloType);
    _note->setVeloOffset(_veloOffset);
    _veloType = t;
    _veloOffset = offset;
}

void ChangeNoteEvent::flip(EditData*)
{
    _note->score()->setPlaylistDirty();
    // The contents change places, not the pointer: _oldEvent keeps naming the same event object,
    // which must still be at that address whenever the command is flipped.
    std::swap(*_oldEvent, _newEvent);
    Chord* chord = _note->chord();
    const PlayEventType t = chord->playEventType();
    chord->setPlayEventType(_eventListType);
    _eventListType = t;
}

void ChangeNoteEventList::flip(EditData*)
{
    _note->score()->setPlaylistDirty();
    std::swap(_note->playEvents(), _newEvents);
    // The play event type belongs to the chord, not to the note, so it is exchanged separately
    // from the note's list and holds for the chord's other notes too.
    Chord* chord = _note->chord();
    const PlayEventType t = chord->playEventType();
    chord->setPlayEventType(_newPetype);
    _newPetype = t;
}

void ChangeChordPlayEventType::flip(EditData*)
{
    _chord->score()->setPlaylistDirty();
    std::vector<Note*>& notes = _chord->notes();
    // Lists and notes are paired by index, so the chord's notes must be in the same order at each
    // flip. The shorter side ends the loop: with three notes and two lists, the third note keeps
    // its events.
    for (size_t i = 0; i < notes.size() && i < _events.size(); ++i) {
        std::swap(notes[i]->playEvents(), _events[i]);
    }
    const PlayEventType t = _chord->playEventType();
    _chord->setPlayEventType(_type);
    _type = t;
}

void ChangeChordStaffMove::flip(EditData*)
{
    // One old value is kept for the whole link list, so the linked chord-rests are taken to share
    // one staff move; flipping back gives them all this one.
    const int move = _chordRest->staffMove();
    for (ScoreElement* se : _chordRest->linkList()) {
        ChordRest* cr = static_cast<ChordRest*>(se);
        cr->setStaffMove(_staffMove);
        cr->triggerLayout();
    }
    _staffMove = move;
}

void ExchangeVoice::redo(EditData*)
{
    _measure->exchangeVoice(_val1, _val2, _staff);
}

void ExchangeVoice::undo(EditData*)
{
    // The exchange is reversed by the same call with the two voices in the opposite order.
    _measure->exchangeVoice(_val2, _val1, _staff);
    _measure->checkMultiVoices(_staff);
}

// The commands in _links were taken off the undo stack and the chord-rests in _taken out of the
// score, so this command is the one left to free them.
CloneVoice::~CloneVoice()
{
    for (UndoCommand* c : _links) {
        delete c;
    }
    for (ChordRest* cr : _taken) {
        delete cr;
    }
}

// The slurs of each run are copied anew with the chords: a copy the
// history kept would still name the chords of the run that made it.
void CloneVoice::cloneLinked(int track)
{
    Score* score = _d->score();
    UndoStack* stack = score->undoStack();
    // The mark separates what the stack already held from what cloneVoice() pushes. The filter
    // accepts every command after it, and they join _links in the order made, which unlinkCopies()
    // relies on to undo them backwards.
    const int mark = stack->beginTaking();
    score->cloneVoice(track, _dtrack, _sf, destinationEnd(), true, true);
    const std::vector<UndoCommand*> made = stack->takePushed(mark, [](const UndoCommand*) { return true; });
    _links.insert(_links.end(), made.begin(), made.end());
}

// All are undone before any is deleted: an undone addition frees its
// element, which an earlier link command still names.
void CloneVoice::unlinkCopies()
{
    for (auto i = _links.rbegin(); i != _links.rend(); ++i) {
        (*i)->undo(nullptr);
    }
    for (auto i = _links.rbegin(); i != _links.rend(); ++i) {
        delete *i;
    }
    _links.clear();
}

Fraction CloneVoice::destinationEnd() const
{
    // The destination is as long as the source. With _sf at 2/4, _lTick at 3/4 and _d at 4/4, the
    // length is 1/4 and the end is 5/4. The end itself is exclusive in the loops that use it.
    return _d->tick() + (_lTick - _sf->tick());
}

void CloneVoice::emptyDestination(int track)
{
    // The copies of the last run go first. Otherwise the walk below would put chord-rests into
    // _taken that the commands in _links still name.
    unlinkCopies();
    Score* score = _d->score();
    const Fraction end = destinationEnd();
    Segment* next = nullptr;
    for (Segment* s = _d; s && s->tick() < end; s = next) {
        // The next segment is read before the removal, so the walk does not depend on what
        // removing the element does to s.
        next = s->next1();
        Element* e = s->element(track);
        if (!e || !e->isChordRest()) {
            continue;
        }
        ChordRest* cr = static_cast<ChordRest*>(e);
        cr->unlink();
        score->removeElement(cr);
        // The chord-rest will be freed with this command, so its tuplet must not go on listing it.
        if (Tuplet* t = cr->tuplet()) {
            t->remove(cr);
            cr->setTuplet(nullptr);
        }
        _taken.push_back(cr);
    }
}

void CloneVoice::removeMoved(int track)
{
    Score* score = _d->score();
    std::vector<Spanner*> slurs;
    // The slurs are collected first and removed afterwards, because removing a spanner changes the
    // map being searched. A slur counts if either of its ends is on the track.
    for (const auto& i : score->spannerMap().findOverlapping(_sf->tick().ticks(), _lTick.ticks())) {
        Spanner* sp = i.value;
        if (sp->type() == ElementType::SLUR && (sp->track() == track || sp->track2() == track)) {
            slurs.push_back(sp);
        }
    }
    for (Spanner* sp : slurs) {
        score->undoRemoveElement(sp);
    }
    removeChordRests(track);
}

void CloneVoice::removeChordRests(int track)
{
    Score* score = _d->score();
    const Fraction end = destinationEnd();
    Segment* next = nullptr;
    for (Segment* s = _d; s && s->tick() < end; s = next) {
        next = s->next1();
        Element* e = s->element(track);
        if (e && e->isChordRest()) {
            score->undoRemoveElement(e);
        }
    }
}

void CloneVoice::refill(int track)
{
    // Only the first voice of a staff is filled with rests: tracks 0 and VOICES get them, while
    // track VOICES + 1 is left empty.
    if (track % VOICES == 0) {
        _d->score()->setRest(_d->tick(), track, destinationEnd() - _d->tick(), false, nullptr, true);
    }
}

void CloneVoice::redo(EditData*)
{
    Score* score = _d->score();
    const Fraction end = destinationEnd();
    // With _otrack set, nothing is removed from the source here, and a linked destination is
    // filled from _otrack on undo. With -1, an unlinked command moves the music: the source is
    // emptied after it has been copied.
    if (_otrack != -1) {
        if (_linked) {
            emptyDestination(_dtrack);
            cloneLinked(_strack);
        } else if (_first) {
            // plain copies come with undo commands of their own, recorded
            // after this one: they are undone and redone with it
            score->cloneVoice(_strack, _dtrack, _sf, end, false, true);
        }
        return;
    }
    if (_linked) {
        cloneLinked(_strack);
        return;
    }
    if (_first) {
        // the copies, the removals and the rests are recorded after this
        // command: they are undone and redone with it. What the destination
        // held goes first, so that undo puts it back.
        removeChordRests(_dtrack);
        // The copy has to come before removeMoved(), which empties the track it reads from, and
        // the rests come last, into the emptied track.
        score->cloneVoice(_strack, _dtrack, _sf, end, false, true);
        removeMoved(_strack);
        refill(_strack);
    }
}

void CloneVoice::undo(EditData*)
{
    Score* score = _d->score();
    const Fraction end = destinationEnd();
    // Here undo does not just empty the destination: it drops the copies of _strack and links in
    // copies of _otrack instead.
    if (_linked && _otrack != -1) {
        emptyDestination(_dtrack);
        cloneLinked(_otrack);
    } else if (_linked) {
        score->cloneVoice(_dtrack, _strack, _sf, end, true, true);
    }
    // unlinked, the recorded commands are already undone: anything made
    // here would be laid over the music they put back
    _first = false;
}

void SwapCR::flip(EditData*)
{
    Segment* s1 = _cr1->segment();
    Segment* s2 = _cr2->segment();
    const int track = _cr1->track();
    if (_cr1->type() == ElementType::CHORD && _cr2->type() == ElementType::CHORD) {
        Tremolo* t = static_cast<Chord*>(_cr1)->tremolo();
        // When both chords share one two-chord tremolo, its first and second chord change roles
        // with their places, and the parent becomes the new first chord. Tremolos that are not
        // shared stay with their own chords.
        if (t && t == static_cast<Chord*>(_cr2)->tremolo()) {
            Chord* c1 = t->chord1();
            Chord* c2 = t->chord2();
            t->setChords(c2, c1);
            t->setParent(c2);
        }
    }
    // Both segments are accessed on the track of _cr1, so the two chord-rests must be on the same
    // track.
    Element* e = s1->element(track);
    s1->setElement(track, s2->element(track));
    s2->setElement(track, e);
    MasterScore* ms = _cr1->masterScore();
    ms->setLayout(s1->tick(), _cr1->staffIdx(), _cr1);
    ms->setLayout(s2->tick(), _cr1->staffIdx(), _cr1);
}

// ---------------------------------------------------------------------------
// clefs
// ---------------------------------------------------------------------------

namespace {

void relineChord(Chord* chord)
{
    for (Note* n : chord->notes()) {
        n->updateLine();
    }
    // Sorting waits until each note has its new line; inside the loop it would reorder the list
    // being walked.
    chord->sortNotes();
}

// The notes of the staff of track after segment take their lines again, up
// to the next clef on track; none on tablature and drum staves.
void updateNoteLinesAfterClef(Segment* segment, int track)
{
    Score* score = segment->score();
    const Staff* staff = score->staff(track / VOICES);
    if (!staff || staff->isDrumStaff(segment->tick()) || staff->isTabStaff(segment->tick())) {
        return;
    }
    for (Segment* s = segment->next1(); s; s = s->next1()) {
        if (s->isType(SegmentType::HeaderClef | SegmentType::Clef)) {
            const Element* e = s->element(track);
            // Generated clefs do not end the walk: they are not entered changes, so the clef
            // before them still governs the notes that follow.
            if (e && !e->generated()) {
                break;
            }
        }
        if (!s->isChordRestType()) {
            continue;
        }
        // The track must be that of the staff's first voice, since the loop covers VOICES tracks
        // from there. Starting at track 1 would run into the next staff.
        for (int t = track; t < track + VOICES; ++t) {
            Element* e = s->element(t);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* chord = static_cast<Chord*>(e);
            relineChord(chord);
            for (Chord* grace : chord->graceNotes()) {
                relineChord(grace);
            }
        }
    }
}

}  // namespace

void ChangeClefType::flip(EditData*)
{
    const ClefType concert = _clef->concertClef();
    const ClefType transposing = _clef->transposingClef();
    _clef->setConcertClef(_concertClef);
    _clef->setTransposingClef(_transposingClef);
    // The staff has to know the changed clef before the notes take their lines again below.
    if (Staff* st = _clef->staff()) {
        st->setClef(_clef);
    }
    if (_clef->parent() && _clef->parent()->type() == ElementType::SEGMENT) {
        updateNoteLinesAfterClef(static_cast<Segment*>(_clef->parent()), _clef->track());
    }
    _clef->triggerLayoutAll();
    _concertClef = concert;
    _transposingClef = transposing;
    _clef->layout();
}

// ---------------------------------------------------------------------------
// chord symbols, bends and tremolo bars
// ---------------------------------------------------------------------------

void TransposeHarmony::flip(EditData*)
{
    _harmony->realizedHarmony().cascadeDirty(true);
    const int root = _harmony->rootTpc();
    const int bass = _harmony->bassTpc();
    _harmony->setRootTpc(_rootTpc);
    _harmony->setBassTpc(_bassTpc);
    _rootTpc = root;
    _bassTpc = bass;
    // The name is built from the root and bass just set, so the text can only be renewed after
    // them. It is escaped because it is stored as XML text.
    _harmony->setXmlText(TextBase::escape(_harmony->harmonyName()));
    _harmony->render();
    _harmony->triggerLayout();
}

void ChangeHarmonyParentheses::flip(EditData*)
{
    const bool left = _harmony->leftParen();
    const bool right = _harmony->rightParen();
    _harmony->setParentheses(_left, _right);
    _left = left;
    _right = right;
    _harmony->setXmlText(TextBase::escape(_harmony->harmonyName()));
    _harmony->render();
    _harmony->triggerLayout();
}

void ChangeBend::flip(EditData*)
{
    Score* score = _bend->score();
    // The bend's area is refreshed before and after the change, since the new shape may not cover
    // all that the old one did.
    score->addRefresh(_bend->canvasBoundingRect());
    const QList<PitchValue> points = _bend->points();
    _bend->setPoints(_points);
    _points = points;
    _bend->layout();
    score->addRefresh(_bend->canvasBoundingRect());
}

void ChangeTremoloBar::flip(EditData*)
{
    const QList<PitchValue> points = _bend->points();
    _bend->setPoints(_points);
    _points = points;
}

// ---------------------------------------------------------------------------
// moving a two-chord tremolo
// ---------------------------------------------------------------------------

MoveTremolo::~MoveTremolo()
{
    // While the move is in force, the replaced tremolos are off their chords and belong to this
    // command. After undo they are back on the chords and must not be freed here.
    if (_moved) {
        for (const Replaced& r : _replaced) {
            delete r.tremolo;
        }
    }
}

// Takes the tremolo of c (other than the moved one) off its chords and keeps it.
void MoveTremolo::takeOff(Chord* c)
{
    Tremolo* t = c->tremolo();
    if (!t || t == _trem) {
        return;
    }
    // The chords are noted before they drop the tremolo. A missing first chord is replaced by c,
    // so undo() can use chord1 without a check; chord2 may be null.
    _replaced.push_back({ t, t->chord1() ? t->chord1() : c, t->chord2() });
    c->setTremolo(nullptr);
    // The tremolo leaves both its chords at once. If c1 and c2 shared it, the second takeOff()
    // finds none, and it is not listed, and later freed, twice.
    if (t->chord1() && t->chord1()->tremolo() == t) {
        t->chord1()->setTremolo(nullptr);
    }
    if (t->chord2() && t->chord2()->tremolo() == t) {
        t->chord2()->setTremolo(nullptr);
    }
}

void MoveTremolo::redo(EditData*)
{
    Measure* m1 = _score->tick2measure(_chord1Tick);
    Measure* m2 = _score->tick2measure(_chord2Tick);
    if (!m1 || !m2) {
        qCritical("ASSERT FAILED: %s", "m1 && m2");
        return;
    }
    Element* e1 = m1->findChord(_chord1Tick, _track);
    Element* e2 = m2->findChord(_chord2Tick, _track);
    // Both chords are looked up before anything is altered. On failure _moved stays false, and
    // undo() then does nothing.
    if (!e1 || !e2) {
        qCritical("ASSERT FAILED: %s", "c1 && c2");
        return;
    }
    Chord* c1 = static_cast<Chord*>(e1);
    Chord* c2 = static_cast<Chord*>(e2);

    _oldC1 = _trem->chord1();
    _oldC2 = _trem->chord2();
    // The old chords let go before the new ones are set, as they may overlap. Moving from chords A
    // and B to B and C clears A and B, then sets B and C; in the other order B would lose its
    // tremolo.
    if (_oldC1) {
        _oldC1->setTremolo(nullptr);
    }
    if (_oldC2) {
        _oldC2->setTremolo(nullptr);
    }
    // On a repeated redo, undo() has already put these tremolos back on their chords, so the list
    // is emptied without freeing them.
    _replaced.clear();
    takeOff(c1);
    takeOff(c2);

    _trem->setChords(c1, c2);
    c1->setTremolo(_trem);
    c2->setTremolo(_trem);
    _trem->setParent(c1);
    _moved = true;

    // a two-chord tremolo needs chords of one length in one measure; on a
    // redo of the step the removal recorded the first time follows by itself
    if (_firstRun && (m1 != m2 || c1->ticks() != c2->ticks())) {
        _score->undoRemoveElement(_trem);
    }
    _firstRun = false;
}

void MoveTremolo::undo(EditData*)
{
    if (!_moved) {
        return;
    }
    // The steps of redo() run backwards: the new chords are cleared, the replaced tremolos return,
    // and the moved one goes back to its old chords last, so a chord in both pairs ends up with
    // it.
    Chord* c1 = _trem->chord1();
    Chord* c2 = _trem->chord2();
    if (c1) {
        c1->setTremolo(nullptr);
    }
    if (c2) {
        c2->setTremolo(nullptr);
    }
    for (auto i = _replaced.rbegin(); i != _replaced.rend(); ++i) {
        i->tremolo->setChords(i->chord1, i->chord2);
        i->tremolo->setParent(i->chord1);
        i->chord1->setTremolo(i->tremolo);
        if (i->chord2) {
            i->chord2->setTremolo(i->tremolo);
        }
    }
    _trem->setChords(_oldC1, _oldC2);
    if (_oldC1) {
        _oldC1->setTremolo(_trem);
    }
    if (_oldC2) {
        _oldC2->setTremolo(_trem);
    }
    _trem->setParent(_oldC1);
    _moved = false;
}

// ---------------------------------------------------------------------------
// fret diagrams
// ---------------------------------------------------------------------------

void FretDataChange::redo(EditData*)
{
    // The diagram's state is captured before each redo, so undo() can restore it whole and the
    // apply() methods need no reverse of their own.
    _undoData = FretUndoData(_diagram);
    apply();
    _diagram->triggerLayout();
}

void FretDataChange::undo(EditData*)
{
    _undoData.updateDiagram();
    _diagram->triggerLayout();
}

void FretDot::apply()
{
    _diagram->setDot(_string, _fret, _add, _dtype);
}

void FretMarker::apply()
{
    _diagram->setMarker(_string, _mtype);
}

void FretBarre::apply()
{
    _diagram->setBarre(_string, _fret, _add);
}

void FretClear::apply()
{
    // Clearing cannot be reversed from the command's arguments; the state captured in redo()
    // brings the contents back.
    _diagram->clear();
}

}  // namespace Cv
