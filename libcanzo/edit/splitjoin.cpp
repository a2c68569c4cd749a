// Splitting a measure in two and joining measures into one, the music kept
// through a score range.

#include "model/score.h"

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/scorerange.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "spanners/tie.h"
#include "core/utils.h"

namespace Cv {

namespace {

// The spanners whose copies a range read from stick to etick holds: the
// originals are removed before the copies come back.
std::vector<Spanner*> spannersInRange(const Score* score, const Fraction& stick, const Fraction& etick)
{
    std::vector<Spanner*> l;
    for (const auto& i : score->spannerMap().map()) {
        Spanner* s = i.second;
        // Only the start decides, with stick counted in and etick out: for a range from 0/1 to 4/4
        // a spanner from 3/4 to 6/4 is taken, one that starts at 4/4 is not.
        if (s->tick() >= stick && s->tick() < etick && s->track() >= 0 && s->track() < score->ntracks()) {
            l.push_back(s);
        }
    }
    return l;
}

// A length in the denominator of the measure's length, so that halves of
// 4/4 are 2/4 and not 1/2.
Fraction splitPartLength(Fraction len, const Measure* m)
{
    len.reduce();
    const int mden = m->ticks().denominator();
    // In a 4/4 measure a half comes in as 1/2, so k is 4 / 2 = 2 and the result is 2/4. A part
    // with an equal or finer denominator stays reduced: 1/8 cut off 4/4 leaves 1/8 and 7/8.
    if (len.denominator() < mden && mden % m->timesig().denominator() == 0) {
        const int k = mden / len.denominator();
        len = Fraction(len.numerator() * k, len.denominator() * k);
    }
    return len;
}

}  // namespace

void Score::cmdSplitMeasure(ChordRest* cr)
{
    startCmd();
    splitMeasure(cr->segment());
    endCmd();
}

// Replaces the measure by two empty ones in every score and writes the music read beforehand into
// them. A refused split only sets an error code and returns before anything is changed. It opens
// no command itself; cmdSplitMeasure does that.
void Score::splitMeasure(Segment* segment)
{
    // A cut at the very start would leave a first part of zero length.
    if (segment->rtick().isZero()) {
        Canzo::_error = 10;
        return;
    }
    if (segment->splitsTuplet()) {
        Canzo::_error = 11;
        return;
    }
    Measure* measure = segment->measure();
    const Fraction splitTick = segment->tick();
    ScoreRange range;
    range.read(measure->first(), measure->last());

    const Fraction stick = measure->tick();
    const Fraction etick = measure->endTick();
    const std::vector<Spanner*> copied = spannersInRange(this, stick, etick);
    struct SpannerValues {
        Spanner* spanner;
        Fraction tick;
        Fraction ticks;
    };
    // Spanners that are not copied but touch the measure. Their tick and length are noted before
    // time is removed and inserted, since both steps may alter them, and are put back at the end.
    std::vector<SpannerValues> kept;
    for (const auto& i : spannerMap().map()) {
        Spanner* s = i.second;
        if (std::find(copied.begin(), copied.end(), s) != copied.end()) {
            continue;
        }
        Element* start = s->startElement();
        Element* end = s->endElement();
        // Elements inside the measure go away with it, so a spanner must not keep one as its start
        // or end.
        if (s->tick() >= stick && s->tick() < etick) {
            start = nullptr;
        }
        if (s->tick2() >= stick && s->tick2() < etick) {
            end = nullptr;
        }
        if (start != s->startElement() || end != s->endElement()) {
            kept.push_back({ s, s->tick(), s->ticks() });
            undoChangeSpannerElements(s, start, end);
        } else if (s->tick() < stick && s->tick2() > stick) {
            kept.push_back({ s, s->tick(), s->ticks() });
        }
    }
    // the range brings these back once
    for (Spanner* s : copied) {
        undoRemoveElement(s);
    }

    MeasureBase* next = measure->next();

    // ties into the measure are taken out through undo, so that undo gives
    // them back, and made again afterwards
    const std::vector<Tie*> ties = undoTakeTiesInto(measure, measure);

    const Fraction mlen = measure->ticks();
    // the measure goes in every score: the new ones come into all of them
    for (Score* s : masterScore()->scoreList()) {
        if (Measure* lm = s == this ? measure : s->tick2measure(stick)) {
            s->undoRemoveMeasures(lm, lm, true);
        }
    }
    // A negative length removes time: for a 4/4 measure this is -4/4 at stick, which shortens or
    // moves the spanners reaching past it.
    undoInsertTime(stick, -mlen);

    // Built back to front: the second part goes before next, then the first part before the
    // second.
    Measure* m2 = static_cast<Measure*>(insertMeasure(ElementType::MEASURE, next, true, false));
    Measure* m1 = static_cast<Measure*>(insertMeasure(ElementType::MEASURE, m2, true, false));
    // The old measure has left the score but still supplies its length and time signature. A 4/4
    // measure cut at its last quarter gives 3/4 and 1/4.
    const Fraction len1 = splitPartLength(splitTick - stick, measure);
    const Fraction len2 = splitPartLength(mlen - (splitTick - stick), measure);
    // Both parts keep the old nominal time signature in each score; only their actual lengths
    // differ from it.
    for (Score* s : masterScore()->scoreList()) {
        Measure* first = s == this ? m1 : s->tick2measure(stick);
        for (Measure* m : { first, first ? first->nextMeasure() : nullptr }) {
            if (m) {
                m->undoChangeProperty(Pid::TIMESIG_NOMINAL, QVariant::fromValue(measure->timesig()));
            }
        }
    }
    m1->adjustToLen(len1, false);
    m2->adjustToLen(len2, false);

    // Both measures need their final lengths before the music is laid into them.
    range.write(this, m1->tick());

    // This has to follow the write, as the end notes are searched for in the new music.
    undoTieAgain(ties);
    for (const SpannerValues& v : kept) {
        if (v.spanner->tick() != v.tick) {
            v.spanner->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(v.tick));
        }
        if (v.spanner->ticks() != v.ticks) {
            v.spanner->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(v.ticks));
        }
    }
}

// Puts one measure, as long as m1 to m2 together, in their place and writes their music back into
// it. Nothing happens if either measure is null.
void Score::cmdJoinMeasure(Measure* m1, Measure* m2)
{
    if (!m1 || !m2) {
        return;
    }
    // A multi-measure rest stands for several measures, so the range is widened to the first and
    // last real ones.
    if (m1->mmRestCount() > 0) {
        m1 = m1->mmRestFirst();
    }
    if (m2->mmRestCount() > 0) {
        m2 = m2->mmRestLast();
    }
    startCmd();
    deselectAll();

    ScoreRange range;
    range.read(m1->first(), m2->last());

    const Fraction tick1 = m1->tick();
    const Fraction tick2 = m2->endTick();
    std::vector<Spanner*> removed = spannersInRange(this, tick1, tick2);
    for (const auto& i : spannerMap().findContained(tick1.ticks(), tick2.ticks())) {
        // A spanner may turn up in both lookups but must be removed only once.
        if (std::find(removed.begin(), removed.end(), i.value) == removed.end()) {
            removed.push_back(i.value);
        }
    }
    for (Spanner* s : removed) {
        undoRemoveElement(s);
    }
    for (const auto& i : spannerMap().map()) {
        Spanner* s = i.second;
        if (s->tick() >= tick1 && s->tick() < tick2) {
            s->setStartElement(nullptr);
        }
        if (s->tick2() >= tick1 && s->tick2() < tick2) {
            s->setEndElement(nullptr);
        }
    }

    // The follower, the time signature and the length are all read before the measures are
    // deleted. The joined measure takes m1's time signature, whatever the others have.
    MeasureBase* next = m2->next();
    const Fraction timesig = m1->timesig();
    Fraction len(0, 1);
    // Adds up actual lengths, so 3/4 and 1/4 join to a whole note. The walk ends after m2.
    for (Measure* m = m1; m; m = m->nextMeasure()) {
        len += m->ticks();
        if (m == m2) {
            break;
        }
    }
    // ties into the joined measures end on the music written back
    const std::vector<Tie*> ties = undoTakeTiesInto(m1, m2);
    // This also takes the time out of the spanners, so there is no separate undoInsertTime as in
    // splitMeasure.
    deleteMeasures(m1, m2, true);

    insertMeasure(ElementType::MEASURE, next, true, true);
    for (Score* s : masterScore()->scoreList()) {
        if (Measure* m = s->tick2measure(tick1)) {
            m->undoChangeProperty(Pid::TIMESIG_NOMINAL, QVariant::fromValue(timesig));
        }
    }
    // Without a next the joined measures ended the score, and the new one is then its last.
    Measure* inserted = next ? next->prevMeasure() : lastMeasure();
    inserted->adjustToLen(len, false);

    range.write(this, tick1);
    undoTieAgain(ties);
    endCmd();
}

}  // namespace Cv
