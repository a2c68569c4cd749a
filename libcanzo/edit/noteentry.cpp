// Note entry by position: the note value for a staff line or string, and
// putting, re-pitching or inserting a note there.

#include "model/score.h"

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/position.h"
#include "notes/rest.h"
#include "model/scorerange.h"
#include "model/segment.h"
#include "selection.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"
#include "transpose.h"
#include "undo/changemeasurelen.h"
#include "undo/changespannerelements.h"
#include "undo/inserttime.h"
#include "undo/undo.h"
#include "core/utils.h"

namespace Cv {

// Turns a place on the staff into a note and writes it there. The pointer's putNote resolves a
// position and hands it to repitchNote, insertChord or the writing putNote; noteValForPosition
// works out pitch, spelling, string and fret for that position. Methods share the input state _is,
// whose track, segment, duration, armed accidental, rest flag and drum steer the result and are
// moved on after a write. Insertion opens room first, in the whole score or in one measure, and
// then relies on putNote to fill it.
NoteVal Score::noteValForPosition(Position pos, AccidentalType at, bool& error)
{
    error = false;
    NoteVal nval;
    Segment* s = pos.segment;
    const Fraction tick = s->tick();
    Staff* st = staff(pos.staffIdx);
    const ClefType clef = st->clef(tick);
    const Instrument* instr = st->part()->instrument(tick);

    // On tablature the line selects a string. An armed rest or a string outside 0 to strings() - 1
    // is an error, so callers must test error before using the value.
    if (st->staffType(tick)->group() == StaffGroup::TAB) {
        const StringData* sd = instr->stringData();
        const int string = st->staffType(tick)->visualStringToPhys(pos.line);
        if (_is.rest() || string < 0 || string >= sd->strings()) {
            error = true;
            return nval;
        }
        nval.string = string;
        if (pos.fret != -1) {
            nval.fret = pos.fret;
        } else {
            // Without a given fret the string is only recorded in the input state and the note
            // becomes fret 0.
            _is.setString(string);
            nval.fret = 0;
        }
        nval.fret = std::min(nval.fret, sd->frets());
        // The string list runs opposite to the physical string numbers: with 6 strings, string 0
        // reads entry 5. A string marked open there can only take fret 0.
        if (nval.fret > 0 && sd->stringList()[sd->strings() - 1 - string].open) {
            nval.fret = 0;
        }
        nval.pitch = sd->getPitch(string, nval.fret, st, tick);
        return nval;
    }

    if (instr->useDrumset()) {
        // With a rest armed the default value goes back without an error, so putNote can still
        // write the rest.
        if (_is.rest()) {
            return nval;
        }
        // On a drum staff the chosen drum decides the pitch and pos.line is not looked at. No
        // drum, no drumset or a drum without a note head is an error.
        const int pitch = _is.drumNote();
        const Drumset* ds = instr->drumset();
        if (pitch < 0 || !ds) {
            error = true;
            return nval;
        }
        nval.pitch = pitch;
        const int head = ds->noteHead(pitch);
        if (head < 0) {
            error = true;
            return nval;
        }
        nval.headGroup = NoteHead::Group(head);
        return nval;
    }

    AccidentalVal acci;
    if (at != AccidentalType::NONE) {
        acci = Accidental::subtype2value(at);
    } else {
        // With no accidental armed, the alteration in force at this segment and line applies.
        acci = s->measure()->findAccidental(s, pos.staffIdx, pos.line, error);
        if (error) {
            return nval;
        }
    }
    const int step = absStep(pos.line, clef);
    const int octave = step / 7;
    // A step counts letters, seven to an octave. Step 37 is octave 5 and letter 2, an E: 60 for
    // the octave plus 4 gives 64, and a sharp makes it 65.
    nval.pitch = step2pitch(step) + octave * 12 + int(acci);
    if (styleB(Sid::concertPitch)) {
        nval.tpc1 = step2tpc(step % 7, acci);
    } else {
        // Outside concert pitch the line shows the written note, so the instrument's interval is
        // added to get the sounding pitch: written 64 with a chromatic value of -2 becomes 62.
        // tpc2 holds the written spelling and tpc1 the sounding one.
        const Interval v = instr->transpose();
        nval.pitch += v.chromatic;
        nval.tpc2 = step2tpc(step % 7, acci);
        nval.tpc1 = v.isZero() ? nval.tpc2 : transposeTpc(nval.tpc2, v, true);
    }
    return nval;
}

// Writes at p in one of two ways: it changes an existing chord of the armed duration, or
// overwrites from the input position through setNoteRest. The input state is moved to p first,
// because the later steps read track and segment from there.
void Score::putNote(const Position& p, bool replace)
{
    Segment* s = p.segment;
    const Fraction tick = s->tick();
    Staff* st = staff(p.staffIdx);
    // The voice is kept while the staff changes: track 5 with four voices is voice 1, so entry on
    // staff 2 goes to track 9. An unset track means voice 0.
    const int voice = _is.track() == -1 ? 0 : _is.track() % VOICES;
    _is.setPrevTrack(_is.track());
    _is.setTrack(p.staffIdx * VOICES + voice);
    _is.setSegment(s);

    // In an excerpt with a track map, entry is allowed only if the first map entry whose value is
    // this track has a key other than -1.
    if (excerpt() && !excerpt()->tracks().isEmpty()) {
        const QMultiMap<int, int>& map = excerpt()->tracks();
        bool found = false;
        for (auto i = map.cbegin(); i != map.cend(); ++i) {
            if (i.value() == _is.track()) {
                found = i.key() != -1;
                break;
            }
        }
        if (!found) {
            return;
        }
    }

    bool error = false;
    NoteVal nval = noteValForPosition(p, _is.accidentalType(), error);
    if (error) {
        return;
    }

    Direction stemDirection = Direction::AUTO;
    const StringData* stringData = nullptr;
    const Instrument* instr = st->part()->instrument(tick);
    const bool tab = st->staffType(tick)->group() == StaffGroup::TAB;
    if (tab) {
        stringData = instr->stringData();
        // A drum left over from a drum staff is dropped, since addPitch and repitchNote let a set
        // drum override the pitch they are given.
        _is.setDrumNote(-1);
    } else if (instr->useDrumset() && instr->drumset()) {
        if (nval.pitch >= 0) {
            stemDirection = instr->drumset()->stemDirection(nval.pitch);
        }
    } else {
        _is.setDrumNote(-1);
    }

    expandVoice(_is.segment(), _is.track());
    // a position inside a longer chord or rest of the track means that one
    if (!_is.cr()) {
        ChordRest* covering = findCR(_is.tick(), _is.track());
        // Both comparisons are strict: a half note at 0 covers a position at 1/4, but not one at 0
        // or at 1/2.
        if (covering && covering->tick() < _is.tick() && covering->tick() + covering->actualTicks() > _is.tick()) {
            _is.setSegment(covering->segment());
        }
    }
    ChordRest* cr = _is.cr();
    // Only a chord with exactly the armed duration is edited in place. A rest, another duration,
    // replace or an armed rest goes on to setNoteRest below.
    if (cr && !replace && displayedDuration(cr) == _is.duration() && cr->type() == ElementType::CHORD
        && !_is.rest()) {
        Chord* chord = static_cast<Chord*>(cr);
        if (st->isTabStaff(chord->tick())) {
            for (Note* note : chord->notes()) {
                if (note->string() != nval.string) {
                    continue;
                }
                // a second digit on the same string makes a two-digit fret
                if (stringData && note->fret() * 10 + nval.fret <= stringData->frets()) {
                    // With 24 frets, 1 followed by 2 gives fret 12, while 2 followed by 9 would
                    // give 29, so the 9 replaces the 2. The pitch must be worked out again for the
                    // joined fret.
                    nval.fret += note->fret() * 10;
                    nval.pitch = stringData->getPitch(nval.string, nval.fret, st, tick);
                }
                // A string holds one note of the chord, so the note already there is changed
                // instead of a second one being added.
                undoChangeFretting(note, nval.pitch, nval.string, nval.fret, note->tpc1default(nval.pitch),
                                   note->tpc2default(nval.pitch));
                setPlayNote(true);
                return;
            }
        } else if (Note* existing = chord->findNote(nval.pitch)) {
            // an entered pitch that the chord holds is toggled off, but never its last note
            if (chord->notes().size() > 1) {
                undoRemoveElement(existing);
            }
            return;
        }
        addNote(chord, nval, forcedAccidental(p, nval));
        _is.setAccidentalType(AccidentalType::NONE);
        return;
    }

    // Has to be asked before the armed accidental is cleared further down, because
    // forcedAccidental reads it from the input state.
    const bool forceAccidental = forcedAccidental(p, nval);
    if (_is.rest()) {
        // A pitch of -1 stands for a rest in the value passed to setNoteRest.
        nval.pitch = -1;
    }
    // the written value may stand in a new segment
    if (Segment* seg = setNoteRest(_is.segment(), _is.track(), nval, _is.duration().fraction(), stemDirection,
                                   forceAccidental)) {
        _is.setSegment(seg);
    }
    _is.setAccidentalType(AccidentalType::NONE);
    // Tablature entry stays on the chord so that the next digit can still join this one into a
    // two-digit fret.
    if (!st->isTabStaff(_is.tick())) {
        _is.moveToNextInputPos();
    }
}

// The armed accidental changes nothing audible at pos, so it must be shown.
bool Score::forcedAccidental(const Position& pos, const NoteVal& nval)
{
    if (_is.accidentalType() == AccidentalType::NONE) {
        return false;
    }
    bool error = false;
    // Where the key already sharpens F, an armed sharp on F gives the same pitch as no accidental,
    // and the result is true. If the plain value can't be found, nothing is forced.
    const NoteVal plain = noteValForPosition(pos, AccidentalType::NONE, error);
    return !error && plain.pitch == nval.pitch;
}

// Resolves the pointer position and picks the entry method. It works on the score that owns the
// segment found, whose input state may differ from this one's.
void Score::putNote(const QPointF& pos, bool replace, bool insert)
{
    Position p;
    if (!getPosition(&p, pos, _is.voice())) {
        return;
    }
    Score* score = p.segment->score();
    const Fraction tick = p.segment->tick();
    const StaffType* stt = score->staff(p.staffIdx)->staffType(tick);
    // Lines count half spaces, hence the factor 2: a staff type offset by 1 with line distance 1
    // lowers the line number by 2.
    p.line -= int(2 * stt->yoffset().val() / stt->lineDistance().val() + stt->stepOffset());
    const bool tab = stt->group() == StaffGroup::TAB;
    // Repitching takes precedence over insert. Tablature has no repitch route here and goes on to
    // inserting or plain entry.
    if (score->inputState().noteEntryMethod() == NoteEntryMethod::REPITCH && !tab) {
        score->repitchNote(p, replace);
    } else if (score->inputState().noteEntryMethod() == NoteEntryMethod::TIMEWISE || insert) {
        score->insertChord(p);
    } else {
        score->putNote(p, replace);
    }
}

// Changes the pitch of the chord at the input position and leaves its duration alone. p supplies
// the staff and line for the new pitch; the chord itself comes from _is, so the two need not lie
// at the same segment.
void Score::repitchNote(const Position& p, bool replace)
{
    Segment* s = p.segment;
    const Fraction tick = s->tick();
    Staff* st = staff(p.staffIdx);
    NoteVal nval;
    const Drumset* ds = _is.drumset();
    if (ds && _is.drumNote() != -1) {
        nval.pitch = _is.drumNote();
    } else {
        const ClefType clef = st->clef(tick);
        AccidentalVal acci;
        if (_is.accidentalType() != AccidentalType::NONE) {
            acci = Accidental::subtype2value(_is.accidentalType());
        } else {
            bool error = false;
            acci = s->measure()->findAccidental(s, p.staffIdx, p.line, error);
            if (error) {
                return;
            }
        }
        const int step = absStep(p.line, clef);
        nval.pitch = step2pitch(step) + (step / 7) * 12 + int(acci);
        if (styleB(Sid::concertPitch)) {
            nval.tpc1 = step2tpc(step % 7, acci);
        } else {
            nval.pitch += st->part()->instrument(tick)->transpose().chromatic;
            nval.tpc2 = step2tpc(step % 7, acci);
        }
    }

    if (!_is.segment()) {
        return;
    }
    ChordRest* cr = _is.cr();
    if (!cr) {
        // With nothing in the track at the input position, the next chord or rest of the track is
        // taken.
        Element* e = _is.segment()->nextChordRest(_is.track());
        cr = e ? static_cast<ChordRest*>(e) : nullptr;
    }
    if (!cr) {
        return;
    }
    // A rest has no pitch to change: the input just moves to the next chord and the entered pitch
    // is not used.
    if (cr->type() != ElementType::CHORD) {
        if (Segment* next = segmentOfNextChord(cr)) {
            _is.moveInputPos(next);
        }
        return;
    }
    Chord* chord = static_cast<Chord*>(cr);
    Note* note = nullptr;
    Note* lastTiedNote = nullptr;
    // Replacing leaves the chord with the new note alone and carries the pitch along its ties;
    // otherwise the note is added to those present.
    if (replace) {
        note = repitchChord(chord, nval, &lastTiedNote);
    } else {
        note = new Note(this);
        note->setParent(chord);
        note->setTrack(chord->track());
        note->setNval(nval, Fraction(-1, 1));
        undoAddElement(note);
        lastTiedNote = note;
    }
    bool error = false;
    // Same test as forcedAccidental: the sign is added only when the pitch would be the same
    // without it.
    if (_is.accidentalType() != AccidentalType::NONE
        && noteValForPosition(p, AccidentalType::NONE, error).pitch == nval.pitch && !error) {
        Accidental* a = shownAccidental(this, nval);
        a->setParent(note);
        undoAddElement(a);
    }
    setPlayNote(true);
    setPlayChord(true);
    // lastTiedNote is the end of the repitched tie chain. Going on from its chord keeps the next
    // entry from repitching a chord that was just changed.
    select(lastTiedNote, SelectType::SINGLE, 0);
    if (Segment* next = segmentOfNextChord(lastTiedNote->chord())) {
        _is.moveInputPos(next);
    }
}

// Checks what both ways of inserting need, a selected note or rest, a place that doesn't split a
// tuplet and a positive duration, then chooses by the insert mode.
void Score::insertChord(const Position& pos)
{
    Element* el = selection().element();
    if (!el || (el->type() != ElementType::NOTE && el->type() != ElementType::REST)) {
        return;
    }
    if (pos.segment->splitsTuplet()) {
        Canzo::_error = 8;
        return;
    }
    // outside note input there is no duration to insert
    if (!_is.duration().isValid() || _is.duration().fraction() <= Fraction(0, 1)) {
        return;
    }
    if (_is.insertMode()) {
        globalInsertChord(pos);
    } else {
        localInsertChord(pos);
    }
}

// Shifts the music from pos to the end of the score by the armed duration. The range is copied,
// the new note written over its start, and the copy written back behind the note; spanners are
// then moved to match.
void Score::globalInsertChord(const Position& pos)
{
    // The track must be read before deselectAll, as it is needed at the end to select in the same
    // track again.
    ChordRest* selected = InputState::chordRest(selection().element());
    const int track = selected ? selected->track() : -1;
    deselectAll();
    Segment* s1 = pos.segment;
    Segment* s2 = lastSegment();
    const Fraction len = _is.duration().fraction();
    ScoreRange r;
    // The copy has to be taken before putNote overwrites the start of the range.
    r.read(s1, s2, false);
    const Fraction stick = s1->tick();
    const Fraction etick = s2->tick();
    // If the range can't be shortened by len, a measure is appended to take the music pushed past
    // the end.
    if (!r.truncate(len)) {
        appendMeasures(1);
    }
    putNote(pos, true);

    std::vector<Spanner*> spanners;
    for (const auto& i : spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->track() >= 0 && sp->track() < nstaves() * VOICES) {
            spanners.push_back(sp);
        }
    }
    // the spanners that move with the music are kept out of the way of the gaps
    std::vector<Spanner*> moving;
    for (Spanner* sp : spanners) {
        if (sp->tick() >= stick && sp->tick() < etick && removeSpanner(sp)) {
            moving.push_back(sp);
        }
    }
    // The old music starts again right after the new note: inserting 1/8 at 1/4 puts it at 3/8.
    const Fraction dtick = stick + len;
    const int voiceOffsets[VOICES] = { 0, 0, 0, 0 };
    const Fraction rangeLen = r.ticks();
    for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
        makeGap1(dtick, staffIdx, rangeLen, voiceOffsets);
    }
    r.write(this, dtick);
    for (Spanner* sp : moving) {
        addSpanner(sp);
    }

    // A spanner that starts in the range moves by len and keeps its length. One that starts
    // earlier but ends in the range grows by len, so its end stays with its music.
    for (Spanner* sp : spanners) {
        // a new tick clears the spanner's ends: undo brings them back from here
        if (sp->anchor() == Spanner::Anchor::CHORD && sp->startElement() && sp->endElement()
            && ((sp->tick() >= stick && sp->tick() < etick) || (sp->tick2() >= stick && sp->tick2() < etick))) {
            undo(new ChangeSpannerElements(sp, sp->startElement(), sp->endElement()));
        }
        if (sp->tick() >= stick && sp->tick() < etick) {
            sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(sp->tick() + len));
        } else if (sp->tick2() >= stick && sp->tick2() < etick) {
            sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(sp->ticks() + len));
        }
    }
    // chord-anchored spanners take the chords the range wrote at their ticks
    anchorSpannersAtTicks(spanners);

    // Selects what now stands right after the inserted note. For a chord that is one of its notes,
    // since insertChord accepts a note or a rest but not a chord, and the next insertion needs a
    // selection.
    if (track != -1) {
        Measure* m = tick2measure(dtick);
        Segment* s = m ? m->findSegmentR(SegmentType::ChordRest, dtick - m->tick()) : nullptr;
        Element* e = s ? s->element(track) : nullptr;
        if (e) {
            select(e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->notes().front() : e,
                   SelectType::SINGLE, 0);
        }
    }
}

// Lengthens only the measure at pos. Segments from the position on move right, each track is
// filled or stretched across the gap, and the new note is then put into it.
void Score::localInsertChord(const Position& pos)
{
    const Fraction len = _is.duration().fraction();
    const Fraction tick = pos.segment->tick();
    Measure* measure = pos.segment->measure();
    // A multi-measure rest stands for several measures; the work is done on the first one it
    // covers.
    if (measure->mmRestCount() > 0 && measure->mmRestFirst()) {
        measure = measure->mmRestFirst();
    }
    // Taken before the measure is changed: a 4/4 measure with 1/8 inserted becomes 9/8.
    const Fraction targetLen = measure->ticks() + len;

    undoInsertTime(tick, len);
    undo(new InsertTime(this, tick, len));

    // Scores sharing this master get the same longer measure and shifted segments, so their ticks
    // stay in step.
    for (Score* score : masterScore()->scoreList()) {
        Measure* m = score->tick2measure(tick);
        if (!m) {
            continue;
        }
        score->undo(new ChangeMeasureLen(m, targetLen));
        Segment* first = m->tick2segment(tick, SegmentType::ChordRest);
        for (Segment* s = first; s; s = s->next()) {
            s->undoChangeProperty(Pid::TICK, QVariant::fromValue(s->rtick() + len));
        }
    }

    for (int track = 0; track < nstaves() * VOICES; ++track) {
        Segment* fs = measure->first(SegmentType::ChordRest);
        Element* fe = fs ? fs->element(track) : nullptr;
        if (fe && fe->type() == ElementType::REST && static_cast<Rest*>(fe)->durationType().isMeasure()) {
            Rest* r = static_cast<Rest*>(fe);
            const Fraction rtick = r->tick();
            const Fraction rlen = r->ticks();
            undoRemoveElement(r);
            // A measure rest at the start of the measure is replaced by one of the new length and
            // the track is done. One further in keeps its length and still goes through the checks
            // below.
            if (rtick == measure->tick()) {
                setRest(rtick, track, targetLen, false, nullptr, false);
                continue;
            }
            setRest(rtick, track, rlen, false, nullptr, false);
        }
        ChordRest* cr = findCR(tick, track);
        // A chord or rest sounding across the position is lengthened by len, which closes the gap
        // in its track.
        if (cr && cr->tick() < tick && cr->tick() + cr->actualTicks() > tick) {
            const Fraction crTick = cr->tick();
            const Fraction newLen = cr->ticks() + len;
            if (cr->type() == ElementType::REST) {
                undoRemoveElement(cr);
                setRest(crTick, track, newLen, false, nullptr, false);
            } else {
                Chord* prev = static_cast<Chord*>(cr);
                undoRemoveElement(cr);
                Fraction t = crTick;
                bool firstChord = true;
                // The longer length may need several note values: 1/2 plus 1/8 is 5/8, written for
                // example as a half and an eighth. The chord before serves as the model for the
                // next.
                for (const TDuration& d : toDurationList(newLen, true, 4)) {
                    Chord* c = addChord(t, d, prev, !firstChord, prev->tuplet());
                    if (!c) {
                        break;
                    }
                    firstChord = false;
                    prev = c;
                    t += c->actualTicks();
                }
            }
            continue;
        }
        // A voice in use with nothing reaching across the position gets a rest of the inserted
        // length.
        if (measure->hasVoice(track)) {
            setRest(tick, track, len, false, nullptr, true);
        }
    }

    Position p = pos;
    // The segment in pos was shifted by len above, so the one at the original tick is fetched or
    // created before the note is written there.
    p.segment = measure->undoGetSegmentR(SegmentType::ChordRest, tick - measure->tick());
    putNote(p, true);
}

}  // namespace Cv
