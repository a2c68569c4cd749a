#ifndef CV_TEST_RESTFIXTURE_H
#define CV_TEST_RESTFIXTURE_H

// The one-measure score with helpers that put rests and notes into it.

#include "chordfixture.h"
#include "notes/note.h"
#include "notes/rest.h"

namespace CvTest {

class RestFixture : public OneMeasureFixture
{
protected:
    using DT = Cv::TDuration::DurationType;

    Cv::Rest* addRest(const Cv::Fraction& tick, DT d = DT::V_QUARTER, int track = 0, int dots = 0)
    {
        Cv::Segment* s = measure->getSegment(Cv::SegmentType::ChordRest, tick);
        Cv::TDuration td(d);
        td.setDots(dots);
        Cv::Rest* r = new Cv::Rest(score.get(), td);
        r->setTrack(track);
        if (d == DT::V_MEASURE) {
            r->setTicks(measure->ticks());
        }
        s->add(r);
        return r;
    }

    // A chord of one note on the given staff line.
    Cv::Chord* addNoteOnLine(const Cv::Fraction& tick, int line, int track,
                             DT d = DT::V_QUARTER)
    {
        Cv::Chord* c = addChord(tick, d, track);
        Cv::Note* n = new Cv::Note(score.get());
        n->setLine(line);
        c->add(n);
        return c;
    }
};

}  // namespace CvTest

#endif
