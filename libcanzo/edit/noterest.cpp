// Writing notes and rests of a length into a voice and making room for them.

#include "model/score.h"

#include "notes/accidental.h"
#include "notes/chord.h"
#include "notes/durationlist.h"
#include "edit/edithelpers.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "selectionfilter.h"
#include "signatures/sigevent.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "core/utils.h"

namespace Cv {

namespace {

// Writes notes, rests and chords into a voice by first emptying the time they need and then
// filling it with values, measure by measure. setNoteRest and setChord share one loop: expandVoice
// puts rests into a later voice that is empty at the place, makeGap clears time in that measure,
// the new values go in, and nextWritingPlace moves on. makeGapVoice does the clearing alone and
// over bar lines, and makeGap1 runs it for chosen voices of a staff. The length makeGap returns
// drives these loops: it is taken off what is still wanted, and zero ends the work.
ChordRest* chordRestOnTrack(const Segment* s, int track)
{
    Element* e = s ? s->element(track) : nullptr;
    return e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
}

// Removes the annotations and spanners of track from t1 to t2; chord
// symbols stay, since they may stand without a chord or rest.
void clearTrackAnnotations(Score* score, const Fraction& t1, const Fraction& t2, int track)
{
    SelectionFilter filter;
    filter.setFiltered(SelectionFilterType::CHORD_SYMBOL, false);
    Segment* s1 = score->tick2rightSegment(t1);
    Segment* s2 = score->tick2rightSegment(t2);
    score->deleteAnnotationsFromRange(s1, s2, track, track + 1, filter);
    score->deleteSpannersFromRange(t1, t2, track, track + 1, filter);
}

}  // namespace

// Shortens lines of track from the front: one that starts in t1 up to but not including t2 and
// ends after to now starts at to, and its end stays. Lines ending at or before to are left as they
// are. With t1 = 0 and t2 = to = 1/4, a line from 0 to 1/1 becomes one from 1/4 with length 3/4.
void moveLineStarts(Score* score, const Fraction& t1, const Fraction& t2, int track, const Fraction& to)
{
    // The lines are collected first, so that no start changes while the search result is being
    // walked.
    std::vector<Spanner*> lines;
    for (const auto& i : score->spannerMap().findOverlapping(t1.ticks(), t2.ticks() - 1)) {
        Spanner* sp = i.value;
        if (sp->anchor() == Spanner::Anchor::SEGMENT && sp->track() == track && sp->tick() >= t1 && sp->tick() < t2
            && sp->tick2() > to) {
            lines.push_back(sp);
        }
    }
    for (Spanner* sp : lines) {
        // The end is read before the start changes. SPANNER_TICKS is a length, so it has to shrink
        // by as much as the start moves for the end to stay in place.
        const Fraction end = sp->tick2();
        sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(to));
        sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(end - to));
    }
}

// Moves on to the chord/rest segment at tick and its element in track; an
// empty voice other than the first gets a measure rest there. False where
// writing ends: at the end of the score, or where the first voice is empty.
bool nextWritingPlace(Score* score, const Fraction& tick, int track, Segment*& segment, ChordRest*& cr)
{
    Segment* s = score->tick2segment(tick, false, SegmentType::ChordRest);
    if (!s) {
        return false;
    }
    // With no segment at tick both references keep their old values, but with an empty first voice
    // segment has already moved on when false is returned.
    segment = s;
    cr = chordRestOnTrack(s, track);
    if (!cr) {
        if (!(track % VOICES)) {
            return false;
        }
        cr = score->addRest(s, track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
    }
    return true;
}

// Writes the rests one behind the other from tick; a length of zero or less writes nothing. tick
// advances by the written value of each rest, and no tuplet is passed. If 5/8 is split into 1/2
// and 1/8, the second rest lands at tick + 1/2.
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

// The time after the nearest earlier element of the track is filled first
// only after the time behind s: setRest leaves a voice empty that it would
// enter at the start of an empty measure.
void Score::expandVoice(Segment* s, int track)
{
    if (!s || s->element(track)) {
        return;
    }
    Measure* m = s->measure();
    Fraction start = m->tick();
    // The nearest earlier element decides. If it lasts beyond s, the voice is already covered
    // there and nothing is written; otherwise the free time starts where it ends. With no earlier
    // element it starts with the measure.
    for (Segment* ps = s->prev(SegmentType::ChordRest); ps; ps = ps->prev(SegmentType::ChordRest)) {
        if (ChordRest* cr = chordRestOnTrack(ps, track)) {
            const Fraction end = cr->tick() + cr->actualTicks();
            if (end > s->tick()) {
                return;
            }
            start = end;
            break;
        }
    }
    Segment* ns = s->next(SegmentType::ChordRest);
    while (ns && !ns->element(track)) {
        ns = ns->next(SegmentType::ChordRest);
    }
    // The free time ends at the next filled segment of the track or with the measure. In a 4/4
    // measure whose voice holds only a quarter at the start, and with s at 1/2, rests of 1/2 go in
    // at s and then 1/4 at 1/4.
    const Fraction end = ns ? ns->tick() : m->endTick();
    // This holds only when s opens the measure and the voice is empty to its end, so a single
    // measure rest can stand for all of it.
    if (end - s->tick() == m->ticks()) {
        addRest(s, track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
    } else {
        setRest(s->tick(), track, end - s->tick(), false, nullptr, true);
    }
    if (start < s->tick()) {
        setRest(start, track, s->tick() - start, false, nullptr, true);
    }
}

// Empties the track from segment on, within this measure only, and returns the length freed. That
// is less than len when the measure or the given tuplet ends first, so callers must go on with the
// remainder. len and the result are written lengths, which differ from elapsed time inside a
// tuplet. With keepChord the element at segment stays, unless it belongs to a tuplet that has to
// be deleted.
Fraction Score::makeGap(Segment* segment, int track, const Fraction& len, Tuplet* tuplet, bool keepChord)
{
    Fraction needed = len;
    Fraction gap;
    Measure* measure = segment->measure();
    Fraction nextTick = segment->tick();
    Segment* firstSegment = segment;
    // a segment not laid out yet has no length: it lasts up to the next one
    Fraction firstSegmentLen = segment->ticks();
    if (firstSegmentLen.isZero()) {
        const Segment* ns = segment->next();
        firstSegmentLen = (ns ? ns->tick() : measure->endTick()) - segment->tick();
    }
    const Fraction firstSegmentEnd = segment->tick() + firstSegmentLen;
    // The tuplet the walk must not leave; null when writing outside tuplets and after a whole
    // tuplet has been deleted.
    Tuplet* walkTuplet = tuplet;
    bool tupletDeleted = false;

    // removals may take segments out of the measure: the next one is found first
    Segment* nextSeg = nullptr;
    for (Segment* seg = firstSegment; seg; seg = nextSeg) {
        nextSeg = seg->next(SegmentType::ChordRest);
        ChordRest* cr = chordRestOnTrack(seg, track);
        if (!cr) {
            // An empty segment before nextTick lies under the element just passed and is already
            // counted. From nextTick on, an empty segment is free time and counts up to the next
            // segment.
            if (seg->tick() < nextTick) {
                continue;
            }
            const Fraction tick2 = nextSeg ? nextSeg->tick() : measure->endTick();
            const Fraction td = std::min(tick2 - seg->tick(), needed);
            gap += td;
            needed -= td;
            if (needed.isZero()) {
                break;
            }
            nextTick = tick2;
            continue;
        }
        if (seg->tick() > nextTick) {
            const Fraction td = std::min(seg->tick() - nextTick, needed);
            gap += td;
            needed -= td;
            // If the hole in front of the element is long enough by itself, the element stays
            // untouched.
            if (needed.isZero()) {
                break;
            }
        }
        // Writing inside a tuplet ends at its border, and the length freed so far is returned.
        if (walkTuplet && cr->tuplet() != walkTuplet) {
            break;
        }
        // Length, position and stretch are read before the removal, because the remainder is
        // placed by them afterwards.
        Fraction td = cr->ticks();
        const Fraction crTick = cr->tick();
        const Fraction stretch = cr->staff() ? cr->staff()->timeStretch(crTick) : Fraction(1, 1);
        if (cr->type() == ElementType::CHORD) {
            Tremolo* tr = static_cast<Chord*>(cr)->tremolo();
            // A two-note tremolo joins this chord to a partner, so it is taken off before the
            // chord goes.
            if (tr && tr->twoNotes()) {
                undoRemoveElement(tr);
            }
        }
        // a removal takes the chord-rest out of its tuplet: its remainder
        // goes back in
        Tuplet* const crTuplet = cr->tuplet();
        Tuplet* ltuplet = crTuplet;
        // Coming from outside, a tuplet is never cut in part: the outermost one around cr goes as
        // a whole and counts with its full length. If 1/4 is needed and the tuplet lasts 1/2, all
        // of it is deleted and 1/4 is left over to be written as rests.
        if (ltuplet && ltuplet != walkTuplet) {
            while (ltuplet->tuplet()) {
                ltuplet = ltuplet->tuplet();
            }
            // Follows the last member down through nested tuplets to the chord or rest that closes
            // the whole group. The walk then goes on behind it and does not visit members that are
            // about to be deleted.
            DurationElement* lastDe = ltuplet;
            while (lastDe->type() == ElementType::TUPLET && !static_cast<Tuplet*>(lastDe)->elements().empty()) {
                lastDe = static_cast<Tuplet*>(lastDe)->elements().back();
            }
            if (lastDe->isChordRest()) {
                nextSeg = static_cast<ChordRest*>(lastDe)->segment()->next(SegmentType::ChordRest);
            }
            td = ltuplet->ticks();
            cmdDeleteTuplet(ltuplet, false);
            tupletDeleted = true;
            // From here on lengths are converted as outside a tuplet, and the remainder is no
            // longer put into one.
            walkTuplet = nullptr;
            tuplet = nullptr;
        } else if (seg != firstSegment || !keepChord) {
            undoRemoveElement(cr);
        }
        // nextTick runs in elapsed time, while td and needed are written lengths. An eighth in a
        // 3:2 triplet has td = 1/8 but moves nextTick by 1/12.
        nextTick += actualTicks(td, tuplet, stretch);

        if (needed < td) {
            // too much removed: the remainder is written again behind the gap
            gap = len;
            // With needed = 1/4 and a removed half note, rest is 1/4 and starts a quarter after
            // crTick.
            const Fraction rest = td - needed;
            Fraction tick = crTick + actualTicks(needed, tuplet, stretch);
            std::vector<TDuration> dList;
            if (tuplet || stretch != Fraction(1, 1)) {
                dList = toDurationList(rest, false);
                // In a tuplet or under a time stretch the list is simply turned round, so 1/2 and
                // 1/8 would follow the gap as 1/8 and 1/2. Elsewhere the position in the measure
                // and the time signature decide the values.
                std::reverse(dList.begin(), dList.end());
            } else {
                dList = toRhythmicDurationList(rest, true, tick - measure->tick(),
                                               sigmap()->timesig(tick.ticks()).nominal(), measure, 0);
            }
            for (const TDuration& d : dList) {
                // What is left of a deleted tuplet becomes rests, since its members are gone. What
                // is left of a single chord or rest is written as clones of it.
                if (tupletDeleted) {
                    setRest(tick, track, d.fraction(), false, nullptr, false);
                    tick += actualTicks(d.fraction(), nullptr, stretch);
                } else {
                    ChordRest* ncr = addClone(cr, tick, d, crTuplet);
                    tick += ncr->actualTicks();
                }
            }
            break;
        }
        gap += td;
        needed -= td;
        if (needed.isZero()) {
            break;
        }
    }

    const Fraction gapEnd = firstSegment->tick() + gap;
    // Annotations and line starts on the first segment are kept for whatever is written there
    // next; only those from its end up to the end of the gap are touched.
    if (gapEnd > firstSegmentEnd) {
        clearTrackAnnotations(this, firstSegmentEnd, gapEnd, track);
        // lines that started on what was taken away start after it
        moveLineStarts(this, firstSegmentEnd, gapEnd, track, gapEnd);
    }
    return gap;
}

// Empties the time from baseTick to baseTick + len in the voices of one staff. voiceOffset has one
// entry per voice, in ticks: -1 leaves the voice alone, another value starts its gap that much
// later. Returns false if no chord/rest segment is found for baseTick or the first voice cannot be
// emptied; a failure in another voice is passed over.
bool Score::makeGap1(const Fraction& baseTick, int staffIdx, const Fraction& len, const int voiceOffset[])
{
    if (!tick2segment(baseTick, true, SegmentType::ChordRest)) {
        return false;
    }
    for (int voice = 0; voice < VOICES; ++voice) {
        if (voiceOffset[voice] == -1) {
            continue;
        }
        const int track = staffIdx * VOICES + voice;
        const Fraction offset = Fraction::fromTicks(voiceOffset[voice]);
        const Fraction tick = baseTick + offset;
        Measure* m = tick2measure(tick);
        // A later voice that the measure does not have on this staff is skipped, while the first
        // voice goes on regardless.
        if (!m || (voice && !m->hasVoices(staffIdx))) {
            continue;
        }
        // The end of the gap is the same for each voice: with len 1/1 and an offset worth 1/4, the
        // gap starts a quarter later and is 3/4 long.
        const Fraction newLen = len - offset;
        if (newLen > Fraction(0, 1)) {
            clearTrackAnnotations(this, tick, tick + newLen, track);
        }
        Segment* seg = m->undoGetSegmentR(SegmentType::ChordRest, tick - m->tick());
        if (!makeGapVoice(seg, track, newLen, tick) && voice == 0) {
            return false;
        }
    }
    return true;
}

// Cuts a gap that starts at cr into one piece per measure, in written lengths. In a tuplet the
// result is the whole gap as one piece, or an empty list if the tuplet has too little room. At the
// end of the score the pieces may add up to less than gap.
std::vector<Fraction> Score::splitGapToMeasureBoundaries(ChordRest* cr, Fraction gap)
{
    std::vector<Fraction> sizes;
    if (Tuplet* tuplet = cr->tuplet()) {
        // Becomes the written length from cr to the tuplet's end, cr included. For the second of
        // three eighths it is 3/8 - 1/8 = 1/4.
        Fraction room = tuplet->elementsDuration();
        for (DurationElement* de : tuplet->elements()) {
            if (de == cr) {
                break;
            }
            room -= de->ticks();
        }
        if (gap <= room) {
            sizes.push_back(gap);
        }
        return sizes;
    }
    Segment* s = cr->segment();
    while (s && gap > Fraction(0, 1)) {
        Measure* m = s->measure();
        // The stretch turns the time left in the measure into a written length, the unit of gap.
        // With no stretch, a gap of 1/2 from 3/4 in a 4/4 measure gives 1/4 here and 1/4 in the
        // next measure.
        const Fraction room = ((m->ticks() - s->rtick()) * cr->staff()->timeStretch(s->tick())).reduced();
        if (gap <= room) {
            sizes.push_back(gap);
            break;
        }
        sizes.push_back(room);
        gap -= room;
        Measure* next = m->nextMeasure();
        s = next ? next->first(SegmentType::ChordRest) : nullptr;
    }
    return sizes;
}

// Empties len from tick in one track, over as many measures as it takes, and appends a measure
// when the score ends too early. seg has to be the segment at tick. Returns false if no element
// can be found or made to start from, or if makeGap frees nothing; what was cleared before that
// stays cleared.
bool Score::makeGapVoice(Segment* seg, int track, const Fraction& len, const Fraction& tick)
{
    ChordRest* cr = chordRestOnTrack(seg, track);
    if (!cr) {
        ChordRest* cr1 = nullptr;
        for (Segment* s = seg->prev(SegmentType::ChordRest); s; s = s->prev(SegmentType::ChordRest)) {
            if ((cr1 = chordRestOnTrack(s, track))) {
                break;
            }
        }
        // With no earlier element in the measure the voice is empty up to here and gets rests.
        // Otherwise an earlier element has to be cut at tick.
        if (!cr1) {
            expandVoice(seg, track);
            cr = chordRestOnTrack(seg, track);
            if (!cr) {
                return false;
            }
        } else {
            // cr1 reaches over tick: it is cut there and the rest of it
            // becomes the start of the gap
            const Fraction oldLen = cr1->ticks();
            // A half note one quarter before tick keeps newLen = 1/4, and the other 1/4 of oldLen
            // is written as a rest at tick.
            const Fraction newLen = tick - cr1->tick();
            const std::vector<TDuration> dList = toDurationList(newLen, true);
            if (dList.empty()) {
                return false;
            }
            undoChangeChordRestLen(cr1, dList[0]);
            Fraction t = cr1->tick() + cr1->actualTicks();
            Chord* prev = cr1->type() == ElementType::CHORD ? static_cast<Chord*>(cr1) : nullptr;
            // cr1 itself took the first value of the list. Further values go behind it, each chord
            // made from the one before it through prev, other elements as clones of cr1.
            for (size_t i = 1; i < dList.size(); ++i) {
                if (prev) {
                    Chord* c = addChord(t, dList[i], prev, true, cr1->tuplet());
                    if (!c) {
                        break;
                    }
                    prev = c;
                    t += c->actualTicks();
                } else {
                    t += addClone(cr1, t, dList[i])->actualTicks();
                }
            }
            // The loop below needs an element that starts at tick, so the cut-off part is written
            // as a rest and then looked up again.
            setRest(tick, track, oldLen - newLen, true, nullptr, true);
            cr = chordRestOnTrack(tick2segment(tick, true, SegmentType::ChordRest), track);
            if (!cr) {
                return false;
            }
        }
    }

    Fraction remaining = len;
    for (;;) {
        Measure* m = cr->measure();
        // makeGap stops at the bar line, so each pass frees one measure's share. A len of 5/4 from
        // the start of a 4/4 measure takes 1/1 here and 1/4 in the next one.
        const Fraction l = makeGap(cr->segment(), cr->track(), remaining, nullptr);
        if (l.isZero()) {
            return false;
        }
        remaining -= l;
        if (remaining <= Fraction(0, 1)) {
            return true;
        }
        Measure* next = m->nextMeasure();
        if (!next) {
            insertMeasure(ElementType::MEASURE, nullptr, false, true);
            next = m->nextMeasure();
            // If no measure follows even after the insertion, what has been freed so far counts as
            // success.
            if (!next) {
                return true;
            }
        }
        Segment* s = next->undoGetSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        cr = chordRestOnTrack(s, track);
        // makeGap is reached through cr, so a voice that is empty at the start of the measure
        // first gets a measure rest.
        if (!cr) {
            cr = addRest(s, track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
        }
        if (!cr) {
            return false;
        }
    }
}

// Values that do not fit the measure go on in the next one, tied for a
// note; a rest value is split without ties.
Segment* Score::setNoteRest(Segment* segment, int track, NoteVal nval, Fraction sd, Direction stemDirection,
                            bool forceAccidental, bool rhythmic, InputState* externalInputState)
{
    // A pitch of -1 asks for a rest; nval is not used further in that case.
    const bool isRest = nval.pitch == -1;
    Fraction tick = segment->tick();
    ChordRest* cr = chordRestOnTrack(segment, track);
    Element* lastWritten = nullptr;
    Note* lastNote = nullptr;
    Tie* pendingTie = nullptr;
    bool tied = false;

    for (;;) {
        // A later voice may hold nothing here. It is filled with rests before the gap is made, and
        // cr is read again because it may have been null.
        if (track % VOICES) {
            expandVoice(segment, track);
            cr = chordRestOnTrack(segment, track);
        }
        // New values join the tuplet of the element they replace, so it has to be read before
        // makeGap removes that element.
        Tuplet* tuplet = cr ? cr->tuplet() : nullptr;
        // the gap may take the segment out of its measure
        Measure* measure = segment->measure();
        const Fraction rtick = segment->rtick();
        // dd is the share of sd that this measure or tuplet can take; zero means nothing more can
        // be written.
        const Fraction dd = makeGap(segment, track, sd, tuplet);
        if (dd.isZero()) {
            break;
        }
        const std::vector<TDuration> dList =
            rhythmic ? toRhythmicDurationList(dd, isRest, rtick, sigmap()->timesig(tick.ticks()).nominal(),
                                              measure, 1)
                     : toDurationList(dd, true);
        for (size_t i = 0; i < dList.size(); ++i) {
            const TDuration& d = dList[i];
            ChordRest* ncr;
            Tie* completed = nullptr;
            if (isRest) {
                Rest* r = new Rest(this, d);
                // A measure rest has no fixed value of its own, so it takes the length of the
                // measure.
                r->setTicks(d.isMeasure() ? measure->ticks() : d.fraction());
                ncr = r;
            } else {
                Note* note = new Note(this);
                // A tie left open by the note before, possibly across the bar line, ends here. It
                // is added to the score only after undoAddCR, when the chords at both ends are in
                // place.
                if (pendingTie) {
                    pendingTie->setEndNote(note);
                    pendingTie->setTick2(tick);
                    completed = pendingTie;
                    pendingTie = nullptr;
                }
                Chord* chord = new Chord(this);
                chord->setTrack(track);
                chord->setDurationType(d);
                chord->setTicks(d.fraction());
                chord->setStemDirection(stemDirection);
                note->setTrack(track);
                chord->add(note);
                note->setNval(nval, tick);
                if (forceAccidental) {
                    note->add(shownAccidental(this, nval));
                }
                // Each value but the last opens a tie to its successor: 5/8 written as 1/2 and 1/8
                // gets one tie.
                if (i + 1 < dList.size()) {
                    pendingTie = new Tie(this);
                    pendingTie->setStartNote(note);
                    pendingTie->setTick(tick);
                    pendingTie->setTrack(track);
                    tied = true;
                }
                lastNote = note;
                ncr = chord;
            }
            ncr->setTrack(track);
            ncr->setTuplet(tuplet);
            undoAddCR(ncr, measure, tick);
            if (completed) {
                undoAddElement(completed);
            }
            lastWritten = isRest ? static_cast<Element*>(ncr) : static_cast<Element*>(lastNote);
            segment = ncr->segment();
            tick += ncr->actualTicks();
        }

        sd -= dd;
        if (sd <= Fraction(0, 1)) {
            break;
        }
        if (!nextWritingPlace(this, tick, track, segment, cr)) {
            break;
        }
        // The last value of the measure opened no tie. Now that there is a place to go on, its
        // note gets one towards the first note written there.
        if (!isRest && lastNote) {
            delete pendingTie;
            pendingTie = new Tie(this);
            pendingTie->setStartNote(lastNote);
            pendingTie->setTick(lastNote->chord()->tick());
            pendingTie->setTrack(track);
            tied = true;
        }
    }
    // a tie whose end was never written is dropped
    delete pendingTie;
    if (tied) {
        connectTies();
    }
    if (lastWritten) {
        ChordRest* lcr = lastWritten->type() == ElementType::NOTE ? static_cast<Note*>(lastWritten)->chord()
                                                                  : static_cast<ChordRest*>(lastWritten);
        if (externalInputState) {
            // The old track and segment are saved as the previous ones before they are
            // overwritten. Without an external state the last written element is selected instead.
            externalInputState->setPrevTrack(externalInputState->track());
            externalInputState->setTrack(lcr->track());
            externalInputState->setLastSegment(externalInputState->segment());
            externalInputState->setSegment(lcr->segment());
        } else {
            select(lastWritten, SelectType::SINGLE, 0);
        }
    }
    return segment;
}

// Copies of chordTemplate filling dur from segment, tied note by note where
// the value is split.
Segment* Score::setChord(Segment* segment, int track, const Chord* chordTemplate, Fraction dur,
                         Direction stemDirection)
{
    Fraction tick = segment->tick();
    ChordRest* cr = chordRestOnTrack(segment, track);
    const size_t noteCount = chordTemplate->notes().size();
    // One open tie per note of the template, by index, null where none is open. A tie belongs to
    // this list until undoAddElement gets it; its slot is then cleared so that the final delete
    // does not reach it.
    std::vector<Tie*> ties(noteCount, nullptr);
    Chord* lastChord = nullptr;

    const auto newTiesFrom = [&](Chord* c) {
        for (size_t i = 0; i < noteCount && i < c->notes().size(); ++i) {
            Note* n = c->notes()[i];
            delete ties[i];
            ties[i] = new Tie(this);
            ties[i]->setStartNote(n);
            ties[i]->setTick(n->tick());
            ties[i]->setTrack(n->track());
        }
    };

    for (;;) {
        if (track % VOICES) {
            expandVoice(segment, track);
            cr = chordRestOnTrack(segment, track);
        }
        Tuplet* tuplet = cr ? cr->tuplet() : nullptr;
        Measure* measure = segment->measure();

        // the room up to the next tuplet of the track or the measure's end
        Segment* ns = segment->next(SegmentType::ChordRest);
        // From inside a tuplet the search stops at its next member already, so a tuplet is filled
        // one member at a time.
        for (; ns; ns = ns->next(SegmentType::ChordRest)) {
            ChordRest* ncr = chordRestOnTrack(ns, track);
            if (ncr && ncr->tuplet()) {
                break;
            }
        }
        // dur and this room are elapsed time, while makeGap wants a written length. In a 3:2
        // tuplet 1/12 of elapsed time becomes 1/12 * 3/2 = 1/8.
        Fraction ask = std::min((ns ? ns->tick() : measure->endTick()) - segment->tick(), dur);
        if (tuplet) {
            ask = (ask * tuplet->ratio()).reduced();
        }
        const Fraction dd = makeGap(segment, track, ask, tuplet);
        if (dd.isZero()) {
            break;
        }
        const std::vector<TDuration> dList = toDurationList(dd, true);
        for (size_t i = 0; i < dList.size(); ++i) {
            const TDuration& d = dList[i];
            Chord* chord = chordTemplate->clone();
            chord->setScore(this);
            for (Note* n : chord->notes()) {
                // ties of the template do not come along
                delete n->tieFor();
                n->setTieFor(nullptr);
            }
            chord->setTrack(track);
            chord->setDurationType(d);
            chord->setTicks(d.fraction());
            chord->setStemDirection(stemDirection);
            chord->setTuplet(tuplet);
            undoAddCR(chord, measure, tick);
            // The ties are closed only after the chord is in the score, and each note ends the tie
            // of the same index.
            for (size_t k = 0; k < noteCount && k < chord->notes().size(); ++k) {
                if (ties[k]) {
                    ties[k]->setEndNote(chord->notes()[k]);
                    ties[k]->setTick2(tick);
                    undoAddElement(ties[k]);
                    ties[k] = nullptr;
                }
            }
            if (i + 1 < dList.size()) {
                newTiesFrom(chord);
            }
            setPlayChord(true);
            lastChord = chord;
            segment = chord->segment();
            tick += chord->actualTicks();
        }

        // dd is a written length and is turned back into elapsed time before it is taken off dur,
        // so 1/8 in a 3:2 tuplet uses up 1/12.
        dur -= tuplet ? (dd / tuplet->ratio()).reduced() : dd;
        if (dur <= Fraction(0, 1)) {
            break;
        }
        if (!nextWritingPlace(this, tick, track, segment, cr)) {
            break;
        }
        // Carries the chord on to the next place: the notes written last start new ties, which the
        // first chord there closes.
        newTiesFrom(lastChord);
    }
    // ties whose end was never written are dropped
    for (Tie* t : ties) {
        delete t;
    }
    if (noteCount) {
        connectTies();
    }
    if (lastChord) {
        select(lastChord, SelectType::SINGLE, 0);
    }
    return segment;
}

}  // namespace Cv
