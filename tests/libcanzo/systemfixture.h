#ifndef CV_TEST_SYSTEMFIXTURE_H
#define CV_TEST_SYSTEMFIXTURE_H

// Measures of a score placed by hand in one system (there is no page
// layout): staff areas at chosen distances, the staff lines in each staff's
// skyline, and chords whose notes stand on given staff lines.

#include <initializer_list>
#include <memory>
#include <vector>

#include "notes/chord.h"
#include "notes/durationtype.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/stafflines.h"
#include "scorefixture.h"
#include "model/system.h"

namespace CvTest {

class SystemFixture : public ScoreFixture
{
protected:
    // One part of `staves` staves, `measures` 4/4 measures 40 spaces wide in
    // one system; staff tops `distance` spaces apart.
    void setUpSystem(int staves = 1, int measures = 1, double distance = 10.0)
    {
        sp = score->spatium();
        score->spatiumChanged(sp, sp);   // the note-head width
        addPart(staves);
        system.reset(new Cv::System(score.get()));
        system->addStaves(staves);
        for (int i = 0; i < measures; ++i) {
            Cv::Measure* m = appendMeasure();
            m->setParent(system.get());
            m->setPos(40.0 * sp * i, 0.0);
            m->bbox() = QRectF(0.0, 0.0, 40.0 * sp, 4.0 * sp);
            ml.push_back(m);
        }
        for (int i = 0; i < staves; ++i) {
            setStaffY(i, distance * sp * i);
        }
    }
    void TearDown() override
    {
        for (Cv::Measure* m : ml) {
            m->setParent(nullptr);
        }
        ScoreFixture::TearDown();
    }

    // Moves the staff's area to y and gives its skyline the staff lines.
    void setStaffY(int staffIdx, double y)
    {
        Cv::SysStaff* ss = system->staff(staffIdx);
        ss->setbbox(QRectF(0.0, y, 40.0 * sp * ml.size(), 4.0 * sp));
        ss->skyline().clear();
        ss->skyline().add(QRectF(0.0, 0.0, 40.0 * sp * ml.size(), 4.0 * sp));
    }

    // A chord of notes on the given staff lines (half spaces from the top
    // line) at tick in track, moved by staffMove staves; its segment stands
    // at x (spaces into its measure).
    Cv::Chord* chord(const Cv::Fraction& tick, int track, std::initializer_list<int> lines, double x,
                     Cv::TDuration::DurationType d = Cv::TDuration::DurationType::V_EIGHTH, int staffMove = 0)
    {
        Cv::Segment* s = score->tick2measure(tick)->getSegment(Cv::SegmentType::ChordRest, tick);
        s->setPos(x * sp, 0.0);
        Cv::Chord* c = new Cv::Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(Cv::TDuration(d).fraction());
        c->setStaffMove(staffMove);
        for (int l : lines) {
            Cv::Note* n = new Cv::Note(score.get());
            n->setPitch(72 - l);
            n->setLine(l);
            n->setTrack(track);
            c->add(n);
        }
        s->add(c);
        return c;
    }

    // Directions and stems of single chords, then the segment's chord layout.
    void layoutChords(std::initializer_list<Cv::Chord*> chords)
    {
        for (Cv::Chord* c : chords) {
            c->computeUp();
            c->layoutStem1();
        }
        for (Cv::Chord* c : chords) {
            score->layoutChords1(c->segment(), c->staffIdx());
        }
    }

    double sp = 0.0;
    std::unique_ptr<Cv::System> system;
    std::vector<Cv::Measure*> ml;
};

}  // namespace CvTest

#endif
