// Reading a track of a range of measures into detached clones and writing
// them back into measures of other lengths.

#include "tracklist.h"

#include "marks/barline.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "measure.h"
#include "notes/note.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "score.h"
#include "scorerange.h"
#include "segment.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "core/utils.h"

namespace Cv {

namespace {

// Deletes a tuplet of a track list with all its members.
void deleteTrackListTuplet(Tuplet* t)
{
    // The members are copied because clear() empties the tuplet's own list. Each one then loses
    // its link to the tuplet before it is deleted, and nested tuplets go the same way by
    // recursion, so the whole tree is freed from the inside out.
    const std::vector<DurationElement*> members = t->elements();
    t->clear();
    for (DurationElement* e : members) {
        e->setTuplet(nullptr);
        if (e->type() == ElementType::TUPLET) {
            deleteTrackListTuplet(static_cast<Tuplet*>(e));
        } else {
            delete e;
        }
    }
    delete t;
}

// Accepts null, so callers can pass the missing back element of an empty list or an empty track of
// a segment without a check of their own.
bool isTrackListChord(const Element* e)
{
    return e && e->type() == ElementType::CHORD;
}

// Every note of c continues a tie generated at a bar line.
bool continuesGeneratedTies(const Chord* c)
{
    // Without this test a chord without notes would pass the loop below and be taken for a
    // continuation.
    if (c->notes().empty()) {
        return false;
    }
    for (const Note* n : c->notes()) {
        // One note that is newly struck, or held by a tie that is not marked generated, is enough
        // to keep the chord separate. Joining it would lose that note's attack or the written tie.
        if (!n->tieBack() || !n->tieBack()->generated()) {
            return false;
        }
    }
    return true;
}

// Lengthens dst by the chord src that continues it; note i of dst takes a
// copy of the forward tie of note i of src.
void joinTrackListChords(Chord* dst, const Chord* src)
{
    // The lengths add up, for example 1/4 and 1/8 give 3/8. The duration type is left as it was,
    // since write chooses new note values from the ticks.
    dst->setTicks(dst->ticks() + src->ticks());
    // Notes are paired by index, and the smaller count limits the loop when the two chords differ
    // in size.
    const size_t n = std::min(dst->notes().size(), src->notes().size());
    for (size_t i = 0; i < n; ++i) {
        Note* dn = dst->notes()[i];
        const Note* sn = src->notes()[i];
        // The old forward tie led to the chord now being absorbed, so it goes even when src has no
        // tie to replace it. The replacement is a copy, which leaves src free to be deleted
        // afterwards.
        delete dn->tieFor();
        dn->setTieFor(nullptr);
        if (sn->tieFor()) {
            Tie* t = new Tie(*sn->tieFor());
            t->setStartNote(dn);
            dn->setTieFor(t);
        }
    }
}

// Ties every note of chord that has no forward tie to the next piece.
void addGeneratedTies(Chord* chord)
{
    for (Note* n : chord->notes()) {
        // A tie that came with the clone is kept; it is not marked as generated.
        if (n->tieFor()) {
            continue;
        }
        Tie* tie = new Tie(chord->score());
        tie->setStartNote(n);
        tie->setTrack(chord->track());
        // This mark is what continuesGeneratedTies looks for when the music is read again: it lets
        // append join the pieces back into one chord.
        tie->setGenerated(true);
        n->setTieFor(tie);
    }
}

// A clone of the track list's cr for a later piece or another score.
ChordRest* clonePiece(const Element* e, Score* score, int track, bool firstPart)
{
    ChordRest* cr = static_cast<ChordRest*>(e->clone());
    // Later pieces are the continuation of a chord or rest that is already written, so the
    // markings belong to the first piece and would otherwise appear once per piece.
    if (!firstPart) {
        cr->removeMarkings(true);
        if (cr->type() == ElementType::CHORD) {
            Chord* c = static_cast<Chord*>(cr);
            Tremolo* tr = c->tremolo();
            if (tr && tr->twoNotes()) {
                // The tremolo is released from both chords and the chord from the tremolo before
                // the delete, so neither side keeps a pointer to the other.
                tr->setChords(nullptr, nullptr);
                c->setTremolo(nullptr);
                delete tr;
            }
        }
    }
    cr->setScore(score);
    cr->setTrack(track);
    return cr;
}

// The ties of a written chord and its grace notes end on the notes that
// follow; a grace note's tie ends on its chord or the grace chord after it.
void connectWrittenTies(Chord* c)
{
    // Grace notes come first and the chord's own notes last, and all of them are linked by the
    // same loop.
    std::vector<Note*> notes;
    for (const Chord* g : c->graceNotes()) {
        notes.insert(notes.end(), g->notes().begin(), g->notes().end());
    }
    notes.insert(notes.end(), c->notes().begin(), c->notes().end());
    for (Note* n : notes) {
        if (Tie* tie = n->tieFor()) {
            Note* nn = searchTieNote(n);
            // The end note is replaced even when the search finds none, so the tie does not keep
            // an end note from the list it was cloned from. In that case no back link is set.
            tie->setEndNote(nn);
            if (nn) {
                nn->setTieBack(tie);
            }
        }
    }
}

// The clone still has the full length of its source. Ticks and duration type are both set from d
// so that they agree for the piece.
void setPieceValue(ChordRest* cr, const TDuration& d)
{
    cr->setTicks(d.fraction());
    cr->setDurationType(d);
}

}  // namespace

TrackList::~TrackList()
{
    // The list owns its elements. A tuplet needs the recursive helper because its members are held
    // by the tuplet and do not appear in _elements themselves.
    for (Element* e : _elements) {
        if (e->type() == ElementType::TUPLET) {
            deleteTrackListTuplet(static_cast<Tuplet*>(e));
        } else {
            delete e;
        }
    }
}

// Fills the clone of a tuplet with clones of the source's members. A nested tuplet is added to its
// parent first and then filled in the same way, so the copy has the same nesting as the source.
void TrackList::appendTuplet(Tuplet* srcTuplet, Tuplet* dstTuplet)
{
    for (DurationElement* de : srcTuplet->elements()) {
        DurationElement* e = static_cast<DurationElement*>(de->clone());
        dstTuplet->add(e);
        if (de->type() == ElementType::TUPLET) {
            appendTuplet(static_cast<Tuplet*>(de), static_cast<Tuplet*>(e));
        }
    }
}

// Undoes the split made by writeTuplet, which halves the ticks and shifts the base length by 1.
// Two halves of 1/4 with a base of 1/8 become one tuplet of 1/2 with a base of 1/4. The length is
// doubled rather than summed, so both halves must be equally long. src is left unchanged.
void TrackList::combineTuplet(Tuplet* dst, Tuplet* src)
{
    dst->setTicks(dst->ticks() * 2);
    TDuration base = dst->baseLen();
    base.shiftType(-1);
    dst->setBaseLen(base);

    const std::vector<DurationElement*>& sl = src->elements();
    auto i = sl.begin();
    if (i != sl.end() && !dst->elements().empty()) {
        DurationElement* last = dst->elements().back();
        // A member that was cut at the bar line comes back as one chord: the last chord of dst
        // grows and the first member of src is skipped in the loop below.
        if (isTrackListChord(last) && isTrackListChord(*i) && continuesGeneratedTies(static_cast<Chord*>(*i))) {
            joinTrackListChords(static_cast<Chord*>(last), static_cast<Chord*>(*i));
            ++i;
        }
    }
    for (; i != sl.end(); ++i) {
        DurationElement* e = static_cast<DurationElement*>((*i)->clone());
        dst->add(e);
        if ((*i)->type() == ElementType::TUPLET) {
            appendTuplet(static_cast<Tuplet*>(*i), static_cast<Tuplet*>(e));
        }
    }
}

// read jumps over the segments inside a tuplet, so their annotations have to be collected here.
// Members without a segment have none to give, and annotations of other tracks on the same segment
// are left to those tracks.
void TrackList::appendTupletAnnotations(const Tuplet* t)
{
    for (const DurationElement* de : t->elements()) {
        if (de->type() == ElementType::TUPLET) {
            appendTupletAnnotations(static_cast<const Tuplet*>(de));
            continue;
        }
        const Segment* s = static_cast<const ChordRest*>(de)->segment();
        if (!s) {
            continue;
        }
        for (Element* a : s->annotations()) {
            if (a->track() == _track) {
                _range->addAnnotation(s->tick(), a->clone());
            }
        }
    }
}

void TrackList::append(Element* e)
{
    const ElementType type = e->type();
    if (type != ElementType::CHORD && type != ElementType::REST && type != ElementType::REPEAT_MEASURE
        && type != ElementType::TUPLET) {
        // Clefs, key signatures, bar lines and the like take no time, so _duration stays as it is.
        // The clone is cut loose from the source segment.
        Element* c = e->clone();
        c->setParent(nullptr);
        _elements.push_back(c);
        return;
    }
    DurationElement* de = static_cast<DurationElement*>(e);
    // Counted before the cases below, because a rest or chord that is merged into its predecessor
    // still adds its length to the list.
    _duration += de->ticks();
    Element* back = _elements.empty() ? nullptr : _elements.back();

    if (type == ElementType::REST && back && back->type() == ElementType::REST) {
        const Segment* s = static_cast<Rest*>(e)->segment();
        // Adjacent rests are merged unless something is anchored at the start of the second one. A
        // spanner end or an annotation there keeps the rest separate, so returning early skips no
        // annotation. A rest without a segment is not merged either.
        if (s && !s->score()->isSpannerStartEnd(s->tick(), e->track()) && s->annotations().empty()) {
            Rest* rest = static_cast<Rest*>(back);
            rest->setTicks(rest->ticks() + de->ticks());
            return;
        }
    }
    if (type == ElementType::TUPLET) {
        Tuplet* src = static_cast<Tuplet*>(e);
        // A generated tuplet is the second half of one that was split at a bar line, so it is
        // folded into the tuplet before it. If the list does not end with a tuplet, it is kept as
        // a tuplet of its own.
        if (src->generated() && back && back->type() == ElementType::TUPLET) {
            combineTuplet(static_cast<Tuplet*>(back), src);
        } else {
            Tuplet* dst = src->clone();
            appendTuplet(src, dst);
            _elements.push_back(dst);
        }
        appendTupletAnnotations(src);
        return;
    }

    const Segment* s = static_cast<ChordRest*>(e)->segment();
    if (s) {
        for (Element* a : s->annotations()) {
            if (a->track() == e->track()) {
                _range->addAnnotation(s->tick(), a->clone());
            }
        }
    }
    Element* c = e->clone();
    // The test uses the source chord e, whose back ties are still in place. The clone lends its
    // forward ties to the join, which copies them, and can then be deleted.
    if (type == ElementType::CHORD && isTrackListChord(back) && continuesGeneratedTies(static_cast<Chord*>(e))) {
        joinTrackListChords(static_cast<Chord*>(back), static_cast<Chord*>(c));
        delete c;
        return;
    }
    c->setSelected(false);
    _elements.push_back(c);
}

// Keeps the list continuous in time where the track has no element. A zero gap adds nothing, and a
// gap after a rest lengthens that rest, so no two rests are added in a row here. The new rest has
// no score yet; clonePiece sets one on the copy that is written.
void TrackList::appendGap(const Fraction& f)
{
    if (f.isZero()) {
        return;
    }
    Element* back = _elements.empty() ? nullptr : _elements.back();
    if (back && back->type() == ElementType::REST) {
        Rest* r = static_cast<Rest*>(back);
        r->setTicks(r->ticks() + f);
    } else {
        Rest* r = new Rest(nullptr);
        r->setTicks(f);
        r->setTrack(_track);
        _elements.push_back(r);
    }
    _duration += f;
}

// Shortens the list by f, but only at the cost of a final rest. With a rest of 1/2 at the end, an
// f of 1/4 leaves 1/4, an f of 1/2 removes the rest, and an f of 3/4 changes nothing and returns
// false. An empty list returns true with nothing taken off.
bool TrackList::truncate(const Fraction& f)
{
    if (_elements.empty()) {
        return true;
    }
    Element* back = _elements.back();
    if (back->type() != ElementType::REST) {
        return false;
    }
    Rest* r = static_cast<Rest*>(back);
    if (r->ticks() < f) {
        return false;
    }
    if (r->ticks() == f) {
        _elements.pop_back();
        delete r;
    } else {
        r->setTicks(r->ticks() - f);
    }
    _duration -= f;
    return true;
}

void TrackList::read(const Segment* fs, const Segment* es)
{
    // tick is the time up to which the list is filled. Any distance between it and the next chord,
    // rest or tuplet is closed with a rest before that element is appended.
    Fraction tick = fs->tick();
    const Fraction endTick = es ? es->tick() : fs->score()->endTick();
    for (const Segment* s = fs; s && s != es; s = s->next1()) {
        if (!s->enabled()) {
            continue;
        }
        Element* e = s->element(_track);
        // Nothing of this track is copied here, but annotations can stand on a segment without a
        // chord or rest, so they are still collected.
        if (!e || e->generated()) {
            for (Element* a : s->annotations()) {
                if (a->track() == _track) {
                    _range->addAnnotation(s->tick(), a->clone());
                }
            }
            continue;
        }
        const ElementType type = e->type();
        if (type == ElementType::CHORD || type == ElementType::REST || type == ElementType::REPEAT_MEASURE) {
            DurationElement* de = static_cast<DurationElement*>(e);
            // Taken before the tuplet case moves s on to a later segment; afterwards s->tick()
            // would no longer be the start of the element.
            const Fraction gap = s->tick() - tick;
            // The outermost tuplet is appended as a whole from its first member. s moves to the
            // segment skipTuplet returns, so that the loop does not append the other members a
            // second time.
            if (de->tuplet()) {
                Tuplet* t = de->topTuplet();
                de = t;
                if (Segment* ls = skipTuplet(t)) {
                    s = ls;
                }
            }
            if (gap.isNotZero()) {
                appendGap(gap);
                tick += gap;
            }
            if (de->type() == ElementType::REPEAT_MEASURE) {
                // kept as a rest of its length; the repeated music is not expanded
                Rest r(*static_cast<Rest*>(de));
                // append stores a clone, so the local rest may go out of scope.
                append(&r);
            } else {
                append(de);
            }
            tick += de->ticks();
        } else if (type == ElementType::BAR_LINE && static_cast<BarLine*>(e)->barLineType() == BarLineType::NORMAL) {
            // Normal bar lines follow from the measures and are dropped. Other types are kept in
            // the list.
            continue;
        } else {
            append(e);
        }
    }
    // Fills the range up to its end when the track stops early; a track without any element gives
    // one rest of the full length.
    appendGap(endTick - tick);

    // ties inside the list
    for (size_t i = 0; i < _elements.size(); ++i) {
        if (!isTrackListChord(_elements[i])) {
            continue;
        }
        Chord* next = nullptr;
        for (size_t k = i + 1; k < _elements.size() && !next; ++k) {
            if (isTrackListChord(_elements[k])) {
                next = static_cast<Chord*>(_elements[k]);
            }
        }
        // Each tie is joined to the nearest later chord at the top level of the list, at the first
        // note of equal pitch. Without such a note the tie keeps its end as it is.
        for (Note* n : static_cast<Chord*>(_elements[i])->notes()) {
            Tie* tie = n->tieFor();
            if (!tie || !next) {
                continue;
            }
            for (Note* nn : next->notes()) {
                if (nn->pitch() == n->pitch()) {
                    tie->setEndNote(nn);
                    nn->setTieBack(tie);
                    break;
                }
            }
        }
    }
}

Tuplet* TrackList::writeTuplet(Tuplet* parent, Tuplet* tuplet, Measure*& measure, Fraction& rest,
                               Segment*& lastSegment) const
{
    // Writes the tuplet at the current position and returns the tuplet that holds the last member,
    // which is a later half when a bar line was crossed. measure, rest and lastSegment are moved
    // on for the caller. Null means that the measures ran out.
    Score* score = measure->score();
    Tuplet* dt = tuplet->clone();
    dt->setScore(score);
    dt->setParent(measure);
    dt->setTrack(_track);
    dt->setTick(measure->tick() + measure->ticks() - rest);
    // The tuplet crosses the bar line, so this part gets half the length and the next shorter base
    // value. With 1/4 left, a tuplet of 1/2 on a base of 1/4 becomes 1/4 on a base of 1/8.
    if (tuplet->ticks() > rest) {
        dt->setTicks(tuplet->ticks() * Fraction(1, 2));
        TDuration base = dt->baseLen();
        base.shiftType(1);
        dt->setBaseLen(base);
    }
    if (parent) {
        parent->add(dt);
    }
    for (DurationElement* e : tuplet->elements()) {
        // duration and rest count real time, while note values are written time; ratio converts
        // between them and includes all enclosing tuplets. In a 3:2 triplet, a member lasting 1/12
        // is written as 1/12 * 3/2 = 1/8.
        Fraction duration = e->globalTicks();
        Fraction ratio(1, 1);
        for (Tuplet* t = dt; t; t = t->tuplet()) {
            ratio *= t->ratio();
        }
        bool firstPart = true;
        while (duration > Fraction(0, 1)) {
            if (rest.isZero()) {
                measure = measure->nextMeasure();
                if (!measure) {
                    qWarning("premature end of measure list in track %d, rest %d/%d", _track, duration.numerator(),
                             duration.denominator());
                    return nullptr;
                }
                rest = measure->ticks();
                // members are left: the second half goes into the new measure
                Tuplet* half = dt->clone();
                // The generated mark is what lets append combine the two halves again.
                half->setGenerated(true);
                half->setParent(measure);
                half->setTick(measure->tick());
                Tuplet* below = half;
                // Enclosing tuplets are cut by the same bar line, so each level gets a second half
                // in the new measure, built from the inside outwards.
                for (Tuplet* t = dt->tuplet(); t; t = t->tuplet()) {
                    Tuplet* up = t->clone();
                    up->setGenerated(true);
                    up->setParent(measure);
                    up->setTick(measure->tick());
                    up->add(below);
                    below = up;
                }
                dt = half;
            }
            if (e->type() == ElementType::TUPLET) {
                Tuplet* last = writeTuplet(dt, static_cast<Tuplet*>(e), measure, rest, lastSegment);
                if (!last) {
                    return nullptr;
                }
                // The nested tuplet may itself have crossed a bar line. Its last part then sits in
                // a new half of the enclosing tuplet, and the following members must go there. The
                // nested call has used up the whole member, hence the break.
                dt = last->tuplet();
                break;
            }
            const Fraction piece = std::min(rest, duration) * ratio;
            for (const TDuration& d : toDurationList(piece, false)) {
                Segment* segment = measure->undoGetSegmentR(SegmentType::ChordRest, measure->ticks() - rest);
                ChordRest* cr = clonePiece(e, score, _track, firstPart);
                setPieceValue(cr, d);
                segment->add(cr);
                lastSegment = segment;
                // The written value is turned back into real time: an eighth in a 3:2 triplet
                // takes 1/8 / (3/2) = 1/12 from the measure.
                rest -= d.fraction() / ratio;
                duration -= d.fraction() / ratio;
                if (cr->type() == ElementType::CHORD && duration > Fraction(0, 1)) {
                    addGeneratedTies(static_cast<Chord*>(cr));
                }
                dt->add(cr);
                firstPart = false;
            }
            firstPart = false;
        }
    }
    return dt;
}

bool TrackList::write(Score* score, const Fraction& tick) const
{
    // A voice other than the first of its staff that holds nothing but one rest is left empty,
    // which counts as success.
    if ((_track % VOICES) && _elements.size() == 1 && _elements.front()->type() == ElementType::REST) {
        return true;
    }
    Measure* measure = score->tick2measure(tick);
    if (!measure) {
        Canzo::_error = 20;
        return false;
    }
    // measure moves on during writing; the start is kept for connecting the ties at the end.
    Measure* firstMeasure = measure;
    Fraction remains = measure->endTick() - tick;
    Segment* lastSegment = nullptr;

    // moves on to the next measure when this one is full; false when none is left
    auto advance = [&](const Fraction& left) {
        if (!remains.isZero()) {
            return true;
        }
        measure = measure->nextMeasure();
        if (!measure) {
            qWarning("premature end of measure list, rest %d/%d", left.numerator(), left.denominator());
            Canzo::_error = 20;
            return false;
        }
        remains = measure->ticks();
        return true;
    };

    for (Element* e : _elements) {
        const ElementType type = e->type();
        if (type == ElementType::CHORD || type == ElementType::REST || type == ElementType::TUPLET) {
            Fraction duration = static_cast<DurationElement*>(e)->ticks();
            if (!advance(duration)) {
                return false;
            }
            // A tuplet can be split only exactly in the middle. A tuplet of 1/2 fits with 1/4 left
            // in the measure, but fails with 1/8 left. Elements before it are already in the score
            // at that point.
            if (duration > remains && type == ElementType::TUPLET && duration != remains * 2) {
                Canzo::_error = 9;
                return false;
            }
            bool firstPart = true;
            while (duration > Fraction(0, 1)) {
                // At the start of a measure, a rest that fills it, or that ends the list even if
                // shorter, becomes a full-measure rest. For a short last rest the subtraction
                // below makes duration negative, which ends the loop. Voices other than the first
                // get no rest but still move past the measure.
                if (type == ElementType::REST && (duration >= remains || e == _elements.back())
                    && remains == measure->ticks()) {
                    if ((_track % VOICES) == 0) {
                        Segment* seg = measure->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
                        Rest* r = new Rest(score, TDuration(TDuration::DurationType::V_MEASURE));
                        r->setTicks(measure->ticks());
                        r->setTrack(_track);
                        seg->add(r);
                        lastSegment = seg;
                    }
                    duration -= measure->ticks();
                    remains = Fraction(0, 1);
                } else if (type == ElementType::TUPLET) {
                    Measure* m = measure;
                    if (!writeTuplet(nullptr, static_cast<Tuplet*>(e), m, remains, lastSegment)) {
                        Canzo::_error = 20;
                        return false;
                    }
                    measure = m;
                    // writeTuplet has placed the full length and updated remains, while duration
                    // was not reduced, so the loop must be left here.
                    break;
                } else {
                    const Fraction piece = std::min(remains, duration);
                    const std::vector<TDuration> dl = toDurationList(piece, type == ElementType::CHORD);
                    // Without a note value duration would not shrink and the loop would not end.
                    if (dl.empty()) {
                        Canzo::_error = 20;
                        return false;
                    }
                    for (const TDuration& d : dl) {
                        // The offset in the measure is what is already filled. In 4/4, a chord of
                        // 3/4 with 1/4 remaining starts at 3/4, writes 1/4 there, and continues
                        // with a tied 1/2 in the next measure.
                        Segment* seg = measure->undoGetSegmentR(SegmentType::ChordRest, measure->ticks() - remains);
                        ChordRest* cr = clonePiece(e, score, _track, firstPart);
                        setPieceValue(cr, d);
                        seg->add(cr);
                        lastSegment = seg;
                        duration -= d.fraction();
                        remains -= d.fraction();
                        if (type == ElementType::CHORD && duration > Fraction(0, 1)) {
                            addGeneratedTies(static_cast<Chord*>(cr));
                        }
                        firstPart = false;
                    }
                }
                firstPart = false;
                // The next measure is fetched only while something is left, so music that ends
                // exactly with the last measure succeeds.
                if (duration > Fraction(0, 1) && !advance(duration)) {
                    return false;
                }
            }
            continue;
        }
        if (type == ElementType::BAR_LINE) {
            continue;
        }
        Segment* seg = nullptr;
        if (type == ElementType::CLEF) {
            // A clef at the start of a measure belongs at the end of the measure before, or in the
            // header when there is none. If the previous measure has just been filled, remains is
            // zero and the other branch finds that same place.
            if (remains == measure->ticks()) {
                Measure* pm = measure->prevMeasure();
                seg = measure->tick().isNotZero() && pm ? pm->getSegmentR(SegmentType::Clef, pm->ticks())
                                                        : measure->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
            } else {
                seg = measure->getSegmentR(SegmentType::Clef, measure->ticks() - remains);
            }
        } else if (type == ElementType::KEY_SIG) {
            // A key signature stands at the start of a measure, so a full measure is left first.
            // After the last measure it is dropped and writing goes on.
            if (remains.isZero()) {
                Measure* nm = measure->nextMeasure();
                if (!nm) {
                    continue;
                }
                measure = nm;
                remains = measure->ticks();
            }
            seg = measure->getSegmentR(SegmentType::KeySig, Fraction(0, 1));
        } else {
            seg = measure->getSegmentR(Segment::segmentType(type), measure->ticks() - remains);
        }
        // The list keeps its own element, so it can be written more than once.
        Element* ne = e->clone();
        ne->setScore(score);
        ne->setTrack(_track);
        seg->add(ne);
    }

    // ties between the pieces, and into the music that follows; the chords
    // before the written range keep their ties
    if (lastSegment) {
        // Ties are connected after all pieces are in place, since an end note may lie in a later
        // measure. The search starts at the first chord-rest segment at or after tick and includes
        // lastSegment, whose ties may lead into the music behind it.
        Segment* first = firstMeasure->first(SegmentType::ChordRest);
        while (first && first->tick() < tick) {
            first = first->next1(SegmentType::ChordRest);
        }
        for (Segment* s = first; s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(_track);
            if (isTrackListChord(e)) {
                connectWrittenTies(static_cast<Chord*>(e));
            }
            // the music after the written range keeps its ties
            if (s == lastSegment) {
                break;
            }
        }
    }
    return true;
}

}  // namespace Cv
