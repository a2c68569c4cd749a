// The tempo map, the time-signature map and the ticks of the measures.

#include "score.h"

#include "marks/breath.h"
#include "marks/fermata.h"
#include "measure.h"
#include "playback/repeatlist.h"
#include "staff.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

// In beats per second: 2.0 is 120 beats a minute.
static constexpr double defaultTempo = 2.0;

// Equal numerators and denominators: 2/4 is not 4/8 here.
static bool sameTerms(const Fraction& a, const Fraction& b)
{
    return a.numerator() == b.numerator() && a.denominator() == b.denominator();
}

// A tempo that is not positive is refused: the map divides by it.
void Score::setTempo(const Fraction& tick, double bps)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(bps > 0.0)) {
        return;
    }
    tempomap()->setTempo(tick.ticks(), bps);
    // Playback times derive from the tempo map, so a playlist made before the change is out of
    // date.
    setPlaylistDirty();
}

void Score::setTempo(Segment* s, double bps)
{
    setTempo(s->tick(), bps);
}

void Score::removeTempo(const Fraction& tick)
{
    tempomap()->delTempo(tick.ticks());
    setPlaylistDirty();
}

// A pause of 0 seconds takes an earlier one back, as Segment::remove() does for a breath mark.
void Score::setPause(const Fraction& tick, double seconds)
{
    tempomap()->setPause(tick.ticks(), seconds);
    setPlaylistDirty();
}

double Score::tempo(const Fraction& tick) const
{
    return tempomap()->tempo(tick.ticks());
}

// The whole score: both maps are emptied at once, since the ticks of an
// endless range do not fit an int.
void Score::resetTempo()
{
    tempomap()->clear();
    // The map must not stay empty, so the default goes in at tick 0 straight after clearing.
    tempomap()->setTempo(0, defaultTempo);
    sigmap()->clear();
    // Without a measure there is no signature to enter, and the signature map stays empty.
    if (Measure* m = firstMeasure()) {
        sigmap()->add(0, SigEvent(m->ticks(), m->timesig(), 0));
    }
}

void Score::resetTempoRange(const Fraction& tick1, const Fraction& tick2)
{
    // Clearing a range that holds tick 0 also removes the entries the maps start with, so they are
    // put back. The range from 0 to 4/4 needs this, the one from 4/4 to 8/4 does not. The sign of
    // the numerator is enough for the test.
    const bool zeroInRange = tick1.numerator() <= 0 && tick2.numerator() > 0;
    tempomap()->clearRange(tick1.ticks(), tick2.ticks());
    if (zeroInRange) {
        tempomap()->setTempo(0, defaultTempo);
    }
    sigmap()->clearRange(tick1.ticks(), tick2.ticks());
    if (zeroInRange) {
        if (Measure* m = firstMeasure()) {
            sigmap()->add(0, SigEvent(m->ticks(), m->timesig(), 0));
        }
    }
}

// The largest pause of the breath marks in s.
static double breathPause(const Segment* s)
{
    double pause = 0.0;
    for (const Element* e : s->elist()) {
        if (e && e->type() == ElementType::BREATH) {
            pause = qMax(pause, static_cast<const Breath*>(e)->pause());
        }
    }
    return pause;
}

// What measure m gives the maps: pauses of section breaks and breath marks,
// tempo texts, fermatas that stretch their segment, the staves' local time
// signatures and a signature event where the bar changes. Part scores only
// refill the staves' time signatures.
void Score::rebuildTempoAndTimeSigMaps(Measure* measure)
{
    const bool master = isMaster();
    if (master) {
        const Fraction start = measure->tick();
        // Old entries go first, so rebuilding the same measure again does not leave stale ones
        // behind.
        resetTempoRange(start, measure->endTick());

        // A section break's pause falls on the tick where its measure base ends, which is this
        // measure's start and was just cleared. The walk passes frames without length and ends
        // after the measure before them.
        for (MeasureBase* mb = measure->prev(); mb && mb->endTick() == start; mb = mb->prev()) {
            const double pause = mb->pause();
            if (pause != 0.0) {
                setPause(start, pause);
            }
        }
        // Breath marks at the end of the previous measure have this measure's start tick as well,
        // so their pauses were cleared too. prev1() crosses the bar line to find them.
        for (Segment* s = measure->first(); s && s->tick() == start; s = s->prev1()) {
            if (s->isType(SegmentType::Breath)) {
                const double pause = breathPause(s);
                if (pause != 0.0) {
                    setPause(start, pause);
                }
            }
        }
    }

    for (Segment* segment = measure->first(); segment; segment = segment->next()) {
        if (segment->isType(SegmentType::Breath)) {
            if (master) {
                const double pause = breathPause(segment);
                if (pause != 0.0) {
                    setPause(segment->tick(), pause);
                }
            }
        } else if (segment->isType(SegmentType::TimeSig)) {
            // A staff's time signature sits in the track of its first voice. This part runs for
            // part scores as well, since the lists belong to their own staves.
            for (int staffIdx = 0; staffIdx < _staves.size(); ++staffIdx) {
                if (Element* e = segment->element(staffIdx * VOICES)) {
                    _staves[staffIdx]->addTimeSig(static_cast<TimeSig*>(e));
                }
            }
        } else if (segment->isChordRestType() && master) {
            double stretch = 0.0;
            for (Element* e : segment->annotations()) {
                if (e->type() == ElementType::FERMATA) {
                    const Fermata* f = static_cast<const Fermata*>(e);
                    if (f->play()) {
                        // Of several fermatas that play, the longest stretch counts. It stays 0
                        // when there is none.
                        stretch = qMax(stretch, f->timeStretch());
                    }
                } else if (e->type() == ElementType::TEMPO) {
                    TempoText* tt = static_cast<TempoText*>(e);
                    // A relative tempo has to be worked out before tempo() is read.
                    if (tt->isRelative()) {
                        tt->updateRelative();
                    }
                    setTempo(tt->segment(), tt->tempo());
                }
            }
            // Comes after the annotation loop, so a tempo text on the same segment is already in
            // the map when the old tempo is read.
            if (stretch != 0.0 && stretch != 1.0) {
                // only the stretched segment plays slower
                const double otempo = tempomap()->tempo(segment->tick().ticks());
                // A tempo of 2.0 with a stretch of 2 becomes 1.0 for this segment.
                setTempo(segment->tick(), otempo / stretch);
                // The old tempo returns 1/1920 of a whole note before the segment ends, which
                // leaves the next segment's own tick free. For a quarter at tick 0 that is
                // 479/1920. A tempo already entered at this point is kept.
                const Fraction etick = segment->tick() + segment->ticks() - Fraction(1, 1920);
                if (tempomap()->find(etick.ticks()) == tempomap()->end()) {
                    setTempo(etick, otempo);
                }
            }
        }
    }

    if (!master) {
        return;
    }
    Fraction len = measure->ticks();
    // A multi-measure rest is as long as the measures it covers, but the map needs the length of a
    // single bar, taken from the first of them.
    if (measure->mmRestCount() > 0) {
        if (Measure* fm = measure->mmRestFirst()) {
            len = fm->ticks();
        }
    }
    const Measure* pm = measure->prevMeasure();
    // The first measure's event was already entered when the range holding tick 0 was reset.
    if (!pm) {
        return;
    }
    // The length is compared besides the signature, so a full 4/4 bar after a pickup of 1/4 gets
    // its own event although the signature is the same.
    if (sameTerms(pm->ticks(), len) && sameTerms(pm->timesig(), measure->timesig())) {
        return;
    }
    sigmap()->add(measure->tick().ticks(), SigEvent(len, measure->timesig(), measure->no()));
}

void Score::fixTicks()
{
    Measure* fm = firstMeasure();
    if (!fm) {
        return;
    }
    for (Staff* staff : qAsConst(_staves)) {
        // The staves' lists are refilled measure by measure in the loop below.
        staff->clearTimeSig();
    }
    if (isMaster()) {
        tempomap()->clear();
        sigmap()->clear();
        sigmap()->add(0, SigEvent(fm->ticks(), fm->timesig(), 0));
    }
    Fraction tick(0, 1);
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        if (!mb->isMeasure()) {
            // Frames take the current tick but do not advance it.
            mb->setTick(tick);
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        // The measure is moved by the difference, which can be negative.
        const Fraction diff = tick - m->tick();
        const Fraction len = m->ticks();
        m->moveTicks(diff);
        if (Measure* mmr = m->mmRest()) {
            mmr->moveTicks(diff);
        }
        // Must follow moveTicks(), because the map entries are made from the new ticks. Going from
        // front to back also means that the tempo a fermata reads already reflects the measures
        // before it.
        rebuildTempoAndTimeSigMaps(m);
        tick += len;
    }
    // Without any tempo entry the default has to be there for lookups.
    if (tempomap()->empty()) {
        tempomap()->setTempo(0, defaultTempo);
    }
}

double Score::utick2utime(int tick) const
{
    return repeatList()->utick2utime(tick);
}

int Score::utime2utick(double utime) const
{
    return repeatList()->utime2utick(utime);
}

}  // namespace Cv
