// Appending another score's measures to this one.

#include "score.h"

#include "signatures/keysig.h"
#include "masterscore.h"
#include "measure.h"
#include "notes/rest.h"
#include "staff.h"
#include "signatures/timesig.h"

namespace Cv {

// Copies the measures of another score onto the end of this one and mends the seam between them.
// appendScore checks that the source fits, sets breaks on the current last measure base and hands
// the whole source to appendMeasuresFromScore. That method clones each measure base, adds it at
// the end, lets registerSignatures fill the staff maps and puts rests into silent staves. Last,
// joinSignatures compares the maps at the seam with those of the source. It relies on the maps
// being filled by then, since it reads from them what is in force at the seam and one tick
// earlier.
bool Score::appendScore(Score* score, bool addPageBreak, bool addSectionBreak)
{
    // The source may have fewer parts or staves than this score but not more, and this score needs
    // a last measure base to carry the breaks. A refusal comes before anything is changed in
    // either score.
    if (parts().size() < score->parts().size() || nstaves() < score->nstaves() || !last()) {
        return false;
    }
    MeasureBase* lmb = last();
    if (addPageBreak) {
        if (!lmb->pageBreak()) {
            // The line break goes first, so that the page break replaces it instead of standing
            // beside it.
            lmb->undoSetBreak(false, LayoutBreak::LINE);
            lmb->undoSetBreak(true, LayoutBreak::PAGE);
        }
    } else if (!lmb->lineBreak() && !lmb->pageBreak()) {
        // An existing page break is enough here, as it starts a new line too.
        lmb->undoSetBreak(true, LayoutBreak::LINE);
    }
    if (addSectionBreak && !lmb->sectionBreak()) {
        lmb->undoSetBreak(true, LayoutBreak::SECTION);
    }
    // The source score itself is switched, not this one, and before the cloning, so that the
    // copies already follow this score's concert pitch setting.
    if (score->styleB(Sid::concertPitch) != styleB(Sid::concertPitch)) {
        score->cmdConcertPitchChanged(styleB(Sid::concertPitch));
    }
    appendMeasuresFromScore(score, Fraction(0, 1), score->last()->endTick());
    masterScore()->setLayoutAll();
    return true;
}

// The key signatures, clefs and time signatures of a copied measure enter
// the maps of the staves, as adding them to their segments would: a copy
// is made in its source score, outside this score's segments.
static void registerSignatures(Measure* m)
{
    // The staves are found through the measure, so the copy must have been given its new score
    // before this is called.
    Score* score = m->score();
    for (Segment* s = m->first(); s; s = s->next()) {
        for (int staffIdx = 0; staffIdx < score->nstaves(); ++staffIdx) {
            // Signatures and clefs are looked for on the first voice's track of a staff only.
            Element* e = s->element(staffIdx * VOICES);
            if (!e) {
                continue;
            }
            Staff* st = score->staff(staffIdx);
            switch (e->type()) {
            case ElementType::KEY_SIG:
                // A generated key signature makes no entry in the key map; joinSignatures settles
                // the key at the seam without it.
                if (!e->generated()) {
                    st->setKey(s->tick(), static_cast<KeySig*>(e)->keySigEvent());
                }
                break;
            case ElementType::CLEF:
                st->setClef(e);
                break;
            case ElementType::TIME_SIG:
                st->addTimeSig(static_cast<TimeSig*>(e));
                break;
            default:
                break;
            }
        }
    }
}

// The element of track in the first segment of type st in m, or null.
static Element* firstOfType(Measure* m, SegmentType st, int track, Segment** seg)
{
    *seg = m->first(st);
    // The segment can exist with nothing on this track, so seg may be set although null is
    // returned. Callers use seg only after testing the element.
    return *seg ? (*seg)->element(track) : nullptr;
}

// Equal signatures with a different stretch count as different, and so as a change at the seam.
static bool sameTimeSig(const TimeSig* a, const TimeSig* b)
{
    return a->sig().identical(b->sig()) && a->stretch() == b->stretch();
}

// Keys, time signatures and clefs stay continuous at the seam: one
// repeating what is in force is taken out, one that changes is written.
// Staves that the source score does not have are left alone.
static void joinSignatures(Score* score, const Score* src, Measure* fm, const Fraction& sourceTick)
{
    const Fraction tick = fm->tick();
    // One tick before the seam the maps still give what the old measures left in force.
    const Fraction before = tick - Fraction::fromTicks(1);
    const int nstaves = std::min(score->nstaves(), src->nstaves());
    for (int staffIdx = 0; staffIdx < nstaves; ++staffIdx) {
        Staff* st = score->staff(staffIdx);
        const Staff* sst = src->staff(staffIdx);
        const int track = staffIdx * VOICES;
        Segment* seg = nullptr;

        const KeySigEvent srcKey = sst->keySigEvent(sourceTick);
        if (st->keySigEvent(tick) == srcKey) {
            // Only an entry that starts exactly at the seam and repeats the key before it is taken
            // out. If the old part ends in G major and the source starts with a G major signature,
            // that copied signature goes.
            if (st->currentKeyTick(tick) == tick && st->keySigEvent(before) == srcKey) {
                if (Element* e = firstOfType(fm, SegmentType::KeySig, track, &seg)) {
                    seg->remove(e);
                    delete e;
                }
            }
        } else {
            // The source key is in force without an entry in this score's map. For example, the
            // old part ends in D major and the source is in C major without writing a signature: D
            // would run on into the copies, so C is written at the seam.
            Segment* s = fm->undoGetSegmentR(SegmentType::KeySig, Fraction(0, 1));
            Element* e = s->element(track);
            if (e && e->type() == ElementType::KEY_SIG) {
                static_cast<KeySig*>(e)->setKeySigEvent(srcKey);
                // The element already sits in its segment, so nothing is added and the map has to
                // be set by hand.
                st->setKey(tick, srcKey);
            } else {
                KeySig* ks = new KeySig(score);
                ks->setTrack(track);
                ks->setKeySigEvent(srcKey);
                s->add(ks);
            }
        }

        const TimeSig* srcTs = sst->timeSig(sourceTick);
        const TimeSig* curTs = st->timeSig(tick);
        const TimeSig* prevTs = st->timeSig(before);
        // With 3/4 before the seam and 3/4 in the source, the copied signature is removed. With
        // 4/4 before it, prevTs differs from srcTs while curTs matches it, so neither branch
        // applies and the copied 3/4 stays.
        if ((!srcTs || !curTs || sameTimeSig(srcTs, curTs)) && st->currentTimeSigTick(tick) == tick && prevTs
            && srcTs && sameTimeSig(prevTs, srcTs)) {
            if (Element* e = firstOfType(fm, SegmentType::TimeSig, track, &seg)) {
                seg->remove(e);
                delete e;
            }
        } else if (srcTs && curTs && !sameTimeSig(srcTs, curTs)) {
            Segment* s = fm->undoGetSegmentR(SegmentType::TimeSig, Fraction(0, 1));
            if (!s->element(track)) {
                // The time signature in force belongs to the source score, so a clone is added,
                // with score and track set first.
                TimeSig* ts = srcTs->clone();
                ts->setScore(score);
                ts->setTrack(track);
                s->add(ts);
            }
        }

        const ClefTypeList srcClef = sst->clefType(sourceTick);
        if (st->clefType(tick) == srcClef) {
            if (st->currentClefTick(tick) == tick && st->clefType(before) == srcClef) {
                Element* e = firstOfType(fm, SegmentType::Clef, track, &seg);
                // The copied clef can stand in a plain clef segment or in a header one, so both
                // are searched.
                if (!e) {
                    e = firstOfType(fm, SegmentType::HeaderClef, track, &seg);
                }
                if (e) {
                    seg->remove(e);
                    delete e;
                }
            }
        } else {
            Segment* s = fm->undoGetSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
            if (!s->element(track)) {
                Clef* clef = new Clef(score);
                clef->setTrack(track);
                clef->setClefType(srcClef.concertClef);
                clef->setParent(s);
                score->undoAddElement(clef);
            }
        }
    }
}

// Measures are copied with their contents; ties and spanners between the
// copies are not reconnected yet.
bool Score::appendMeasuresFromScore(Score* score, const Fraction& startTick, const Fraction& endTick)
{
    // Both values are read before the loop, because adding a measure changes what last() returns.
    const bool seam = last() != nullptr;
    const Fraction tickOfAppend = seam ? last()->endTick() : Fraction(0, 1);
    MeasureBase* fmb = score->tick2measureBase(startTick);
    MeasureBase* emb = score->tick2measureBase(endTick);
    // startTick may lie inside a measure base, but copying begins at the start of that base, so
    // the source maps are read there.
    const Fraction sourceTick = fmb ? fmb->tick() : startTick;
    Fraction tick = tickOfAppend;
    for (MeasureBase* cmb = fmb; cmb && cmb != emb; cmb = cmb->next()) {
        MeasureBase* nmb = static_cast<MeasureBase*>(cmb->clone());
        nmb->setScore(this);
        nmb->setTick(tick);
        // The clone must not keep neighbours from the source's list when it is added to this one.
        nmb->setNext(nullptr);
        nmb->setPrev(nullptr);
        if (nmb->isMeasure()) {
            Measure* nm = static_cast<Measure*>(nmb);
            // Staves the source lacks are added to the copy: with two staves there and four here,
            // indices 2 and 3 are inserted.
            for (int idx = int(nm->mstaves().size()); idx < nstaves(); ++idx) {
                nm->insertStaff(staff(idx), idx);
            }
            // Only measures take up time; a frame shares its tick with whatever follows it.
            tick += nm->ticks();
        }
        addMeasure(nmb, nullptr);
        if (nmb->isMeasure()) {
            registerSignatures(static_cast<Measure*>(nmb));
        }
    }
    fixTicks();

    Measure* fm = tick2measure(tickOfAppend);
    for (Measure* m = fm; m; m = m->nextMeasure()) {
        for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
            Fraction len;
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (int track = staffIdx * VOICES; track < (staffIdx + 1) * VOICES; ++track) {
                    if (Element* e = s->element(track)) {
                        len += static_cast<ChordRest*>(e)->actualTicks();
                    }
                }
            }
            // The sum runs over all voices, so zero means that the staff has no chord or rest in
            // this measure, as can happen with a staff inserted above. It then gets a measure rest
            // in its first voice.
            if (len.isZero()) {
                addRest(m->tick(), staffIdx * VOICES, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
            }
        }
    }
    // Without earlier measures there is nothing to be continuous with, and the copied signatures
    // stay as they are.
    if (fm && seam) {
        joinSignatures(this, score, fm, sourceTick);
    }
    return true;
}

}  // namespace Cv
