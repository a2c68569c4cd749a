// Writing notes and rests of a length into a voice and making room for them.

#include "score.h"
#include "chord.h"
#include "durationlist.h"
#include "measure.h"
#include "note.h"
#include "rest.h"
#include "segment.h"
#include "undo/undo.h"

namespace Cv {

void Score::fillWithRests(Fraction tick, const Fraction& len, int track)
{
    if (len <= Fraction(0, 1)) {
        return;
    }
    for (const TDuration& d : toDurationList(len, true)) {
        addRest(tick, track, d, nullptr);
        tick += d.fraction();
    }
}

void Score::expandVoice(Segment* s, int track)
{
    if (s->element(track)) {
        return;
    }
    Measure* m = s->measure();
    ChordRest* prev = nullptr;
    ChordRest* next = nullptr;
    for (Segment* ss = m->first(SegmentType::ChordRest); ss; ss = ss->next(SegmentType::ChordRest)) {
        Element* e = ss->element(track);
        if (!e) {
            continue;
        }
        if (ss->tick() < s->tick()) {
            prev = static_cast<ChordRest*>(e);
        } else if (!next) {
            next = static_cast<ChordRest*>(e);
        }
    }
    const Fraction start = prev ? prev->tick() + prev->actualTicks() : m->tick();
    if (start > s->tick()) {
        return;
    }
    const Fraction end = next ? next->tick() : m->endTick();
    fillWithRests(start, s->tick() - start, track);
    fillWithRests(s->tick(), end - s->tick(), track);
}

void Score::makeGapVoice(Segment* seg, int track, const Fraction& len, const Fraction& tick)
{
    const Fraction end = tick + len;
    for (Segment* s = seg; s && s->tick() < end;) {
        Segment* ns = s->next(SegmentType::ChordRest);
        Element* e = s->element(track);
        if (e && s->tick() >= tick) {
            ChordRest* cr = static_cast<ChordRest*>(e);
            const Fraction crEnd = cr->tick() + cr->actualTicks();
            undoRemoveElement(cr);
            fillWithRests(end, crEnd - end, track);
        }
        s = ns;
    }
}

// Replaces what stands in track from the segment on for len by one chord
// of a single note, or by a rest when the pitch is -1.
Segment* Score::setNoteRest(Segment* segment, int track, NoteVal nval, Fraction len, Direction stemDirection,
                            bool, bool)
{
    Measure* m = segment->measure();
    const Fraction tick = segment->tick();
    makeGapVoice(segment, track, len, tick);
    const TDuration d(len);
    ChordRest* cr = nullptr;
    if (nval.pitch == -1) {
        cr = new Rest(this, d);
    } else {
        Chord* c = new Chord(this);
        c->setDurationType(d);
        c->setStemDirection(stemDirection);
        Note* n = new Note(this);
        n->setTrack(track);
        n->setNval(nval, tick);
        c->add(n);
        cr = c;
    }
    cr->setTicks(len);
    cr->setTrack(track);
    undoAddCR(cr, m, tick);
    return tick2segment(tick + len, true, SegmentType::ChordRest);
}

}  // namespace Cv
