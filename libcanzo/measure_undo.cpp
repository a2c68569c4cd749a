// Measure commands run inside an open editing command: adding and removing
// staves, changing the measure's length, filling an empty voice and the
// measure-repeat sign. Every change goes through the undo stack.

#include "measure.h"

#include <vector>

#include "barline.h"
#include "changemeasurelen.h"
#include "chordrest.h"
#include "durationlist.h"
#include "insertmstaff.h"
#include "insertstaves.h"
#include "inserttime.h"
#include "linkedelements.h"
#include "masterscore.h"
#include "mstaff.h"
#include "removemstaff.h"
#include "removestaves.h"
#include "repeatmeasure.h"
#include "rest.h"
#include "score.h"
#include "staff.h"
#include "stafflines.h"
#include "timesig.h"
#include "undocommands.h"

namespace Cv {

// Adds the staves from sStaff up to but not including eStaff, first the structure and then the
// contents. A rest is written only if createRest is set, while a time signature and an end bar
// line follow what the measure already has.
void Measure::cmdAddStaves(int sStaff, int eStaff, bool createRest)
{
    Score* sc = score();
    sc->undo(new InsertStaves(this, sStaff, eStaff));

    // Either lookup may give null, and the matching copy step below is then skipped. The signature
    // is sought at relative tick 0, the bar line at the relative end of the measure.
    Segment* ts = findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    Segment* bs = findSegmentR(SegmentType::EndBarLine, ticks());

    for (int i = sStaff; i < eStaff; ++i) {
        MStaff* ms = newMStaff(i);
        const Staff* st = sc->staff(i);
        // The lines are hidden only if the staff exists and is invisible at this tick; a null
        // staff gets visible lines.
        ms->lines()->setVisible(!(st && st->invisible(tick())));
        // Going upwards keeps each index valid: for the range 2 to 4, entry 2 is in place before
        // entry 3 goes in behind it.
        sc->undo(new InsertMStaff(this, ms, i));
    }

    // Leaves before the bar line step as well, so that copy is made only along with a rest or a
    // time signature.
    if (!createRest && !ts) {
        return;
    }

    // of new staves linked to each other only the first is filled here
    std::vector<int> fill;
    // Each new staff is compared with those already chosen. With new staves 2, 3 and 4, where 3 is
    // linked to 2, fill becomes 2 and 4. Links to staves outside the new range do not count.
    for (int i = sStaff; i < eStaff; ++i) {
        const Staff* st = sc->staff(i);
        bool taken = false;
        if (st && st->links()) {
            for (int k : fill) {
                if (st->links()->contains(sc->staff(k))) {
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) {
            fill.push_back(i);
        }
    }

    // Counted after the InsertMStaff commands, as the searches below run over the tracks of the
    // whole measure and not just the new ones.
    const int ntracks = int(mstaves().size()) * VOICES;
    for (int i : fill) {
        const int track = i * VOICES;
        if (createRest) {
            // The last argument is true only if the real length equals the signature: a full 4/4
            // bar passes true, a pickup of 1/4 in 4/4 passes false.
            sc->setRest(tick(), track, ticks(), false, nullptr, ticks() == timesig());
        }
        if (ts) {
            // The first time signature on any track serves as the model. If there is none, a
            // temporary one with the nominal signature takes its place; it never enters the score
            // and is deleted below.
            TimeSig* found = nullptr;
            for (int t = 0; t < ntracks; ++t) {
                Element* e = ts->element(t);
                if (e && e->type() == ElementType::TIME_SIG) {
                    found = static_cast<TimeSig*>(e);
                    break;
                }
            }
            TimeSig* temp = nullptr;
            if (!found) {
                temp = new TimeSig(sc);
                temp->setSig(timesig());
                found = temp;
            }
            // Equal numerator and denominator mean a stretch of 1. A signature with another
            // stretch is local to its staff and is not carried over to the new one.
            if (found->stretch().numerator() == found->stretch().denominator()) {
                TimeSig* copy = new TimeSig(sc);
                copy->setFrom(found);
                copy->setTrack(track);
                copy->setParent(ts);
                copy->setSig(found->sig());
                sc->undoAddElement(copy);
            }
            delete temp;
        }
        if (bs) {
            // Takes the first bar line that is not generated and stops after one copy. The clone
            // keeps its look, but its span comes from the new staff, since the span of the source
            // staff need not fit here.
            for (int t = 0; t < ntracks; ++t) {
                Element* e = bs->element(t);
                if (!e || e->type() != ElementType::BAR_LINE || e->generated()) {
                    continue;
                }
                BarLine* bl = static_cast<BarLine*>(e->clone());
                const Staff* st = sc->staff(i);
                bl->setSpanStaff(st ? st->barLineSpan() : 0);
                bl->setTrack(track);
                bl->setParent(bs);
                bl->setGenerated(false);
                sc->undoAddElement(bl);
                break;
            }
        }
    }
}

// Empties the staves before taking them away: elements are picked by track and staff index, which
// must still have their old meaning at that point. RemoveStaves and the MStaff removals therefore
// come last.
void Measure::cmdRemoveStaves(int sStaff, int eStaff)
{
    Score* sc = score();
    const int sTrack = sStaff * VOICES;
    const int eTrack = eStaff * VOICES;
    // Unlinking comes first, so the removal concerns this element alone and not its linked
    // counterparts.
    auto takeOut = [sc](Element* e) {
        e->undoUnlink();
        sc->undo(new RemoveElement(e));
    };
    // Elements with the system flag stay, even if their staff is in the range, because they belong
    // to the whole system.
    auto onStaves = [sStaff, eStaff](const Element* e) {
        return e->staffIdx() >= sStaff && e->staffIdx() < eStaff && !e->systemFlag();
    };

    for (Segment* s = first(); s; s = s->next()) {
        for (int track = eTrack - 1; track >= sTrack; --track) {
            if (Element* e = s->element(track)) {
                takeOut(e);
            }
        }
        // Loops over a copy, because taking out an annotation changes the segment's own list.
        const std::vector<Element*> annotations = s->annotations();
        for (Element* e : annotations) {
            if (onStaves(e)) {
                takeOut(e);
            }
        }
    }
    const std::vector<Element*> elements = el();
    for (Element* e : elements) {
        // Track -1 marks an element that belongs to no staff; it stays with the measure.
        if (e->track() != -1 && onStaves(e)) {
            takeOut(e);
        }
    }
    sc->undo(new RemoveStaves(this, sStaff, eStaff));
    // Goes from the highest index down so that the lower ones keep their place. Removing 2 before
    // 3 would move old entry 3 to index 2, and the next lookup would hit the wrong MStaff.
    for (int i = eStaff - 1; i >= sStaff; --i) {
        sc->undo(new RemoveMStaff(this, mstaves()[size_t(i)], i));
    }
}

// The time after the old end moves; the master score's voices are cut
// from their end or filled with rests.
void Measure::adjustToLen(Fraction nf, bool appendRestsIfNecessary)
{
    Score* sc = score();
    const Fraction ol = ticks();
    const Fraction diff = nf - ol;
    const Fraction zero(0, 1);

    // Must be read before the length changes. Shortening a 4/4 bar at tick 0 to 3/4 gives diff
    // -1/4 and moves the start back to 3/4; lengthening it to 5/4 keeps the start at 4/4.
    Fraction startTick = endTick();
    if (diff < zero) {
        startTick += diff;
    }
    sc->undoInsertTime(startTick, diff);
    sc->undo(new InsertTime(sc, startTick, diff));

    // The new length goes to the measure at this tick in each score of the list; a score with no
    // measure there is skipped.
    for (Score* s : sc->masterScore()->scoreList()) {
        Measure* m = s->tick2measure(tick());
        if (!m) {
            continue;
        }
        s->undo(new ChangeMeasureLen(m, nf));
        if (nf > ol) {
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
                // These segments belong at the end of the bar, so they go to the new relative end,
                // 5/4 when a 4/4 bar grows to 5/4.
                if (seg->isType(SegmentType::EndBarLine) || seg->isType(SegmentType::KeySigAnnounce)
                    || seg->isType(SegmentType::TimeSigAnnounce)) {
                    seg->setRtick(nf);
                }
            }
        }
    }

    Score* s = sc->masterScore();
    Measure* m = s->tick2measure(tick());
    if (!m) {
        return;
    }
    for (int staffIdx : s->uniqueStaves()) {
        const int strack = staffIdx * VOICES;
        const int etrack = strack + VOICES;
        // Counted over all voices of the staff. The rest pointer ends up at the last rest found,
        // so it is used only when the count is exactly one.
        int rests = 0;
        int chords = 0;
        Rest* rest = nullptr;
        for (Segment* seg = m->first(); seg; seg = seg->next()) {
            for (int track = strack; track < etrack; ++track) {
                Element* e = seg->element(track);
                if (!e) {
                    continue;
                }
                if (e->type() == ElementType::REST) {
                    ++rests;
                    rest = static_cast<Rest*>(e);
                } else if (e->type() == ElementType::CHORD) {
                    ++chords;
                }
            }
        }
        // Factor from score time to staff time. Lengths stored in rests are multiplied by it,
        // while positions in the score are not.
        const Fraction stretch = s->staff(staffIdx)->timeStretch(m->tick());

        if (rests == 1 && chords == 0) {
            // A lone rest that fills the nominal signature becomes a measure rest, so no splitting
            // into note values is needed.
            if (timesig() == nf) {
                rest->undoChangeProperty(Pid::DURATION, QVariant::fromValue((nf * stretch).reduced()));
                rest->undoChangeProperty(Pid::DURATION_TYPE,
                                         QVariant::fromValue(TDuration(TDuration::DurationType::V_MEASURE)));
                continue;
            }
            // The lone rest is split into plain values. If 5/8 at stretch 1 yields 1/2 and 1/8,
            // the old rest becomes the 1/2 and a new one of 1/8 goes in 1/2 after the start. An
            // empty list leaves the rest as it was.
            const std::vector<TDuration> durations = toDurationList(nf * stretch, false);
            if (durations.empty()) {
                continue;
            }
            for (ScoreElement* e : rest->linkList()) {
                e->undoChangeProperty(Pid::DURATION, QVariant::fromValue(durations[0].fraction()));
                e->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(durations[0]));
            }
            // Advances by actualTicks() and not by the nominal fraction, because positions are in
            // score time even on a stretched staff.
            Fraction rt = m->tick() + rest->actualTicks();
            for (size_t i = 1; i < durations.size(); ++i) {
                Rest* r = new Rest(s, durations[i]);
                r->setTicks(durations[i].fraction());
                r->setTrack(rest->track());
                s->undoAddCR(r, m, rt);
                rt += r->actualTicks();
            }
            continue;
        }

        for (int track = strack; track < etrack; ++track) {
            // Score time still to be settled: negative while something must be cut, positive when
            // a gap is left. Cutting 4/4 to 3/4 starts at -1/4; removing a final half note gives
            // +1/4, so a rest of 1/4 is needed at 1/2.
            Fraction n = diff;
            bool touched = false;
            if (n < zero) {
                for (Segment* seg = m->last(); seg;) {
                    // Fetched before anything is removed, so the backward walk does not depend on
                    // seg afterwards.
                    Segment* pseg = seg->prev();
                    if (seg->isChordRestType()) {
                        const std::vector<Element*> annotations = seg->annotations();
                        for (Element* a : annotations) {
                            if (a->track() == track) {
                                s->undoRemoveElement(a);
                            }
                        }
                        Element* e = seg->element(track);
                        if (e && e->isChordRest()) {
                            ChordRest* cr = static_cast<ChordRest*>(e);
                            const Fraction actual = cr->actualTicks();
                            if (cr->durationType().isMeasure()) {
                                // a measure rest that is cut becomes a plain value; through undo so
                                // that undoing the cut brings back the measure rest
                                cr->undoChangeProperty(Pid::DURATION_TYPE, QVariant::fromValue(TDuration(actual)));
                            }
                            n += actual;
                            s->undoRemoveElement(cr);
                            if (n >= zero) {
                                break;
                            }
                        }
                    } else if (seg->isType(SegmentType::Breath)) {
                        // A breath passed on the way back from the end goes too, since the notes
                        // around it are being cut.
                        if (Element* e = seg->element(track)) {
                            s->undoRemoveElement(e);
                        }
                    }
                    seg = pseg;
                }
                touched = true;
            }
            // When the bar grows, only the first voice gets a rest. When it shrinks, any voice
            // can, provided the last removed chord or rest reached back before the new end; an
            // empty voice keeps a negative n and gets none.
            if (appendRestsIfNecessary && n > zero && (touched || track % VOICES == 0)) {
                s->setRest(m->tick() + nf - n, track, n * stretch, false, nullptr, false);
            }
        }
    }

    // Only shortening removes the slurs held by the measure, and it removes all of them. The list
    // is copied because removal changes it.
    if (diff < zero) {
        const std::vector<Element*> elements = m->el();
        for (Element* e : elements) {
            if (e->type() == ElementType::SLUR) {
                s->undoRemoveElement(e);
            }
        }
    }
}

// An empty voice is filled from its first chord-rest position. A voice
// that is empty in the whole measure, which Score::setRest leaves empty,
// gets a measure rest.
void Measure::createVoice(int track)
{
    // Nothing happens if the measure has no chord-rest segment or the voice already has an element
    // at the first one.
    Segment* s = first(SegmentType::ChordRest);
    if (!s || s->element(track)) {
        return;
    }
    score()->setRest(s->tick(), track, ticks(), true, nullptr, true);
    if (!hasVoice(track)) {
        score()->addRest(s->tick(), track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
    }
}

RepeatMeasure* Measure::cmdInsertRepeatMeasure(int staffIdx)
{
    Score* sc = score();
    // Clears the selection first, so that it cannot go on holding elements removed below.
    sc->select(nullptr, SelectType::SINGLE, 0);
    const int strack = staffIdx * VOICES;
    for (Segment* s = first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (int track = strack; track < strack + VOICES; ++track) {
            if (Element* e = s->element(track)) {
                sc->undoRemoveElement(e);
            }
        }
    }
    // Asked for after the removals, so the sign gets a segment at relative tick 0 whatever became
    // of the emptied ones.
    Segment* seg = undoGetSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    RepeatMeasure* rm = new RepeatMeasure(sc);
    rm->setTrack(strack);
    rm->setParent(seg);
    rm->setDurationType(TDuration::DurationType::V_MEASURE);
    // The length is the measure's length in the time of this staff, not in score time.
    rm->setTicks(stretchedLen(sc->staff(staffIdx)));
    sc->undoAddCR(rm, this, tick());

    const std::vector<Element*> elements = el();
    // Slurs are in the measure's own element list, which the segment loop above does not reach;
    // those of other staves are kept.
    for (Element* e : elements) {
        if (e->type() == ElementType::SLUR && e->staffIdx() == staffIdx) {
            sc->undoRemoveElement(e);
        }
    }
    return rm;
}

}  // namespace Cv
