#ifndef CV_TEST_CHORDFIXTURE_H
#define CV_TEST_CHORDFIXTURE_H

// A score with one part of one staff and one 4/4 measure; chords are put
// into the measure's chord-rest segments.

#include "chord.h"
#include "durationtype.h"
#include "measure.h"
#include "part.h"
#include "segment.h"
#include "staff.h"
#include "testelement.h"

namespace CvTest {

class OneMeasureFixture : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        part = new Cv::Part(score.get());
        staff = new Cv::Staff(score.get());
        part->insertStaff(staff, 0);
        score->staves().append(staff);
        score->parts().append(part);
        measure = new Cv::Measure(score.get());
        measure->setTick(Cv::Fraction(0, 1));
        measure->setTicks(Cv::Fraction(4, 4));
        measure->setTimesig(Cv::Fraction(4, 4));
        score->addMeasure(measure, nullptr);
    }

    Cv::Chord* addChord(const Cv::Fraction& tick,
                        Cv::TDuration::DurationType d = Cv::TDuration::DurationType::V_QUARTER, int track = 0)
    {
        Cv::Segment* s = measure->getSegment(Cv::SegmentType::ChordRest, tick);
        Cv::Chord* c = new Cv::Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(Cv::TDuration(d).fraction());
        s->add(c);
        return c;
    }

    Cv::Part* part = nullptr;
    Cv::Staff* staff = nullptr;
    Cv::Measure* measure = nullptr;
};

}  // namespace CvTest

#endif
