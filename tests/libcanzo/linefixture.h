#ifndef CV_TEST_LINEFIXTURE_H
#define CV_TEST_LINEFIXTURE_H

// A score of one (or more) staves on a page. Measures are filled with
// chords and rests, laid out by the measure services (end bar lines,
// shapes, minimum width, stretch) and put side by side into hand-built
// systems: each system's staves 100 apart from y 0, the systems 400 apart.

#include <initializer_list>
#include <memory>
#include <vector>

#include "notes/chord.h"
#include "edit/cmdstate.h"
#include "notes/durationtype.h"
#include "notes/note.h"
#include "model/page.h"
#include "notes/rest.h"
#include "scorefixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"

namespace CvTest {

class LineFixture : public ScoreFixture
{
protected:
    using DT = Cv::TDuration::DurationType;

    void SetUp() override
    {
        ScoreFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);   // the note-head width
        page = new Cv::Page(score.get());
        page->bbox() = QRectF(0, 0, 5000, 5000);
        score->pages().append(page);
    }
    void TearDown() override
    {
        for (Cv::Page* p : score->pages()) {
            for (Cv::System* s : p->systems()) {
                s->setParent(nullptr);
            }
        }
        qDeleteAll(score->pages());
        score->pages().clear();
        ScoreFixture::TearDown();
    }

    // Ends the open command without its layout pass, which would replace
    // the hand-built systems.
    void endCmdKeepingSystems()
    {
        score->cmdState()._setUpdateMode(Cv::UpdateMode::DoNothing);
        score->endCmd();
    }

    // n 4/4 measures on staves staves, with a quarter chord on every beat of staff 0 when filled.
    std::vector<Cv::Measure*> build(int n, int staves = 1, bool filled = true)
    {
        addPart(staves);
        std::vector<Cv::Measure*> ms;
        for (int i = 0; i < n; ++i) {
            ms.push_back(appendMeasure());
            if (filled) {
                for (int b = 0; b < 4; ++b) {
                    chord(Cv::Fraction(4 * i + b, 4));
                }
            }
        }
        return ms;
    }

    // A chord of one note on the line (half spaces from the top line).
    Cv::Chord* chord(const Cv::Fraction& tick, int line = 4, DT d = DT::V_QUARTER, int track = 0)
    {
        Cv::Segment* s = score->tick2measure(tick)->getSegment(Cv::SegmentType::ChordRest, tick);
        Cv::Chord* c = new Cv::Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(Cv::TDuration(d).fraction());
        s->add(c);
        Cv::Note* n = new Cv::Note(score.get());
        n->setPitch(71 - line);
        n->setLine(line);
        c->add(n);
        n->layout();
        n->setPos(0.0, line * sp * 0.5);
        return c;
    }

    Cv::Rest* rest(const Cv::Fraction& tick, DT d = DT::V_QUARTER, int track = 0)
    {
        Cv::Measure* m = score->tick2measure(tick);
        Cv::Segment* s = m->getSegment(Cv::SegmentType::ChordRest, tick);
        Cv::Rest* r = new Cv::Rest(score.get());
        r->setTrack(track);
        r->setDurationType(d);
        r->setTicks(d == DT::V_MEASURE ? m->ticks() : Cv::TDuration(d).fraction());
        s->add(r);
        r->setbbox(QRectF(0, 0, sp, 2 * sp));
        return r;
    }

    // A system at y on the page holding the measures, each laid out and
    // stretched to width w; with a header (clef) when header is set.
    Cv::System* system(std::initializer_list<Cv::Measure*> ms, double y, bool header = false, double w = 400.0)
    {
        Cv::System* s = new Cv::System(score.get());
        score->systems().append(s);
        page->systems().append(s);
        s->setParent(page);
        s->setPos(0.0, y);
        s->addStaves(score->nstaves());
        for (Cv::Measure* m : ms) {
            s->appendMeasure(m);
        }
        if (header) {
            ms.begin()[0]->addSystemHeader(score->systems().size() == 1);
        }
        double x = 0.0;
        for (Cv::Measure* m : ms) {
            m->createEndBarLines(m == *(ms.end() - 1));
            for (Cv::Segment* seg = m->first(); seg; seg = seg->next()) {
                seg->createShapes();
            }
            m->computeMinWidth();
            m->stretchMeasure(w);
            m->setPos(x, 0.0);
            x += m->width();
        }
        s->bbox() = QRectF(0.0, 0.0, x, 100.0 * score->nstaves());
        for (int i = 0; i < score->nstaves(); ++i) {
            s->staff(i)->setbbox(QRectF(0.0, 100.0 * i, x, score->staff(i)->height()));
        }
        return s;
    }

    // A line of type T on track 0 from tick to tick2, added to the score.
    template<class T>
    T* addLine(const Cv::Fraction& tick, const Cv::Fraction& tick2)
    {
        T* l = new T(score.get());
        l->setTrack(0);
        l->setTick(tick);
        l->setTick2(tick2);
        score->addElement(l);
        return l;
    }

    // The segment x in its system.
    static double sysX(const Cv::Segment* s) { return s->measure()->pos().x() + s->pos().x(); }

    double sp = 0.0;
    // Owned by the score's page list; a layout pass may replace it.
    Cv::Page* page = nullptr;
};

}  // namespace CvTest

#endif
