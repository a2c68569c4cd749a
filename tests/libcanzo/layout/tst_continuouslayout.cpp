// Continuous layout: one endless system; an edit measures only its range
// again and shifts the rest, beams included.

#include <gtest/gtest.h>

#include <vector>

#include "frames/hbox.h"
#include "libcanzo/layoutfixture.h"
#include "notes/note.h"
#include "model/page.h"
#include "frames/tbox.h"
#include "frames/vbox.h"

namespace tst_continuouslayout {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;

class ContinuousLayout : public LayoutFixture
{
protected:
    // n measures of eight beamed eighths, continuous mode.
    void eighths(int n)
    {
        build();
        for (int i = 0; i < n * 8; ++i) {
            chord(DT::V_EIGHTH, Beam::Mode::AUTO, 60 + i % 12);
        }
        score->setLayoutMode(LayoutMode::LINE);
    }

    // The pass of an edit of the ticks [s, e]: from the measure before s.
    void layout(const Fraction& s, const Fraction& e, bool all = false)
    {
        LayoutContext lc(score.get());
        Measure* m = score->tick2measure(s);
        if (m->prevMeasure()) {
            m = m->prevMeasure();
        }
        lc.nextMeasure = m;
        lc.startTick = m->tick();
        lc.endTick = e;
        score->layoutLinear(all, lc);
    }
    void layoutAll() { layout(Fraction(0, 1), score->last()->endTick(), true); }

    Measure* measure(int idx) const { return score->crMeasure(idx); }

    // Two beamed grace sixteenths before the first chord of measure idx.
    void graces(int idx)
    {
        Chord* main = static_cast<Chord*>(measure(idx)->first(SegmentType::ChordRest)->element(0));
        for (int i = 0; i < 2; ++i) {
            Chord* g = new Chord(score.get());
            g->setNoteType(NoteType::GRACE16);
            g->setDurationType(DT::V_16TH);
            g->setTicks(TDuration(DT::V_16TH).fraction());
            g->setGraceIndex(i);
            main->add(g);
            Note* n = new Note(score.get());
            n->setPitch(62 + i);
            n->setTpcFromPitch();
            g->add(n);
        }
    }

    Beam* firstBeam(int idx) const
    {
        return static_cast<ChordRest*>(measure(idx)->first(SegmentType::ChordRest)->element(0))->beam();
    }
    Beam* firstGraceBeam(int idx) const
    {
        const Chord* c = static_cast<Chord*>(measure(idx)->first(SegmentType::ChordRest)->element(0));
        return c->graceNotes().empty() ? nullptr : c->graceNotes().front()->beam();
    }
};

TEST_F(ContinuousLayout, AnEditMeasuresItsRangeAgainAndShiftsWhatFollows)
{
    eighths(100);
    graces(80);
    layoutAll();
    ASSERT_EQ(score->systems().size(), 1);
    ASSERT_EQ(score->npages(), 1);
    Beam* b60 = firstBeam(60);
    Beam* g80 = firstGraceBeam(80);
    ASSERT_NE(b60, nullptr);
    ASSERT_NE(g80, nullptr);
    const double x60 = measure(60)->x();
    const double x80 = measure(80)->x();
    const QPointF beam60 = b60->pos();
    const QPointF grace80 = g80->pos();
    const double w30 = measure(30)->width();
    // where beams lie on the page relative to their measures, before and after
    const auto onPage = [this](int idx, Beam* b) { return b->pagePos() - measure(idx)->pagePos(); };
    Beam* b10 = firstBeam(10);
    const QPointF page10 = onPage(10, b10);
    const QPointF page60 = onPage(60, b60);
    const QPointF page80 = onPage(80, g80);

    // measure 30 is outside the range: a false width survives the pass
    measure(30)->setWidth(w30 + 1000.0);
    // measure 50 gets wider: sharps on every chord
    const double oldWidth = measure(49)->width();
    for (Segment* s = measure(49)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        Note* n = new Note(score.get());
        n->setPitch(54);
        n->setTpcFromPitch();
        static_cast<Chord*>(s->element(0))->add(n);
    }
    // the measure before the change is measured again
    measure(48)->setWidth(0.0);
    layout(measure(49)->tick(), measure(49)->endTick());

    EXPECT_DOUBLE_EQ(measure(30)->width(), w30 + 1000.0);
    EXPECT_GT(measure(48)->width(), 0.0);
    ASSERT_GT(measure(49)->width(), oldWidth);
    const double dw = 1000.0 + measure(49)->width() - oldWidth;
    EXPECT_NEAR(measure(60)->x() - x60, dw, 1e-6);
    EXPECT_NEAR(measure(80)->x() - x80, dw, 1e-6);
    ASSERT_EQ(firstBeam(60), b60);
    EXPECT_NEAR(b60->pos().x() - beam60.x(), dw, 1e-6);
    ASSERT_EQ(firstGraceBeam(80), g80);
    EXPECT_NEAR(g80->pos().x() - grace80.x(), dw, 1e-6);
    // the beams of measures outside the range stay in the system, before the
    // change as after it, and so on the page with their measures
    System* system = score->systems().front();
    for (Beam* b : { b10, b60, g80 }) {
        EXPECT_EQ(b->parent(), system);
    }
    const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-6; };
    EXPECT_TRUE(near(onPage(10, b10), page10));
    EXPECT_TRUE(near(onPage(60, b60), page60));
    EXPECT_TRUE(near(onPage(80, g80), page80));
}

TEST_F(ContinuousLayout, FramesAndPageSize)
{
    eighths(3);
    VBox* vbox = new VBox(score.get());
    TBox* tbox = new TBox(score.get());
    HBox* hbox = new HBox(score.get());
    hbox->setTopGap(10.0);
    score->addMeasure(vbox, measure(1));
    score->addMeasure(tbox, measure(1));
    score->addMeasure(hbox, measure(2));
    score->fixTicks();
    layoutAll();

    ASSERT_EQ(score->systems().size(), 1);
    const System* sys = score->systems().front();
    ASSERT_EQ(sys->measures().size(), 4);
    EXPECT_EQ(vbox->system(), nullptr);
    EXPECT_EQ(tbox->system(), nullptr);
    EXPECT_EQ(sys->measures()[2], hbox);
    EXPECT_DOUBLE_EQ(hbox->x(), measure(1)->x() + measure(1)->width() + 10.0);
    // the next measure follows the box and its gap
    EXPECT_DOUBLE_EQ(measure(2)->x(), hbox->x() + hbox->width());
    // only the first measure has a header
    EXPECT_TRUE(measure(0)->header());
    EXPECT_FALSE(measure(1)->header());
    EXPECT_FALSE(measure(2)->trailer());

    const Page* page = score->pages().front();
    EXPECT_DOUBLE_EQ(sys->x(), page->lm());
    EXPECT_DOUBLE_EQ(sys->y(), page->tm() + score->styleP(Sid::staffUpperBorder));
    EXPECT_DOUBLE_EQ(page->width(), sys->x() + sys->width());
    EXPECT_DOUBLE_EQ(page->height(), sys->y() + sys->height()
                                         + 0.5 * score->styleD(Sid::maxSystemDistance) * score->spatium());
}

// A partial pass over a score that was never laid out lays it out whole.
TEST_F(ContinuousLayout, APartialPassWithoutAPageLaysOutEverything)
{
    eighths(4);
    layout(measure(2)->tick(), measure(2)->endTick());
    ASSERT_EQ(score->npages(), 1);
    ASSERT_EQ(score->systems().size(), 1);
    EXPECT_EQ(score->systems().front()->measures().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(measure(i)->width(), 0.0);
    }
    EXPECT_LT(measure(0)->x(), measure(1)->x());
}

}  // namespace tst_continuouslayout
