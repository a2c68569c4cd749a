// Inserting and removing time: the spanners that reach over the change,
// removing measures in every score, refusing cuts through tuplets.

#include "model/score.h"

#include "core/canzo.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "instruments/instrument.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "undo/measurecommands.h"
#include "undo/undocommands.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "undo/undo.h"
#include "core/utils.h"

namespace Cv {

// The spanners that reach over tick are lengthened, shortened, moved or
// removed through undo; a linked copy follows the spanner it is linked to.
void Score::undoInsertTime(const Fraction& tick, const Fraction& len)
{
    // A positive len inserts time at tick; a negative one removes the range from tick up to tick -
    // len. With tick 4/4 and len -4/4 the range ends at 8/4, which the examples below use.
    if (len.isZero()) {
        return;
    }
    const Fraction zero(0, 1);
    const Fraction rangeEnd = tick - len;   // end of a removed range
    std::vector<Spanner*> chosen;
    for (const auto& i : spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->tick2() < tick) {
            continue;
        }
        // On insertion a spanner that ends exactly at tick is left alone: it neither reaches over
        // the new time nor starts after it.
        if (len > zero && !(sp->tick() < tick && tick < sp->tick2()) && !(tick <= sp->tick())) {
            continue;
        }
        bool linked = false;
        for (Spanner* c : chosen) {
            if (c->linkList().contains(sp)) {
                linked = true;
                break;
            }
        }
        // One spanner of a linked group is enough; changing a second would apply the shift twice.
        if (!linked) {
            chosen.push_back(sp);
        }
    }

    // The elements are detached while the tick changes, and the same two are attached again
    // afterwards.
    auto move = [this](Spanner* sp, const Fraction& to) {
        Element* startElement = sp->startElement();
        Element* endElement = sp->endElement();
        undoChangeSpannerElements(sp, nullptr, nullptr);
        sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(to));
        undoChangeSpannerElements(sp, startElement, endElement);
    };
    auto setTicks = [](Spanner* sp, const Fraction& ticks) {
        sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(ticks));
    };

    for (Spanner* sp : chosen) {
        const Fraction s = sp->tick();
        const Fraction d = sp->ticks();
        const Fraction e = sp->tick2();
        if (len > zero) {
            // Inserting 3/4 at 4/4 makes a spanner from 2/4 to 6/4 grow from 4/4 to 7/4, while one
            // that starts at 4/4 or later moves by 3/4.
            if (s < tick && tick < e) {
                setTicks(sp, d + len);
            } else {
                move(sp, s + len);
            }
        } else if (s >= rangeEnd) {
            move(sp, std::max(s + len, zero));
        } else if (s < tick && e >= rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < tick) {
            setTicks(sp, d - (e - tick));
        } else if (s == tick && e > rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < rangeEnd && e > rangeEnd) {
            sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(tick));
            setTicks(sp, d - (rangeEnd - s));
        } else {
            undoRemoveElement(sp);
        }
    }
}

// Works on this score alone, so callers go through the score list themselves. Ties and note
// spanners that cross the borders are dealt with first, as they would otherwise hold on to notes
// that are gone. The ticks of other spanners are not adjusted here; callers do that with
// undoInsertTime.
void Score::undoRemoveMeasures(Measure* m1, Measure* m2, bool preserveTies)
{
    const Fraction startTick = m1->tick();
    const Fraction endTick = m2->endTick();
    std::vector<Spanner*> spanners;
    // Spanners are gathered once each and removed after the walk, so that the notes' lists stay
    // unchanged while they are read.
    auto collect = [&spanners](Spanner* sp) {
        if (std::find(spanners.begin(), spanners.end(), sp) == spanners.end()) {
            spanners.push_back(sp);
        }
    };
    for (Segment* s = m1->first(); s && s != m2->last(); s = s->next1()) {
        if (s->segmentType() != SegmentType::ChordRest) {
            continue;
        }
        for (int track = 0; track < ntracks(); ++track) {
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            // grace notes after the last chord may be tied out of the measures
            std::vector<Note*> notes;
            for (const Chord* g : static_cast<Chord*>(e)->graceNotes()) {
                notes.insert(notes.end(), g->notes().begin(), g->notes().end());
            }
            notes.insert(notes.end(), static_cast<Chord*>(e)->notes().begin(), static_cast<Chord*>(e)->notes().end());
            for (Note* n : notes) {
                Tie* back = n->tieBack();
                if (back && back->startNote() && back->startNote()->chord()->tick() < startTick) {
                    // With preserveTies a tie from before the measures stays on its start note,
                    // without an end.
                    if (preserveTies) {
                        back->setEndElement(nullptr);
                    } else {
                        undoRemoveElement(back);
                    }
                }
                Tie* forward = n->tieFor();
                // A tie leading out is removed whatever preserveTies says, as its start note goes.
                // endTick is the first tick behind the measures, so a note there counts as
                // outside.
                if (forward && forward->endNote() && forward->endNote()->chord()->tick() >= endTick) {
                    undoRemoveElement(forward);
                }
                for (Spanner* sp : n->spannerBack()) {
                    if (sp->tick() < startTick) {
                        collect(sp);
                    }
                }
                for (Spanner* sp : n->spannerFor()) {
                    if (sp->tick2() >= endTick) {
                        collect(sp);
                    }
                }
            }
        }
    }
    for (Spanner* sp : spanners) {
        undoRemoveElement(sp);
    }
    undo(new RemoveMeasures(m1, m2));
}

// Pairs each tie that starts before first and ends in the measures with the note it ends on. Ties
// between two notes inside are not listed.
std::vector<std::pair<Tie*, Note*>> Score::tiesInto(MeasureBase* first, MeasureBase* last) const
{
    const Fraction start = first->tick();
    std::vector<std::pair<Tie*, Note*>> ties;
    // The walk includes last; entries that are not measures hold no notes and are skipped.
    for (MeasureBase* mb = first; mb; mb = mb == last ? nullptr : mb->next()) {
        if (!mb->isMeasure()) {
            continue;
        }
        for (Segment* s = static_cast<Measure*>(mb)->first(SegmentType::ChordRest); s;
             s = s->next(SegmentType::ChordRest)) {
            for (int track = 0; track < ntracks(); ++track) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                // Grace notes can end a tie too, so they are searched along with their main chord.
                std::vector<Chord*> chords = { static_cast<Chord*>(e) };
                const std::vector<Chord*>& graces = static_cast<Chord*>(e)->graceNotes();
                chords.insert(chords.end(), graces.begin(), graces.end());
                for (Chord* c : chords) {
                    for (Note* n : c->notes()) {
                        Tie* tie = n->tieBack();
                        if (tie && tie->startNote() && tie->startNote()->chord()->tick() < start) {
                            ties.emplace_back(tie, n);
                        }
                    }
                }
            }
        }
    }
    return ties;
}

// The originals go out through undo, and copies that know only their start note are returned. The
// caller holds these copies until it passes them to undoTieAgain, which adds or deletes each one;
// a caller that skips this would leak them.
std::vector<Tie*> Score::undoTakeTiesInto(Measure* m1, Measure* m2)
{
    std::vector<Tie*> ties;
    for (const auto& [tie, n] : tiesInto(m1, m2)) {
        Tie* copy = new Tie(*tie);
        copy->setStartNote(tie->startNote());
        copy->setEndNote(nullptr);
        ties.push_back(copy);
        undoRemoveElement(tie);
    }
    return ties;
}

void Score::undoTieAgain(const std::vector<Tie*>& ties)
{
    for (Tie* tie : ties) {
        // The old end note belongs to removed music, so the end is looked up afresh from the start
        // note.
        Note* end = searchTieNote(tie->startNote());
        // A tie is dropped if its end is not found, or if either note already has a tie on that
        // side. The copy was not added to a score, so it can simply be deleted.
        if (!end || end->tieBack() || tie->startNote()->tieFor()) {
            delete tie;
            continue;
        }
        tie->setEndNote(end);
        tie->score()->undoAddElement(tie);
    }
}

// Takes the time out of the spanners, then removes the measures from every score and, where
// needed, gives the measure that follows the signatures lost with them.
void Score::deleteMeasures(MeasureBase* is, MeasureBase* ie, bool preserveTies)
{
    deselectAll();
    if (ie->type() == ElementType::MEASURE && static_cast<Measure*>(ie)->mmRestCount() > 0) {
        ie = static_cast<Measure*>(ie)->mmRestLast();
    }

    // the last time and key signatures that are deleted
    TimeSig* deletedSig = nullptr;
    KeySig* deletedKeySig = nullptr;
    KeySigEvent deletedKey;
    bool retransposeKey = false;
    // Walking backwards makes the first signature found the one last in force: with key changes in
    // measures 2 and 4 of a deleted 1 to 4, the key of measure 4 is kept.
    for (MeasureBase* mb = ie; mb; mb = mb->prev()) {
        if (mb->type() == ElementType::MEASURE) {
            Measure* m = static_cast<Measure*>(mb);
            Segment* ts = m->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
            if (ts && !deletedSig && ts->element(0)) {
                deletedSig = static_cast<TimeSig*>(ts->element(0));
            }
            Segment* ks = m->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
            if (ks && !deletedKeySig && ks->element(0)) {
                deletedKeySig = static_cast<KeySig*>(ks->element(0));
                deletedKey = deletedKeySig->keySigEvent();
                if (!styleB(Sid::concertPitch) && !deletedKey.isAtonal() && !deletedKey.custom()) {
                    // The key found is the written one of the first staff. It is turned into
                    // concert pitch here and back into each staff's own written key below. The
                    // flag is set even if the first staff does not transpose, since others may.
                    // Atonal and custom keys are carried over as they are.
                    retransposeKey = true;
                    const Interval v = staff(0)->part()->instrument(m->tick())->transpose();
                    if (!v.isZero()) {
                        deletedKey.setKey(transposeKey(deletedKey.key(), v, deletedKeySig->part()->preferSharpFlat()));
                    }
                }
            }
            if (deletedSig && deletedKeySig) {
                break;
            }
        }
        if (mb == is) {
            break;
        }
    }

    const Fraction startTick = is->tick();
    // The start of the last measure, not its end, since the end tick already belongs to the
    // measure after. For measures 2 and 3 in 4/4 the start is 4/4, this is 8/4, and 8/4 of time is
    // removed.
    const Fraction lastTick = ie->tick();
    undoInsertTime(startTick, -(ie->endTick() - startTick));

    for (Score* score : masterScore()->scoreList()) {
        Measure* first = score->tick2measure(startTick);
        Measure* last = score->tick2measure(lastTick);
        if (!first || !last) {
            continue;
        }
        // Both neighbours are looked up while the measures are still in the score.
        Measure* before = first->prevMeasure();
        Measure* after = last->nextMeasure();
        score->undoRemoveMeasures(first, last, preserveTies);
        // When the deletion reached the start, the measure that follows is the new first one. It
        // is null if no measure is left, and no signatures are written then.
        if (!before) {
            after = score->firstMeasure();
        }
        for (CantoviaView* v : score->viewers()) {
            v->adjustCanvasPosition(before ? before : score->firstMeasure(), false, -1);
        }

        if (deletedSig && after) {
            // A new time signature is needed only where the meter changes at the seam. Between two
            // 4/4 measures none is written, nor where the following measure starts with its own.
            const bool changed = !before || before->timesig() != after->timesig();
            if (changed && !after->findSegmentR(SegmentType::TimeSig, Fraction(0, 1))) {
                Segment* s = after->undoGetSegmentR(SegmentType::TimeSig, Fraction(0, 1));
                for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
                    TimeSig* ts = new TimeSig(score);
                    ts->setSig(deletedSig->sig(), deletedSig->timeSigType());
                    ts->setTrack(staffIdx * VOICES);
                    ts->setParent(s);
                    score->undoAddElement(ts);
                }
            }
        }
        // The key is written again only when the deletion reached the start of the score and the
        // new first measure brings no key signature itself.
        if (deletedKeySig && !before && after && !after->findSegmentR(SegmentType::KeySig, Fraction(0, 1))) {
            Segment* s = after->undoGetSegmentR(SegmentType::KeySig, Fraction(0, 1));
            for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
                // A fresh copy for each staff keeps deletedKey in concert pitch for the staves and
                // scores still to come.
                KeySigEvent key = deletedKey;
                if (retransposeKey) {
                    Interval v = score->staff(staffIdx)->part()->instrument(Fraction(0, 1))->transpose();
                    // The flipped interval leads from concert pitch back to the written key.
                    v.flip();
                    key.setKey(transposeKey(key.key(), v, deletedKeySig->part()->preferSharpFlat()));
                }
                KeySig* ks = new KeySig(score);
                ks->setKeySigEvent(key);
                ks->setTrack(staffIdx * VOICES);
                ks->setParent(s);
                score->undoAddElement(ks);
            }
        }
    }
    // The input position may have pointed into a removed measure.
    _is.setSegment(nullptr);
}

// Returns false if either edge of the range would cut through a tuplet. Only the first and the
// last measure are examined, as those between are covered whole. A null endSeg means up to the end
// of the score.
bool Score::checkTimeDelete(Segment* startSeg, Segment* endSeg)
{
    Measure* m = startSeg->measure();
    Measure* endMeasure;
    if (endSeg) {
        // A range that ends on a bar line has its last content in the measure before: in 4/4 an
        // end at 8/4 makes measure 2 the last one, not measure 3.
        endMeasure = endSeg->rtick().isZero() ? endSeg->measure()->prevMeasure() : endSeg->measure();
    } else {
        endMeasure = lastMeasure();
    }
    const Fraction endTick = endSeg ? endSeg->tick() : lastMeasure()->endTick();
    Fraction tick = startSeg->tick();
    Fraction etick = m == endMeasure ? endTick : m->endTick();
    bool canDelete = true;
    while (m && canDelete) {
        for (int track = 0; canDelete && track < ntracks(); ++track) {
            if (!m->hasVoice(track)) {
                continue;
            }
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                ChordRest* cr = static_cast<ChordRest*>(e);
                // A chord or rest in a tuplet is judged by the tuplet's extent. For a triplet from
                // 0/1 to 1/4 a range starting at 1/12 is refused, while one starting at 1/4
                // passes, as the triplet has ended by then.
                DurationElement* de = cr->tuplet() ? static_cast<DurationElement*>(cr->tuplet()) : cr;
                if (de->tick() + de->actualTicks() <= tick) {
                    continue;
                }
                // Later segments lie further on still, so this track is done.
                if (de->tick() >= etick) {
                    break;
                }
                if (de->type() == ElementType::TUPLET
                    && (de->tick() < tick || de->tick() + de->actualTicks() > etick)) {
                    canDelete = false;
                    break;
                }
            }
        }
        if (m == endMeasure || !endMeasure) {
            break;
        }
        // The second round checks the last measure from its own start up to the end of the range.
        m = endMeasure;
        tick = m->tick();
        etick = endTick;
    }
    if (!canDelete) {
        Canzo::lastError = QStringLiteral("Please select the complete tuplet and retry the command");
    }
    return canDelete;
}

// Every spanner of the score is checked, whatever the range: slurs need a
// chord or rest at both ends, other spanners a start element and an end
// within the score.
void Score::checkSpanner(const Fraction& /*startTick*/, const Fraction& /*endTick*/)
{
    const Fraction lastTick = lastMeasure() ? lastMeasure()->endTick() : Fraction(0, 1);
    std::vector<Spanner*> removed;
    std::vector<Spanner*> tooLong;
    for (const auto& i : spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->type() == ElementType::SLUR) {
            // Both ends are checked on their own tracks, since a slur may end on another one than
            // it starts on.
            const Segment* s1 = tick2segmentMM(sp->tick(), false, SegmentType::ChordRest);
            const Segment* s2 = tick2segmentMM(sp->tick2(), false, SegmentType::ChordRest);
            if (!s1 || !s1->element(sp->track()) || !s2 || !s2->element(sp->effectiveTrack2())) {
                removed.push_back(sp);
            }
            continue;
        }
        sp->computeStartElement();
        // The start element is computed just before, so a missing one means that nothing is found
        // there any more.
        if (!sp->startElement()) {
            removed.push_back(sp);
        } else if (sp->tick2() <= lastTick) {
            sp->computeEndElement();
        } else {
            tooLong.push_back(sp);
        }
    }
    // The map is only read above; removing and shortening wait until the walk is over.
    for (Spanner* sp : removed) {
        undo(new RemoveElement(sp));
    }
    for (Spanner* sp : tooLong) {
        // Cuts the spanner at the end of the score: from 6/4 to 10/4 in a score of 8/4 the length
        // becomes 2/4. The end element is computed afterwards because it depends on the new
        // length.
        undo(new ChangeProperty(sp, Pid::SPANNER_TICKS, QVariant::fromValue(lastTick - sp->tick()),
                                PropertyFlags::NOSTYLE));
        sp->computeEndElement();
    }
}

// Makes each segment-anchored spanner end where the chord or rest found at its end tick ends, in
// every score. Spanners of zero length, and ends on a multi-measure rest or on nothing, are left
// as they are.
void Score::undoFitSpannerEnds()
{
    for (Score* sc : masterScore()->scoreList()) {
        std::vector<std::pair<Spanner*, Fraction>> changed;
        for (const auto& i : sc->spannerMap().map()) {
            Spanner* sp = i.second;
            if (sp->anchor() != Spanner::Anchor::SEGMENT || sp->ticks().isZero()) {
                continue;
            }
            // A track2 of -1 means the spanner ends on the track it starts on.
            const int track2 = sp->track2() == -1 ? sp->track() : sp->track2();
            const ChordRest* cr = sc->findCRinStaff(sp->tick2(), track2 / VOICES);
            const Measure* m = cr ? cr->measure() : nullptr;
            if (!m || m->mmRestCount() > 0) {
                continue;
            }
            // A spanner from 0/1 whose end falls on a quarter at 3/4 gets 3/4 + 1/4 - 0/1 = 4/4. A
            // result of zero or less is not applied.
            const Fraction ticks = cr->tick() + cr->actualTicks() - sp->tick();
            if (ticks != sp->ticks() && ticks > Fraction(0, 1)) {
                changed.emplace_back(sp, ticks);
            }
        }
        for (const auto& [sp, ticks] : changed) {
            sc->undo(new ChangeProperty(sp, Pid::SPANNER_TICKS, QVariant::fromValue(ticks)));
        }
    }
}

void Score::globalTimeDelete()
{
}

void Score::deleteSpannersFromRange(const Fraction& t1, const Fraction& t2, int track1, int track2,
                                    const SelectionFilter& filter)
{
    // The end of the range is exclusive, so the search stops one tick short of t2 and leaves out
    // spanners that only start there.
    const auto overlapping = _spanner.findOverlapping(t1.ticks(), t2.ticks() - 1);
    std::vector<Spanner*> spanners;
    for (const auto& i : overlapping) {
        spanners.push_back(i.value);
    }
    for (Spanner* sp : spanners) {
        // Voltas stay whatever the range. The tracks run from track1 up to but not including
        // track2.
        if (sp->type() == ElementType::VOLTA || !filter.canSelectVoice(sp->track()) || sp->track() < track1
            || sp->track() >= track2) {
            continue;
        }
        // An end exactly at t2 still counts as inside.
        const bool inside = sp->tick() >= t1 && sp->tick() < t2 && sp->tick2() <= t2;
        // A slur goes as soon as one of its ends lies in the range: for 4/4 to 8/4 a slur from 2/4
        // to 6/4 is removed, while another spanner there stays. A slur that starts before the
        // range and ends behind it stays too.
        const bool slurEnd = sp->type() == ElementType::SLUR
                             && ((sp->tick() >= t1 && sp->tick() < t2) || (sp->tick2() >= t1 && sp->tick2() < t2));
        if (inside || slurEnd) {
            undoRemoveElement(sp);
        }
    }
}

}  // namespace Cv
