#ifndef CV_TEST_CHORDFIXTURE_H
#define CV_TEST_CHORDFIXTURE_H

// A score with one part of one staff and one 4/4 measure; chords are put
// into the measure's chord-rest segments.

#include "notes/chord.h"
#include "notes/durationtype.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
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

    // Frees the chord-rest at tick in track, for a table of cases that each
    // put a new one there.
    void freeChordRestAt(const Cv::Fraction& tick, int track = 0)
    {
        Cv::Segment* s = measure->findSegment(Cv::SegmentType::ChordRest, tick);
        if (Cv::Element* old = s ? s->element(track) : nullptr) {
            s->remove(old);
            delete old;
        }
    }

    // A note on the line (half spaces from the top line), where the chord
    // stacking would put it; the pitch follows the line, so that note order is line order.
    Cv::Note* addNote(Cv::Chord* c, int line)
    {
        Cv::Note* n = new Cv::Note(score.get());
        n->setPitch(72 - line);
        n->setLine(line);
        c->add(n);
        n->setPos(0.0, line * score->spatium() * 0.5);
        return n;
    }

    Cv::Part* part = nullptr;
    Cv::Staff* staff = nullptr;
    Cv::Measure* measure = nullptr;
};

}  // namespace CvTest

#endif
