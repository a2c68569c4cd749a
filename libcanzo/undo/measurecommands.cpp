#include "undo/measurecommands.h"

#include <algorithm>
#include <set>

#include "notes/beam.h"
#include "notes/chord.h"
#include "notes/chordrestwalk.h"
#include "signatures/clef.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "core/utils.h"

namespace Cv {

InsertRemoveMeasures::~InsertRemoveMeasures()
{
    if (!_runOut) {
        return;
    }
    for (MeasureBase* mb = _runStart; mb;) {
        MeasureBase* next = mb == _runEnd ? nullptr : mb->next();
        // a measure's multi-measure rest is its own, as in the score
        if (mb->isMeasure()) {
            delete static_cast<Measure*>(mb)->mmRest();
        }
        delete mb;
        mb = next;
    }
}

std::vector<Clef*> InsertRemoveMeasures::getCourtesyClefs(Measure* m)
{
    std::vector<Clef*> clefs;
    MeasureBase* pmb = m->prev();
    if (!pmb || !pmb->isMeasure()) {
        return clefs;
    }
    Measure* pm = static_cast<Measure*>(pmb);
    Segment* s = pm->findSegmentR(SegmentType::HeaderClef | SegmentType::Clef, pm->ticks());
    if (!s) {
        return clefs;
    }
    for (int staffIdx = 0; staffIdx < m->score()->nstaves(); ++staffIdx) {
        Element* e = s->element(staffIdx * VOICES);
        if (e && e->type() == ElementType::CLEF) {
            clefs.push_back(static_cast<Clef*>(e));
        }
    }
    return clefs;
}

void InsertRemoveMeasures::insertMeasures()
{
    Score* score = _runStart->score();
    std::vector<Clef*> clefs;
    std::vector<Clef*> courtesyClefs;
    std::vector<KeySig*> keys;
    const bool measures = _runStart->isMeasure();

    if (measures) {
        score->setPlaylistDirty();
        Segment* end = static_cast<Measure*>(_runEnd)->last();
        for (Segment* s = static_cast<Measure*>(_runStart)->first(); s && s != end; s = s->next1()) {
            if (!s->enabled() || !s->isType(SegmentType::HeaderClef | SegmentType::KeySig | SegmentType::Clef)) {
                continue;
            }
            for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
                Element* e = s->element(staffIdx * VOICES);
                if (!e || e->generated()) {
                    continue;
                }
                if (e->type() == ElementType::CLEF) {
                    clefs.push_back(static_cast<Clef*>(e));
                } else if (e->type() == ElementType::KEY_SIG) {
                    keys.push_back(static_cast<KeySig*>(e));
                }
            }
        }
        courtesyClefs = getCourtesyClefs(static_cast<Measure*>(_runStart));
    }

    // as on removal, a score without measures has no time to move
    const bool hadMeasures = score->firstMeasure() != nullptr;
    score->measures()->insert(_runStart, _runEnd);
    _runOut = false;

    if (measures) {
        // the staves' clefs and keys move with the time; their time
        // signatures are then rebuilt from the measures
        if (hadMeasures) {
            // a clef at the end of the measure before stays there: its entry
            // at the run's start does not move on with the time
            for (Clef* c : courtesyClefs) {
                c->staff()->removeClef(c);
            }
            score->insertTime(_runStart->tick(), _runEnd->endTick() - _runStart->tick());
        }
        score->fixTicks();
        // a clef of the measure after the run's own start may have shared
        // that entry: it takes one at its new tick
        Measure* next = courtesyClefs.empty() ? nullptr : _runEnd->nextMeasure();
        for (Segment* s = next ? next->first() : nullptr; s && s->rtick().isZero(); s = s->next()) {
            if (!s->isType(SegmentType::HeaderClef | SegmentType::Clef)) {
                continue;
            }
            for (Clef* c : courtesyClefs) {
                Element* e = s->element(c->staffIdx() * VOICES);
                if (e && e->type() == ElementType::CLEF) {
                    e->staff()->setClef(e);
                }
            }
        }
        Segment* end = static_cast<Measure*>(_runEnd)->last();
        std::vector<Part*> chordSymbolParts;
        for (Segment* s = static_cast<Measure*>(_runStart)->first(); s; s = s->next1()) {
            for (Element* e : s->annotations()) {
                if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                    e->part()->setInstrument(*static_cast<InstrumentChange*>(e)->instrument(), s->tick());
                } else if (annotationHarmony(e) && e->part()
                           && std::find(chordSymbolParts.begin(), chordSymbolParts.end(), e->part())
                           == chordSymbolParts.end()) {
                    chordSymbolParts.push_back(e->part());
                }
            }
            if (s == end) {
                break;
            }
        }
        // the chord symbols come back without being added one by one: their
        // playback channel, dropped when the last one left, comes back too
        for (Part* p : chordSymbolParts) {
            p->updateHarmonyChannels(true, false);
        }
        for (Clef* c : courtesyClefs) {
            c->staff()->setClef(c);
        }
        for (Clef* c : clefs) {
            c->staff()->setClef(c);
        }
        for (KeySig* k : keys) {
            k->staff()->setKey(k->segment()->tick(), k->keySigEvent());
        }
    }

    score->masterScore()->setLayoutAll();

    // ties the removal led over the gap end where they ended before
    for (const auto& [tie, note] : _tiesIntoRun) {
        if (Note* old = tie->endNote(); old && old != note && old->tieBack() == tie) {
            old->setTieBack(nullptr);
        }
        tie->setEndNote(note);
        note->setTieBack(tie);
    }
    _tiesIntoRun.clear();

    Measure* pm = measures ? _runStart->prevMeasure() : nullptr;
    if (!pm) {
        return;
    }
    // ties out of the measure before that have no end now end in the run
    for (Segment* s = pm->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            for (Note* n : static_cast<Chord*>(e)->notes()) {
                Tie* tie = n->tieFor();
                if (!tie || tie->endNote()) {
                    continue;
                }
                if (Note* nn = searchTieNote(n)) {
                    tie->setEndElement(nn);
                    nn->setTieBack(tie);
                }
            }
        }
    }
}

// The chord-rests of a run going out of the score leave the beams that go
// on outside it: a beam in the score holds no chord-rest out of it (its
// order by tick would break), and the run, freed with its command, frees
// no beam still in use. Back in the score they are beamed by the layout.
static void leaveBeamsOutOfRun(MeasureBase* runStart, MeasureBase* runEnd)
{
    const Fraction start = runStart->tick();
    const Fraction end = runEnd->endTick();
    auto inRun = [&](const ChordRest* cr) { return cr->tick() >= start && cr->tick() < end; };
    for (MeasureBase* mb = runStart; mb; mb = mb->next()) {
        if (mb->isMeasure()) {
            Measure* m = static_cast<Measure*>(mb);
            const int tracks = m->score()->ntracks();
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int track = 0; track < tracks; ++track) {
                    Element* e = s->element(track);
                    if (!e || !e->isChordRest()) {
                        continue;
                    }
                    ChordRest* cr = static_cast<ChordRest*>(e);
                    Beam* b = cr->beamPointer();
                    if (b && b->contains(cr)
                        && std::any_of(b->elements().begin(), b->elements().end(),
                                       [&](const ChordRest* o) { return !inRun(o); })) {
                        b->remove(cr);
                    }
                }
            }
        }
        if (mb == runEnd) {
            break;
        }
    }
}

void InsertRemoveMeasures::removeMeasures()
{
    Score* score = _runStart->score();
    const Fraction start = _runStart->tick();
    const Fraction end = _runEnd->endTick();

    std::vector<System*> systems;
    for (MeasureBase* mb = _runEnd; mb; mb = mb->prev()) {
        if (System* system = mb->system()) {
            system->removeMeasure(mb);
            if (std::find(systems.begin(), systems.end(), system) == systems.end()) {
                systems.push_back(system);
            }
        }
        if (mb == _runStart) {
            break;
        }
    }

    // ties from before the run into it: their notes keep their tie back,
    // which insertion joins again
    _tiesIntoRun = score->tiesInto(_runStart, _runEnd);
    for (const auto& [tie, n] : _tiesIntoRun) {
        if (tie->endNote() == n) {
            tie->setEndElement(nullptr);
        }
    }
    leaveBeamsOutOfRun(_runStart, _runEnd);
    score->measures()->remove(_runStart, _runEnd);
    _runOut = true;

    if (_runStart->isMeasure()) {
        score->setPlaylistDirty();
        if (_runEnd->isMeasure()) {
            Measure* lm = static_cast<Measure*>(_runEnd);
            if (Segment* s = lm->findSegmentR(SegmentType::Clef, lm->ticks())) {
                for (int track = 0; track < score->ntracks(); track += VOICES) {
                    Element* e = s->element(track);
                    if (e && e->type() == ElementType::CLEF && e->staff()) {
                        e->staff()->removeClef(e);
                    }
                }
            }
        }
        const std::vector<Clef*> courtesyClefs = getCourtesyClefs(static_cast<Measure*>(_runStart));
        if (score->firstMeasure()) {
            score->insertTime(start, start - end);
        }
        // as on insertion: time signatures are rebuilt after the clefs and keys moved
        score->fixTicks();
        for (Clef* c : courtesyClefs) {
            c->staff()->setClef(c);
        }
        const std::set<Spanner*> unmanaged = score->unmanagedSpanners();
        for (Spanner* sp : unmanaged) {
            if ((sp->tick() >= start && sp->tick() < end) || (sp->tick2() >= start && sp->tick2() < end)) {
                sp->removeUnmanaged();
            }
        }
        score->connectTies(true);
    } else {
        score->fixTicks();
    }

    for (System* system : systems) {
        if (!system->measures().empty()) {
            continue;
        }
        if (Page* page = system->page()) {
            page->systems().removeOne(system);
        }
        score->systems().removeOne(system);
        score->masterScore()->postponedDeletes().append(system);
    }
    score->masterScore()->setLayoutAll();
}

void InsertTimeUnmanagedSpanner::flip(EditData*)
{
    for (Score* s : _score->masterScore()->scoreList()) {
        const std::set<Spanner*> unmanaged = s->unmanagedSpanners();
        for (Spanner* sp : unmanaged) {
            sp->insertTimeUnmanaged(_tick, _len);
        }
    }
    _len = -_len;
}

// The exchange keeps each multi-measure rest in one place: on its measure or
// in the one command holding it, which frees it.
ChangeMMRest::~ChangeMMRest()
{
    delete _mmRest;
}

const Element* ChangeMMRest::ownedElement() const
{
    return _mmRest;
}

void ChangeMMRest::flip(EditData*)
{
    Measure* old = _measure->mmRest();
    _measure->setMMRest(_mmRest);
    _mmRest = old;
}

void ChangeMStaffProperties::flip(EditData*)
{
    const bool visible = _measure->visible(_staffIdx);
    const bool stemless = _measure->stemless(_staffIdx);
    _measure->setStaffVisible(_staffIdx, _visible);
    _measure->setStaffStemless(_staffIdx, _stemless);
    _visible = visible;
    _stemless = stemless;
}

}  // namespace Cv
