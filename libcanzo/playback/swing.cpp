// Swing and capo texts into the staves' maps, and swing timing of chords.

#include "notes/chord.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/stafftextbase.h"

namespace Cv {

// Every staff or system text with text, in score order.
template<typename F>
static void forEachPlaybackText(Score* score, F f)
{
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (Element* e : s->annotations()) {
            if ((e->type() == ElementType::STAFF_TEXT || e->type() == ElementType::SYSTEM_TEXT)) {
                StaffTextBase* t = static_cast<StaffTextBase*>(e);
                if (!t->xmlText().isEmpty()) {
                    f(s, t);
                }
            }
        }
    }
}

// Both map builders clear each staff's list before looking for measures, so entries of deleted
// texts disappear even when the score has become empty.
void Score::updateSwing()
{
    for (Staff* st : staves()) {
        st->clearSwingList();
    }
    if (!firstMeasure()) {
        return;
    }
    forEachPlaybackText(this, [this](Segment* s, StaffTextBase* t) {
        if (!t->swing()) {
            return;
        }
        // A text with the system flag swings every staff from its tick on; any other reaches only
        // its own staff, and is skipped if that staff does not exist.
        if (t->systemFlag()) {
            for (Staff* st : staves()) {
                st->insertIntoSwingList(s->tick(), t->swingParameters());
            }
        } else if (Staff* st = staff(t->staffIdx())) {
            st->insertIntoSwingList(s->tick(), t->swingParameters());
        }
    });
}

// Works like updateSwing, but the system flag is not consulted: the entry goes to the text's own
// staff alone. A capo of 0 adds no entry.
void Score::updateCapo()
{
    for (Staff* st : staves()) {
        st->clearCapoList();
    }
    if (!firstMeasure()) {
        return;
    }
    forEachPlaybackText(this, [this](Segment* s, StaffTextBase* t) {
        Staff* st = staff(t->staffIdx());
        if (t->capo() != 0 && st) {
            st->insertCapo(s->tick(), t->capo());
        }
    });
}

// True when cr or the chord or rest before it is shorter than the swing unit; with unit 240, a
// sixteenth of 120 ticks on either side is enough. A null cr, as at the end of the score, counts
// as not subdivided.
bool Score::isSubdivided(ChordRest* cr, int swingUnit)
{
    if (!cr) {
        return false;
    }
    if (cr->actualTicks().ticks() < swingUnit) {
        return true;
    }
    const ChordRest* prev = prevChordRest(cr);
    return prev && prev->actualTicks().ticks() < swingUnit;
}

// Adds to ontime in thousandths of the chord's duration and to gateTime in hundredths. swingUnit
// must not be 0, because twice its value is the divisor of the remainders below.
void Score::swingAdjustParams(Chord* chord, int& gateTime, int& ontime, int swingUnit, int swingRatio)
{
    const Measure* m = chord->measure();
    Fraction position = chord->tick() - m->tick();
    const MeasureBase* before = m->prev();
    if (!before || before->lineBreak() || before->pageBreak() || before->sectionBreak()
        || before->type() != ElementType::MEASURE) {
        // a short measure after a break may be a pickup: counted from the bar's end
        const Fraction offset = m->timesig() - m->ticks();
        // An opening measure of one eighth in 4/4 has an offset of 7/8, so its note counts from
        // tick 1680; 1680 % 480 is 240, which makes it an off-beat.
        if (offset > Fraction(0, 1)) {
            position += offset;
        }
    }
    const int beat = 2 * swingUnit;
    const int duration = chord->actualTicks().ticks();
    if (duration <= 0) {
        return;
    }
    // With unit 240, ratio 60 and an eighth of 240 ticks this is 480 * 0.1 / 240 * 1000 = 200: the
    // off-beat starts 48 ticks late, at 288 of 480.
    const double adjust = double(beat) * (swingRatio - 50) / 100.0 / duration * 1000.0;
    if (position.ticks() % beat == swingUnit && !isSubdivided(chord, swingUnit)) {
        ontime = int(ontime + adjust);
    }
    // A chord ending on the off-beat is stretched to meet the delayed next one: 200 / 10 adds 20
    // per cent, again 48 ticks. If the next chord is subdivided it is not delayed, so this one
    // keeps its length.
    const int end = position.ticks() + duration;
    if (end % beat == swingUnit && !isSubdivided(nextChordRest(chord), swingUnit)) {
        gateTime = int(gateTime + adjust / 10.0);
    }
}

}  // namespace Cv
