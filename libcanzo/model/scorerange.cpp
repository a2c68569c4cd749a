// Score ranges: reading the music of measures with its spanners and
// annotations, and writing it back at another tick.

#include "scorerange.h"

#include "notes/chord.h"
#include "excerpt.h"
#include "notes/rest.h"
#include "measure.h"
#include "score.h"
#include "segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "staff.h"
#include "tracklist.h"

namespace Cv {

namespace {

// The grace index of the chord e when it is a grace chord, else -1.
int rangeGraceIndex(const Element* e)
{
    if (!e || e->type() != ElementType::CHORD) {
        return -1;
    }
    const Chord* c = static_cast<const Chord*>(e);
    // The index identifies the grace chord within its main chord, so the same one can be found
    // again after the music has been written elsewhere.
    return c->isGrace() ? c->graceIndex() : -1;
}

// The grace chord with index idx of the chord at tick on track, or null.
Chord* rangeGraceChord(Score* score, const Fraction& tick, int track, int idx)
{
    ChordRest* cr = score->findCR(tick, track);
    if (!cr || cr->type() != ElementType::CHORD) {
        return nullptr;
    }
    for (Chord* gc : static_cast<Chord*>(cr)->graceNotes()) {
        if (gc->graceIndex() == idx) {
            return gc;
        }
    }
    return nullptr;
}

}  // namespace

ScoreRange::~ScoreRange()
{
    for (TrackList* dl : _tracks) {
        delete dl;
    }
    // After a successful write these objects belong to the score or are already deleted. Before
    // that, or after a write that stopped at a track, they are still owned here.
    if (!_written) {
        for (Spanner* s : _spanner) {
            delete s;
        }
        for (const Annotation& a : _annotations) {
            delete a.element;
        }
    }
}

void ScoreRange::read(Segment* first, Segment* last, bool readSpanner)
{
    _first = first;
    _last = last;
    Score* score = first->score();
    const Fraction stick = first->tick();
    const Fraction etick = last ? last->tick() : score->endTick();
    // Copies from an earlier read are still owned by the range and are freed before new ones are
    // made.
    for (Spanner* s : _spanner) {
        delete s;
    }
    _spanner.clear();
    _graceEnds.clear();
    if (readSpanner) {
        for (const auto& i : score->spannerMap().map()) {
            Spanner* s = i.second;
            // The start decides: a spanner that begins inside and ends beyond the range is taken
            // with its full length, one that begins before the range is not. The end tick itself
            // is excluded.
            if (s->tick() < stick || s->tick() >= etick || s->track() < 0 || s->track() >= score->ntracks()) {
                continue;
            }
            Spanner* ns = static_cast<Spanner*>(s->clone());
            GraceEnds g;
            if (s->type() == ElementType::SLUR) {
                g.start = rangeGraceIndex(s->startElement());
                g.end = rangeGraceIndex(s->endElement());
            }
            ns->setParent(nullptr);
            // The copy must not keep pointing at elements of the source passage; write looks up
            // grace-note ends again from the stored indices.
            ns->setStartElement(nullptr);
            ns->setEndElement(nullptr);
            // Held relative to the start of the range: with a start at 3/1, a spanner at 13/4 is
            // kept at 1/4, and writing at 5/1 puts it at 21/4.
            ns->setTick(ns->tick() - stick);
            _spanner.push_back(ns);
            // Pushed for each spanner, slur or not, because write pairs the two lists by index.
            _graceEnds.push_back(g);
        }
    }
    for (int staffIdx : score->uniqueStaves()) {
        for (int voice = 0; voice < VOICES; ++voice) {
            TrackList* dl = new TrackList(this);
            dl->setTrack(staffIdx * VOICES + voice);
            dl->read(first, last);
            _tracks.push_back(dl);
        }
    }
}

bool ScoreRange::write(Score* score, const Fraction& tick)
{
    for (TrackList* dl : _tracks) {
        const int track = dl->track();
        if (!dl->write(score, tick)) {
            return false;
        }
        // Linked staves are filled once, after the last voice of the staff; this relies on read
        // storing the voices of a staff one after another.
        if ((track % VOICES) != VOICES - 1) {
            continue;
        }
        Staff* staff = score->staff(track / VOICES);
        if (!staff) {
            continue;
        }
        for (Staff* linked : staff->staffList()) {
            if (linked != staff) {
                Excerpt::cloneStaff2(staff, linked, tick, tick + dl->ticks());
            }
        }
    }
    // Set only after the tracks are in, and before spanners and annotations are handed over, so
    // that the destructor does not delete what the score then holds.
    _written = true;
    for (size_t i = 0; i < _spanner.size(); ++i) {
        Spanner* s = _spanner[i];
        const GraceEnds& g = _graceEnds[i];
        s->setScore(score);
        // Has to precede the grace lookups, which search the score at the spanner's final ticks.
        // The chords they look for are there because the tracks were written first.
        s->setTick(s->tick() + tick);
        if (g.start >= 0) {
            if (Chord* gc = rangeGraceChord(score, s->tick(), s->track(), g.start)) {
                s->setStartElement(gc);
            }
        }
        if (g.end >= 0) {
            if (Chord* gc = rangeGraceChord(score, s->tick2(), s->effectiveTrack2(), g.end)) {
                s->setEndElement(gc);
            }
        }
        score->undoAddElement(s);
    }
    for (const Annotation& a : _annotations) {
        Measure* m = score->tick2measure(a.tick);
        const Segment* from = static_cast<const Segment*>(a.element->parent());
        Segment* seg = m && from ? m->undoGetSegmentR(from->segmentType(), a.tick - m->tick()) : nullptr;
        if (seg) {
            a.element->setParent(seg);
            a.element->setScore(score);
            score->undoAddElement(a.element);
        } else {
            // With _written already set the destructor will not free this annotation, so one that
            // finds no segment is deleted here.
            delete a.element;
        }
    }
    return true;
}

Fraction ScoreRange::ticks() const
{
    return _tracks.empty() ? Fraction(0, 1) : _tracks.front()->ticks();
}

void ScoreRange::fill(const Fraction& f)
{
    const Fraction oldLen = ticks();
    for (TrackList* dl : _tracks) {
        dl->appendGap(f);
    }
    // Measured from the tracks, then given to spanners that reach the old end. With an old length
    // of 4/4 and 1/4 more, a spanner from 2/4 to 4/4 grows to a length of 3/4, while one ending at
    // 3/4 keeps its length.
    const Fraction diff = ticks() - oldLen;
    for (Spanner* s : _spanner) {
        if (s->tick() < oldLen && s->tick2() >= oldLen) {
            s->setTicks(s->ticks() + diff);
        }
    }
}

bool ScoreRange::truncate(const Fraction& f)
{
    // Each track is checked before the first one is cut, so a false result leaves them all
    // unchanged. A track must end in a rest at least f long: a final rest of 1/4 refuses a cut of
    // 1/2. Empty tracks do not object.
    for (const TrackList* dl : _tracks) {
        if (dl->elements().empty()) {
            continue;
        }
        const Element* e = dl->elements().back();
        if (e->type() != ElementType::REST || static_cast<const Rest*>(e)->ticks() < f) {
            return false;
        }
    }
    for (TrackList* dl : _tracks) {
        dl->truncate(f);
    }
    return true;
}

}  // namespace Cv
