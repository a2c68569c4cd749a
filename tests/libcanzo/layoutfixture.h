#ifndef CV_TEST_LAYOUTFIXTURE_H
#define CV_TEST_LAYOUTFIXTURE_H

// A score of one part built with the cursor in 4/4, its measures prepared
// and gathered into systems as a layout pass does.

#include <map>
#include <string>
#include <vector>

#include "notes/beam.h"
#include "notes/chord.h"
#include "core/cvcursor.h"
#include "layout/layoutcontext.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"
#include "testelement.h"
#include "signatures/timesig.h"

namespace CvTest {

class LayoutFixture : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
    }
    void TearDown() override { dropSystems(); }
    // A new empty score, for the next case of a table.
    void fresh()
    {
        dropSystems();
        SetUp();
    }

    // One part of `staves` staves; a 4/4 time signature at the start.
    void build(int staves = 1)
    {
        part = new Cv::Part(score.get());
        for (int i = 0; i < staves; ++i) {
            Cv::Staff* s = new Cv::Staff(score.get());
            part->insertStaff(s, i);
            score->staves().append(s);
        }
        score->parts().append(part);
        cursor = Cv::CvCursor(score.get());
        cursor.setTimeSig(Cv::Fraction(4, 4));
        timeSig = cursor.addTimeSig(Cv::Fraction(4, 4));
    }

    Cv::Chord* chord(Cv::TDuration::DurationType d, Cv::Beam::Mode m = Cv::Beam::Mode::AUTO, int pitch = 71)
    {
        Cv::Chord* c = cursor.addChord(pitch, Cv::TDuration(d));
        c->setBeamMode(m);
        return c;
    }

    // A rest inside a measure that the cursor has made.
    Cv::Rest* rest(Cv::TDuration::DurationType d, Cv::Beam::Mode m = Cv::Beam::Mode::AUTO)
    {
        const Cv::Fraction tick = cursor.tick();
        Cv::Rest* r = new Cv::Rest(score.get(), Cv::TDuration(d));
        r->setTicks(Cv::TDuration(d).fraction());
        r->setTrack(cursor.track());
        r->setBeamMode(m);
        score->tick2measure(tick)->getSegment(Cv::SegmentType::ChordRest, tick)->add(r);
        cursor.move(cursor.track(), tick + r->ticks());
        return r;
    }

    // Every measure prepared once.
    void prepare()
    {
        Cv::LayoutContext lc(score.get());
        lc.nextMeasure = score->first();
        do {
            score->getNextMeasure(lc);
        } while (lc.currentMeasure);
    }

    // A fresh pass over the whole score, gathered into systems.
    std::vector<Cv::System*> collect()
    {
        dropSystems();
        Cv::LayoutContext lc(score.get());
        lc.endTick = score->lastMeasure() ? score->lastMeasure()->endTick() : Cv::Fraction(0, 1);
        lc.nextMeasure = score->first();
        score->getNextMeasure(lc);
        std::vector<Cv::System*> systems;
        while (Cv::System* s = score->collectSystem(lc)) {
            systems.push_back(s);
        }
        return systems;
    }

    // The measures of each system by number from 1: "1 2|3 4".
    std::string lines() const
    {
        std::string out;
        for (const Cv::System* s : score->systems()) {
            if (!out.empty()) {
                out += '|';
            }
            std::string line;
            for (const Cv::MeasureBase* mb : s->measures()) {
                if (!line.empty()) {
                    line += ' ';
                }
                line += mb->isMeasure() ? std::to_string(static_cast<const Cv::Measure*>(mb)->measureIndex() + 1)
                                        : std::string("F");
            }
            out += line;
        }
        return out;
    }

    // The chord-rests of a track measure by measure: a letter per beam in
    // order of appearance, '-' for none ("---AA|AA---").
    std::string beams(int track = 0) const
    {
        std::map<const Cv::Beam*, char> names;
        std::string out;
        for (Cv::Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            if (m != score->firstMeasure()) {
                out += '|';
            }
            for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
                const Cv::Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                const Cv::Beam* b = static_cast<const Cv::ChordRest*>(e)->beam();
                if (!b) {
                    out += '-';
                    continue;
                }
                if (!names.count(b)) {
                    const char next = char('A' + names.size());
                    names[b] = next;
                }
                out += names[b];
            }
        }
        return out;
    }

    void dropSystems()
    {
        for (Cv::System* s : score->systems()) {
            s->clear();
        }
        qDeleteAll(score->systems());
        score->systems().clear();
    }

    double sp = 0.0;
    Cv::Part* part = nullptr;
    Cv::CvCursor cursor { nullptr };
    Cv::TimeSig* timeSig = nullptr;
};

}  // namespace CvTest

#endif
