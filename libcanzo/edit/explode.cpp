// Spreading chords and voices over staves and merging them back.

#include "score.h"

#include <algorithm>

#include <QByteArray>

#include "chord.h"
#include "edit/edithelpers.h"
#include "measure.h"
#include "note.h"
#include "rest.h"
#include "segment.h"
#include "staff.h"
#include "undo/notecommands.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// The start and end segments and measures of a range selection.
struct RangeBounds {
    Segment* startSegment = nullptr;
    Segment* endSegment = nullptr;
    Measure* startMeasure = nullptr;
    Measure* endMeasure = nullptr;
};

// False without a range or its start.
bool rangeBoundsOf(Score* score, RangeBounds* r)
{
    const Selection& sel = score->selection();
    if (!sel.isRange() || !sel.startSegment()) {
        return false;
    }
    r->startSegment = sel.startSegment();
    r->endSegment = sel.endSegment();
    r->startMeasure = r->startSegment->measure();
    r->endMeasure = r->endSegment ? r->endSegment->measure() : score->lastMeasure();
    return true;
}

// Voices 2 to 4 merged into the chord of voice 1 at s, where they are of
// its length; ties from the chord tied into it reach the added notes.
void implodeVoicesAt(Score* score, Segment* s, int dstTrack)
{
    Element* dst = s->element(dstTrack);
    if (dst && dst->type() == ElementType::REST) {
        for (int t = dstTrack + 1; t < dstTrack + VOICES; ++t) {
            Element* e = s->element(t);
            if (e && e->type() == ElementType::REST) {
                score->undoRemoveElement(e);
            }
        }
        return;
    }
    if (!dst || dst->type() != ElementType::CHORD) {
        return;
    }
    Chord* chord = static_cast<Chord*>(dst);
    Chord* tied = nullptr;
    for (Note* n : chord->notes()) {
        if (n->tieBack()) {
            tied = n->tieBack()->startNote()->chord();
            break;
        }
    }
    for (int t = dstTrack + 1; t < dstTrack + VOICES; ++t) {
        Element* e = s->element(t);
        if (!e) {
            continue;
        }
        if (e->type() == ElementType::CHORD) {
            Chord* src = static_cast<Chord*>(e);
            if (src->ticks() != chord->ticks()) {
                continue;
            }
            for (Note* sn : src->notes()) {
                if (chord->findNote(sn->pitch())) {
                    continue;
                }
                NoteVal nval;
                nval.pitch = sn->pitch();
                nval.tpc1 = sn->tpc1();
                Note* nn = score->addNote(chord, nval);
                if (!tied) {
                    continue;
                }
                for (Note* tn : tied->notes()) {
                    if (tn->pitch() == nn->pitch() && tn->tpc() == nn->tpc() && !tn->tieFor()) {
                        addTieUndoable(score, tn, nn);
                    }
                }
            }
        }
        score->undoRemoveElement(e);
    }
}

}  // namespace

void Score::cmdExplode()
{
    RangeBounds r;
    if (!rangeBoundsOf(this, &r)) {
        return;
    }
    const int srcStaff = selection().staffStart();
    int lastStaff = selection().staffEnd();
    const int srcTrack = srcStaff * VOICES;
    Segment* startSegment = r.startSegment;
    Segment* endSegment = r.endSegment;
    Measure* startMeasure = r.startMeasure;
    Measure* endMeasure = r.endMeasure;
    const Fraction lTick = endMeasure->endTick();
    bool voices = false;
    for (Measure* m = startMeasure; m && m->tick() < lTick; m = m->nextMeasure()) {
        if (m->hasVoices(srcStaff)) {
            voices = true;
            break;
        }
    }

    if (!voices) {
        // chords to staves: whole measures of the source staff
        deselectAll();
        select(startMeasure, SelectType::RANGE, srcStaff);
        select(endMeasure, SelectType::RANGE, srcStaff);
        startSegment = selection().startSegment();
        endSegment = selection().endSegment();
        if (srcStaff == lastStaff - 1) {
            int n = 0;
            for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
                Element* e = s->element(srcTrack);
                if (e && e->type() == ElementType::CHORD) {
                    n = std::max(n, int(static_cast<Chord*>(e)->notes().size()));
                }
            }
            lastStaff = std::min(nstaves(), srcStaff + n);
        }
        const QByteArray data = selection().mimeData();
        Segment* firstSegment = startMeasure->first(SegmentType::ChordRest);
        for (int i = srcStaff + 1; i < lastStaff; ++i) {
            Element* e = firstSegment ? firstSegment->element(i * VOICES) : nullptr;
            if (!e || !e->isChordRest()) {
                continue;
            }
            XmlReader xml(data);
            xml.setPasteMode(true);
            pasteStaff(xml, static_cast<ChordRest*>(e)->segment(), i);
        }
        // the top note on the source staff, the next lower on the next staff...
        for (int i = 0; srcStaff + i < lastStaff; ++i) {
            const int track = (srcStaff + i) * VOICES;
            for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                const std::vector<Note*> notes = static_cast<Chord*>(e)->notes();
                const int n = int(notes.size());
                const int perNote = std::max((lastStaff - srcStaff) / n, 1);
                const int keep = std::max(n - 1 - i / perNote, 0);
                for (int j = 0; j < n; ++j) {
                    if (j != keep) {
                        undoRemoveElement(notes[size_t(j)]);
                    }
                }
            }
        }
    } else {
        // voices to staves
        if (srcStaff == lastStaff - 1) {
            lastStaff = std::min(nstaves(), srcStaff + VOICES);
        }
        int sTracks[VOICES] = { -1, -1, -1, -1 };
        int dTracks[VOICES] = { -1, -1, -1, -1 };
        int full = 0;
        for (Segment* seg = startSegment; seg && seg->tick() < lTick && full < VOICES; seg = seg->next1()) {
            Measure* sm = seg->measure();
            for (int t = srcTrack; t < srcTrack + VOICES && full < VOICES; ++t) {
                if (std::find(sTracks, sTracks + full, t) != sTracks + full || !sm->hasVoice(t) || sm->isOnlyRests(t)) {
                    continue;
                }
                sTracks[full] = t;
                for (int d = srcTrack + full * VOICES; d < lastStaff * VOICES; ++d) {
                    bool empty = true;
                    for (Measure* m = sm; m && m->tick() < lTick && d != t; m = m->nextMeasure()) {
                        if (m->hasVoice(d) && !m->isOnlyRests(d)) {
                            empty = false;
                            break;
                        }
                    }
                    if (d == t || empty) {
                        dTracks[full] = d;
                        break;
                    }
                }
                ++full;
            }
        }
        for (int k = 0; k < VOICES && srcStaff + k < lastStaff; ++k) {
            if (sTracks[k] != -1 && dTracks[k] != -1 && sTracks[k] != dTracks[k]) {
                undo(new CloneVoice(startSegment, lTick, startSegment, sTracks[k], dTracks[k], -1, false));
            }
        }
    }
    deselectAll();
    select(startMeasure, SelectType::RANGE, srcStaff);
    select(endMeasure, SelectType::RANGE, lastStaff - 1);
}

void Score::cmdImplode()
{
    RangeBounds r;
    if (!rangeBoundsOf(this, &r)) {
        return;
    }
    const int dstStaff = selection().staffStart();
    const int endStaff = selection().staffEnd();
    const int dstTrack = dstStaff * VOICES;
    Segment* startSegment = r.startSegment;
    Segment* endSegment = r.endSegment;
    Measure* startMeasure = r.startMeasure;
    Measure* endMeasure = r.endMeasure;
    const Fraction startTick = startSegment->tick();
    const Fraction endTick = endSegment ? endSegment->tick() : lastMeasure()->endTick();

    if (endStaff - dstStaff == 1) {
        for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
            if (s->segmentType() == SegmentType::ChordRest) {
                implodeVoicesAt(this, s, dstTrack);
            }
        }
        checkSpanner(startTick, endTick);
    } else {
        int tracks[VOICES] = { -1, -1, -1, -1 };
        int found = 0;
        for (int t = dstTrack; t < endStaff * VOICES && found < VOICES; ++t) {
            for (Measure* m = startMeasure; m; m = m->nextMeasure()) {
                if (m->hasVoice(t) && !m->isOnlyRests(t)) {
                    tracks[found++] = t;
                    break;
                }
                if (m == endMeasure) {
                    break;
                }
            }
        }
        for (int v = 0; v < VOICES; ++v) {
            if (tracks[v] != -1 && tracks[v] != dstTrack + v) {
                undo(new CloneVoice(startSegment, endTick, startSegment, tracks[v], dstTrack + v, dstTrack + v,
                                    false));
            }
        }
    }
    deselectAll();
    select(startMeasure, SelectType::RANGE, dstStaff);
    select(endMeasure, SelectType::RANGE, dstStaff);
}

}  // namespace Cv
