#ifndef CV_TEST_SCOREFIXTURE_H
#define CV_TEST_SCOREFIXTURE_H

// A master score built by hand: parts with staves, measures appended at the
// end, segments and elements put into them.

#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "testelement.h"

namespace CvTest {

class ScoreFixture : public ElementTestBase
{
protected:
    // A part with n staves at the bottom of the score.
    Part* addPart(int n, Score* s = nullptr)
    {
        Score* sc = s ? s : score.get();
        Part* p = new Part(sc);
        for (int i = 0; i < n; ++i) {
            Staff* st = new Staff(sc);
            p->insertStaff(st, i);
            sc->staves().append(st);
        }
        sc->parts().append(p);
        return p;
    }

    // A measure of length len (time signature sig, len when not given) at the end.
    Measure* appendMeasure(const Fraction& len = Fraction(4, 4), const Fraction& sig = Fraction(0, 1),
                           Score* s = nullptr)
    {
        Score* sc = s ? s : score.get();
        Measure* m = new Measure(sc);
        m->setTick(sc->last() ? sc->last()->endTick() : Fraction(0, 1));
        m->setTicks(len);
        m->setTimesig(sig.isZero() ? len : sig);
        sc->addMeasure(m, nullptr);
        return m;
    }

    // A part of `staves` staves and `measures` 4/4 measures.
    void addPartWithMeasures(int staves, int measures)
    {
        addPart(staves);
        for (int i = 0; i < measures; ++i) {
            appendMeasure();
        }
    }

    // An element of type t in track at the segment of type st at tick.
    Element* put(ElementType t, SegmentType st, const Fraction& tick, int track = 0,
                 const Fraction& segLen = Fraction(0, 1))
    {
        Measure* m = score->tick2measure(tick);
        Segment* s = m->getSegment(st, tick);
        if (segLen.isNotZero()) {
            s->setTicks(segLen);
        }
        Element* e = new TestElement(score.get(), t);
        e->setTrack(track);
        s->add(e);
        return e;
    }
};

}  // namespace CvTest

#endif
