// Rests and chords in the model: rests filling time, single rests, chords
// and notes added through undo.

#include "score.h"
#include "chord.h"
#include "durationlist.h"
#include "measure.h"
#include "note.h"
#include "rest.h"
#include "segment.h"
#include "staff.h"
#include "timesigmap.h"
#include "tuplet.h"
#include "undo/undo.h"

namespace Cv {

Rest* Score::addRest(const Fraction& tick, int track, const TDuration& d, Tuplet* tuplet)
{
    Measure* m = tick2measure(tick);
    Rest* rest = new Rest(this, d);
    rest->setTicks(d.isMeasure() ? m->stretchedLen(staff(track / VOICES)) : d.fraction());
    rest->setTrack(track);
    if (tuplet) {
        rest->setTuplet(tuplet);
        tuplet->add(rest);
    }
    undoAddCR(rest, m, tick);
    return rest;
}

Rest* Score::addRest(Segment* s, int track, const TDuration& d, Tuplet* tuplet)
{
    return addRest(s->tick(), track, d, tuplet);
}

Note* Score::addNote(Chord* chord, const NoteVal& nval)
{
    Note* note = new Note(this);
    note->setParent(chord);
    note->setTrack(chord->track());
    note->setNval(nval, chord->tick());
    undoAddElement(note);
    return note;
}

// Rests covering len from tick in track, split at bar lines, by the beats
// of the time signature and by the room left in the tuplet. An empty
// voice other than the first is not filled in a measure that it would
// enter at its start.
Rest* Score::setRest(const Fraction& tick, int track, const Fraction& len, bool useDots, Tuplet* tuplet,
                     bool useFullMeasureRest)
{
    Fraction t = tick;
    Fraction l = len;
    Measure* measure = tick2measure(t);
    const Staff* st = staff(track / VOICES);
    Rest* r = nullptr;

    while (measure && !l.isZero()) {
        const Fraction stretch = st ? st->timeStretch(t) : Fraction(1, 1);
        Fraction f;
        if (tuplet) {
            f = tuplet->baseLen().fraction() * tuplet->ratio().numerator();
            for (const DurationElement* de : tuplet->elements()) {
                if (de->tick() >= t) {
                    break;
                }
                f -= de->ticks();
            }
            if (f < l) {
                l = f;
            }
        } else {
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
        l -= f;
        measure = measure->nextMeasure();
        if (measure) {
            t = measure->tick();
        }
    }
    return r;
}

}  // namespace Cv
