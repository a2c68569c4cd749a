// Rests and chords in the model: rests filling time, single rests, chords
// and notes added through undo.

#include "model/score.h"
#include "notes/accidental.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

Rest* Score::addRest(const Fraction& tick, int track, const TDuration& d, Tuplet* tuplet)
{
    Measure* m = tick2measure(tick);
    Rest* rest = new Rest(this, d);
    // A measure rest has no length of its own in d, so it takes the measure's length as stretched
    // for this staff. Other durations carry theirs.
    rest->setTicks(d.isMeasure() ? m->stretchedLen(staff(track / VOICES)) : d.fraction());
    rest->setTrack(track);
    // the rest joins the tuplet when added, at its tick
    rest->setTuplet(tuplet);
    undoAddCR(rest, m, tick);
    return rest;
}

Rest* Score::addRest(Segment* s, int track, const TDuration& d, Tuplet* tuplet)
{
    return addRest(s->tick(), track, d, tuplet);
}

Accidental* shownAccidental(Score* score, const NoteVal& nval)
{
    // The sign has to fit the spelling on display, so the choice between the two spellings follows
    // the concert pitch style.
    const int tpc = score->styleB(Sid::concertPitch) ? nval.tpc1 : nval.tpc2;
    Accidental* a = new Accidental(score);
    // a natural spelling shows a natural sign
    const AccidentalType t = Accidental::value2subtype(AccidentalVal((tpc + 8) / 7 - 3));
    a->setAccidentalType(t == AccidentalType::NONE ? AccidentalType::NATURAL : t);
    a->setRole(AccidentalRole::USER);
    return a;
}

// Adds the note through undo and then moves the input state along. With an external input state,
// that one is updated in place of the score's own and the selection is left as it is.
Note* Score::addNote(Chord* chord, const NoteVal& nval, bool forceAccidental, InputState* externalInputState)
{
    Note* note = new Note(this);
    // Parent and track are set before the note is added, since adding it attaches it to its
    // parent.
    note->setParent(chord);
    note->setTrack(chord->track());
    note->setNval(nval, Fraction(-1, 1));
    undoAddElement(note);
    if (forceAccidental) {
        Accidental* a = shownAccidental(this, nval);
        a->setParent(note);
        undoAddElement(a);
    }
    setPlayNote(true);
    setPlayChord(true);
    InputState& is = externalInputState ? *externalInputState : _is;
    // The old track and segment are saved as the previous ones before they are overwritten, so the
    // order of these four calls matters.
    is.setPrevTrack(is.track());
    is.setTrack(note->track());
    is.setLastSegment(is.segment());
    is.setSegment(chord->segment());
    if (!externalInputState) {
        select(note, SelectType::SINGLE, 0);
    }
    const Staff* st = chord->staff();
    const bool realtime = is.noteEntryMethod() == NoteEntryMethod::REALTIME_AUTO
                          || is.noteEntryMethod() == NoteEntryMethod::REALTIME_MANUAL;
    // On a tablature staff the input position stays on the chord, so that further notes can go on
    // other strings, and in the realtime modes it is not advanced here either.
    if (!(st && st->isTabStaff(chord->tick())) && !realtime) {
        is.moveToNextInputPos();
    }
    return note;
}

Chord* Score::addChord(const Fraction& tick, const TDuration& d, Chord* model, bool tied, Tuplet* tuplet)
{
    Measure* m = tick2measure(tick);
    // Covers a tick behind the last measure as well as one with no measure at all; the caller gets
    // null and nothing is added.
    if (!m || tick >= m->endTick()) {
        return nullptr;
    }
    Chord* chord = new Chord(this);
    chord->setTuplet(tuplet);
    chord->setTrack(model->track());
    chord->setDurationType(d);
    chord->setTicks(d.fraction());
    // Pitch and spellings are taken over from the model, but not its marks or ties.
    for (const Note* n : model->notes()) {
        Note* nn = new Note(this);
        nn->setPitch(n->pitch());
        nn->setTpc1(n->tpc1());
        nn->setTpc2(n->tpc2());
        chord->add(nn);
    }
    // Must come before the ties: en->tick() below depends on the chord having its place in the
    // measure.
    undoAddCR(chord, m, tick);
    if (tied) {
        // Notes are paired by index, which works because the new chord was built from the model's
        // own notes. The tie runs from model to copy, so model has to be the earlier chord in the
        // score.
        for (size_t i = 0; i < model->notes().size() && i < chord->notes().size(); ++i) {
            Note* sn = model->notes()[i];
            Note* en = chord->notes()[i];
            // a tie the model's note held to a later note gives way
            if (Tie* old = sn->tieFor()) {
                undoRemoveElement(old);
            }
            Tie* tie = new Tie(this);
            tie->setStartNote(sn);
            tie->setEndNote(en);
            tie->setTick(sn->tick());
            tie->setTick2(en->tick());
            tie->setTrack(sn->track());
            undoAddElement(tie);
        }
    }
    return chord;
}

ChordRest* Score::addClone(ChordRest* cr, const Fraction& tick, const TDuration& d)
{
    // Keeps the copy in the tuplet of the original; the other overload lets the caller choose a
    // different one or none.
    return addClone(cr, tick, d, cr->tuplet());
}

ChordRest* Score::addClone(ChordRest* cr, const Fraction& tick, const TDuration& d, Tuplet* tuplet)
{
    ChordRest* ncr;
    // A repeat measure is not cloned; a plain rest of the given duration takes its place.
    if (cr->type() == ElementType::REPEAT_MEASURE) {
        Rest* r = new Rest(this, d);
        ncr = r;
    } else {
        ncr = static_cast<ChordRest*>(cr->clone());
    }
    // The clone still carries the state of its original, so score, position, length, tuplet and
    // selection are all set afresh before it is added.
    ncr->setScore(this);
    ncr->setPos(QPointF());
    ncr->setDurationType(d);
    ncr->setTicks(d.fraction());
    ncr->setTrack(cr->track());
    ncr->setTuplet(tuplet);
    ncr->setSelected(false);
    // The copy goes into the original's measure, so tick has to lie in that measure.
    undoAddCR(ncr, cr->measure(), tick);
    return ncr;
}

// Measures holding only rests in a track become one whole-measure rest, over
// the range selection, the measure of the selected chord or rest, or the
// input position's measure; nothing happens off a measure's start.
void Score::cmdFullMeasureRest()
{
    Segment* startSeg = nullptr;
    Segment* endSeg = nullptr;
    Fraction fromTick(-1, 1);
    Fraction toTick(-1, 1);
    int firstTrack = 0;
    int endTrack = 0;
    // Note entry takes precedence over a range, and a range over a single chord or rest. The
    // branches fill the same bounds, with endTrack exclusive, and the work below is shared.
    const bool noteEntry = _is.noteEntryMode();
    const bool range = !noteEntry && selection().isRange();

    if (noteEntry) {
        startSeg = _is.segment();
        if (!startSeg || !startSeg->rtick().isZero()) {
            return;
        }
        endSeg = startSeg->measure()->last();
        fromTick = startSeg->tick();
        toTick = endSeg->tick();
        firstTrack = _is.track();
        endTrack = firstTrack + 1;
    } else if (range) {
        startSeg = selection().startSegment();
        endSeg = selection().endSegment();
        // With multi-measure rests on, an end of the selection may lie in a measure that stands
        // for several. It is replaced by the segment of the underlying measures at the same tick.
        if (styleB(Sid::createMultiMeasureRests)) {
            if (startSeg && startSeg->measure()->mmRestCount() > 0) {
                startSeg = tick2segment(selection().tickStart());
            }
            if (endSeg && endSeg->measure()->mmRestCount() > 0) {
                endSeg = tick2segment(selection().tickEnd(), true);
            }
        }
        fromTick = selection().tickStart();
        toTick = selection().tickEnd();
        if (!startSeg) {
            return;
        }
        // Other segment types can precede the first chord or rest of a bar, so the test is made on
        // the first chord-rest segment from startSeg on.
        const Segment* crSeg = startSeg->isChordRestType() ? startSeg : startSeg->next1(SegmentType::ChordRest);
        if (!crSeg || crSeg != crSeg->measure()->first(SegmentType::ChordRest)) {
            return;
        }
        const SegmentType ends = SegmentType::EndBarLine | SegmentType::KeySigAnnounce | SegmentType::TimeSigAnnounce;
        // The range has to end where a bar does, at its end bar line or at a key or time signature
        // announcement. A null endSeg passes and means the end of the score.
        if (endSeg && int(endSeg->segmentType() & ends) == 0) {
            return;
        }
        firstTrack = selection().staffStart() * VOICES;
        endTrack = selection().staffEnd() * VOICES;
    } else if (ChordRest* cr = selection().cr()) {
        if (!cr->rtick().isZero()) {
            return;
        }
        startSeg = cr->measure()->first();
        endSeg = cr->measure()->last();
        fromTick = startSeg->tick();
        toTick = endSeg->tick();
        firstTrack = cr->track();
        endTrack = firstTrack + 1;
    } else {
        return;
    }

    Rest* lastRest = nullptr;
    const Measure* endMeasure = endSeg ? endSeg->measure() : nullptr;
    for (int track = firstTrack; track < endTrack; ++track) {
        // The voice filter applies to ranges; in the other two cases the single track was chosen
        // directly.
        if (range && !selectionFilter().canSelectVoice(track)) {
            continue;
        }
        if (startSeg != endSeg) {
            Segment* next = nullptr;
            for (Segment* s = startSeg; s && s != endSeg; s = next) {
                // Fetched before the removal, which can take the segment s out of the score.
                next = s->next1();
                Element* e = s->element(track);
                // This pass clears the rests after the start of the bar and leaves the one on its
                // first tick, which the measure loop below replaces.
                if (s->isChordRestType() && e && !s->rtick().isZero() && s->measure()->isOnlyRests(track)) {
                    removeChordRest(static_cast<ChordRest*>(e), true);
                }
            }
        }
        for (Measure* m = startSeg->measure(); m; m = m->nextMeasure()) {
            if (m->isOnlyRests(track)) {
                ChordRest* cr = static_cast<ChordRest*>(m->findChordRest(m->tick(), track));
                if (cr) {
                    removeChordRest(cr, true);
                }
                // In note entry an empty voice also gets a measure rest, while in a range a voice
                // with nothing at the start of the bar stays empty.
                if (cr || noteEntry) {
                    lastRest = addRest(m->tick(), track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
                    // lines that started on a later rest of the bar start on its measure rest
                    moveLineStarts(this, m->tick() + Fraction::fromTicks(1), m->endTick(), track, m->tick());
                }
            }
            if (m == endMeasure) {
                break;
            }
        }
    }

    // Segments may have been dropped meanwhile, so the selection is rebuilt from the saved ticks
    // and not from startSeg and endSeg.
    Segment* s1 = tick2segmentMM(fromTick);
    Segment* s2 = tick2segmentMM(toTick, true);
    if (range && s1 && s2) {
        selection().setStartSegment(s1);
        selection().setEndSegment(s2);
        selection().updateSelectedElements();
    } else if (lastRest) {
        select(lastRest, SelectType::SINGLE, 0);
    } else {
        deselectAll();
    }
}

void Score::removeChordRest(ChordRest* cr, bool dropEmptySegment)
{
    // Read before the removal, because the segment is needed afterwards to see whether it has
    // become empty.
    Segment* seg = cr->segment();
    for (ScoreElement* se : cr->linkList()) {
        Element* e = static_cast<Element*>(se);
        // Each linked copy is removed through the score it belongs to.
        e->score()->undo(new RemoveElement(e));
    }
    if (dropEmptySegment && seg && seg->empty()) {
        undo(new RemoveElement(seg));
    }
    // a beam the chord-rest was the last of stays with it for an undo
}

// Rests covering len from tick in track, split at bar lines, by the beats
// of the time signature and by the room left in the tuplet. An empty
// voice other than the first is not filled in a measure that it would
// enter at its start.
Rest* Score::setRest(const Fraction& tick, int track, const Fraction& len, bool useDots, Tuplet* tuplet,
                     bool useFullMeasureRest)
{
    // Each pass handles one measure: f is the part of the remaining length l that fits from t on,
    // and l shrinks by it until nothing is left or the measures run out.
    Fraction t = tick;
    Fraction l = len;
    Measure* measure = tick2measure(t);
    const Staff* st = staff(track / VOICES);
    // Keeps the first rest written, which is the return value; it stays null if no rest was made.
    Rest* r = nullptr;

    while (measure && !l.isZero()) {
        const Fraction stretch = st ? st->timeStretch(t) : Fraction(1, 1);
        Fraction f;
        if (tuplet) {
            // The room in the tuplet is its full written length less the elements before t. For a
            // 3:2 triplet of eighths that is 3/8, and after one eighth 1/4 is left.
            f = tuplet->baseLen().fraction() * tuplet->ratio().numerator();
            for (const DurationElement* de : tuplet->elements()) {
                if (de->tick() >= t) {
                    break;
                }
                f -= de->ticks();
            }
            if (f < l) {
                // Length beyond the end of the tuplet is dropped, so a tuplet is finished in a
                // single pass.
                l = f;
            }
        } else {
            // The room up to the bar line is in score time, and multiplying by the stretch turns
            // it into written length for this staff. Unstretched in 4/4, a length of 1 from 1/4
            // gives 3/4 here and 1/4 in the next measure.
            f = (t > measure->tick()) ? measure->endTick() - t : measure->ticks();
            f = (f * stretch).reduced();
        }
        if (f > l) {
            f = l;
        }

        const bool atStart = t == measure->tick();
        if ((track % VOICES) && !measure->hasVoice(track) && atStart) {
            // the empty voice stays empty
        } else if (measure->timesig() == measure->ticks() && atStart && st && measure->stretchedLen(st) == f
                   && !tuplet && useFullMeasureRest) {
            Rest* rest = addRest(t, track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
            if (!r) {
                r = rest;
            }
            t += rest->actualTicks();
        } else {
            std::vector<TDuration> dList;
            // In a tuplet or on a stretched staff the beats of the time signature do not match the
            // written durations, so the length is split plainly and the list reversed, which puts
            // its last value first.
            if (tuplet || stretch != Fraction(1, 1)) {
                dList = toDurationList(f, useDots, 4);
                std::reverse(dList.begin(), dList.end());
            } else {
                dList = toRhythmicDurationList(f, true, t - measure->tick(), sigmap()->timesig(t.ticks()).nominal(),
                                               measure, useDots ? 1 : 0);
            }
            if (dList.empty()) {
                return nullptr;
            }
            for (const TDuration& d : dList) {
                Rest* rest = addRest(t, track, d, tuplet);
                if (!r) {
                    r = rest;
                }
                t += rest->actualTicks();
            }
        }
        // Counted off even when the empty voice was skipped, so the walk reaches the following
        // measures with the right remainder.
        l -= f;
        measure = measure->nextMeasure();
        if (measure) {
            // From the second measure on, rests begin at the bar's first tick.
            t = measure->tick();
        }
    }
    return r;
}

}  // namespace Cv
