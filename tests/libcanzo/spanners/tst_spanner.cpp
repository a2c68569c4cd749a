// Spanners and their segments: the segment pool across layouts, time
// inserted and removed, flags and properties reaching the segments, start
// and end elements, navigation and placement against the staff outline.

#include <gtest/gtest.h>

#include <set>

#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "libcanzo/selectfixture.h"
#include "layout/skylineline.h"
#include "spanners/textline.h"
#include "undo/undo.h"

namespace tst_spanner {

using namespace Cv;
using namespace CvTest;

// An element that records what its children ask to be removed.
class Holder : public TestElement
{
public:
    explicit Holder(Score* s) : TestElement(s, ElementType::NOTE) {}
    void remove(Element* e) override { removed.push_back(e); }
    std::vector<Element*> removed;
};

class SpannerTest : public LineFixture
{
protected:
    // A text line from measure first to the end of measure last.
    TextLine* line(int first, int last, bool inScore = true)
    {
        TextLine* l = new TextLine(score.get());
        l->setTrack(0);
        l->setTick(Fraction(4 * first, 4));
        l->setTick2(Fraction(4 * (last + 1), 4));
        if (inScore) {
            score->addElement(l);
        }
        return l;
    }

    // One layout pass over the systems: they are cleared for reuse, the
    // line is laid out on those it overlaps, and the pass ends.
    void pass(SLine* l)
    {
        for (System* s : score->systems()) {
            const QList<MeasureBase*> ml = s->measures();
            s->clear();
            for (MeasureBase* mb : ml) {
                s->appendMeasure(mb);
            }
        }
        for (System* s : score->systems()) {
            if (l->tick() < s->endTick() && l->tick2() > s->firstMeasure()->tick()) {
                l->layoutSystem(s);
            }
        }
        l->layoutSystemsDone();
    }

    static std::set<SpannerSegment*> segments(const Spanner* sp)
    {
        return std::set<SpannerSegment*>(sp->spannerSegments().begin(), sp->spannerSegments().end());
    }
};

TEST_F(SpannerTest, NewSpannerHasNoTimeNoEndTrackAndTheSegmentAnchor)
{
    TestSpanner sp(score.get(), ElementType::TEXT_LINE);
    EXPECT_EQ(sp.getProperty(Pid::SPANNER_TICK).value<Fraction>(), Fraction(-1, 1));
    EXPECT_EQ(sp.getProperty(Pid::SPANNER_TICKS).value<Fraction>(), Fraction(0, 1));
    EXPECT_EQ(sp.getProperty(Pid::SPANNER_TRACK2).toInt(), -1);
    EXPECT_EQ(sp.getProperty(Pid::ANCHOR).toInt(), 0);
    EXPECT_TRUE(sp.spannerSegments().empty());
}

// Only starts strictly after the insertion point move; ends after it move.
TEST_F(SpannerTest, InsertedAndRemovedTimeMoveAndCutUnmanagedSpanners)
{
    build(4, 1, false);
    struct Case {
        int tick;
        int tick2;
        int from;
        int len;
        int newTick;
        int newTick2;
        bool removedByParent;
    };
    const Case cases[] = {
        { 4, 8, 4, 2, 4, 10, false },    // inserted exactly at the start: lengthened only
        { 4, 8, 2, 2, 6, 10, false },    // inserted before: moved
        { 4, 8, 8, 2, 4, 8, false },     // inserted at the end: unchanged
        { 4, 12, 6, -2, 4, 10, false },  // removed inside: shortened
        { 4, 8, 2, -4, 2, 4, false },    // removed over the start, with a parent: removed
        { 4, 8, 4, -4, 4, 4, true },     // removed the whole length: the parent removes it
    };
    for (const Case& c : cases) {
        Holder parent(score.get());
        TestSpanner sp(score.get(), ElementType::LYRICS_LINE);
        sp.setTrack(0);
        sp.setTick(Fraction(c.tick, 4));
        sp.setTick2(Fraction(c.tick2, 4));
        sp.setParent(&parent);
        sp.insertTimeUnmanaged(Fraction(c.from, 4), Fraction(c.len, 4));
        const bool startInRemoved = c.len < 0 && c.tick > c.from && c.tick < c.from - c.len;
        if (c.removedByParent || startInRemoved) {
            EXPECT_EQ(parent.removed, std::vector<Element*> { &sp }) << c.tick << " " << c.from << " " << c.len;
            continue;
        }
        EXPECT_TRUE(parent.removed.empty()) << c.tick << " " << c.from << " " << c.len;
        EXPECT_EQ(sp.tick(), Fraction(c.newTick, 4)) << c.tick << " " << c.from << " " << c.len;
        EXPECT_EQ(sp.tick2(), Fraction(c.newTick2, 4)) << c.tick << " " << c.from << " " << c.len;
    }

    // without a parent a start inside the removed time moves to its beginning
    TestSpanner loose(score.get(), ElementType::LYRICS_LINE);
    loose.setTick(Fraction(4, 4));
    loose.setTick2(Fraction(12, 4));
    loose.insertTimeUnmanaged(Fraction(2, 4), Fraction(-4, 4));
    EXPECT_EQ(loose.tick(), Fraction(2, 4));
    EXPECT_EQ(loose.tick2(), Fraction(8, 4));
}

// A layout that needs fewer systems parks the segments it does not use;
// a later one takes the parked ones back before making new ones.
TEST_F(SpannerTest, PoolParksSegmentsAndReusesThemFirst)
{
    const std::vector<Measure*> m = build(3);
    system({ m[0] }, 0.0);
    system({ m[1] }, 400.0);
    system({ m[2] }, 800.0);
    TextLine* l = line(0, 2);

    pass(l);
    ASSERT_EQ(l->nsegments(), 3);
    const std::set<SpannerSegment*> first = segments(l);
    EXPECT_EQ(l->frontSegment()->spannerSegmentType(), SpannerSegmentType::BEGIN);
    EXPECT_EQ(l->spannerSegments()[1]->spannerSegmentType(), SpannerSegmentType::MIDDLE);
    EXPECT_EQ(l->backSegment()->spannerSegmentType(), SpannerSegmentType::END);
    // a user offset on the middle segment
    SpannerSegment* middle = l->spannerSegments()[1];
    middle->setOffset(QPointF(0.0, 7.0));
    middle->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);

    l->setProperty(Pid::SPANNER_TICKS, QVariant::fromValue(Fraction(8, 4)));
    pass(l);
    EXPECT_EQ(l->nsegments(), 2);
    ASSERT_EQ(l->unusedSegments().size(), 1U);
    EXPECT_EQ(l->unusedSegments().front()->system(), nullptr);
    EXPECT_EQ(l->backSegment()->spannerSegmentType(), SpannerSegmentType::END);

    l->setProperty(Pid::SPANNER_TICKS, QVariant::fromValue(Fraction(12, 4)));
    pass(l);
    EXPECT_EQ(segments(l), first) << "no new segment was made";
    EXPECT_TRUE(l->unusedSegments().empty());
    for (System* s : score->systems()) {
        EXPECT_EQ(s->spannerSegments().size(), 1U);
    }
    EXPECT_EQ(middle->offset(), QPointF(0.0, 7.0)) << "user offsets survive the relayout";

    // the all-systems layout parks and reuses the same way
    l->setTick2(Fraction(4, 4));
    l->layout();
    EXPECT_EQ(l->nsegments(), 1);
    EXPECT_EQ(l->frontSegment()->spannerSegmentType(), SpannerSegmentType::SINGLE);
    EXPECT_EQ(l->unusedSegments().size(), 2U);
    l->setTick2(Fraction(12, 4));
    l->layout();
    EXPECT_EQ(segments(l), first);
}

TEST_F(SpannerTest, SelectingOneSegmentSelectsTheWholeSpanner)
{
    const std::vector<Measure*> m = build(2);
    system({ m[0] }, 0.0);
    system({ m[1] }, 400.0);
    TextLine* l = line(0, 1);
    l->layout();
    ASSERT_EQ(l->nsegments(), 2);
    SpannerSegment* a = l->frontSegment();
    SpannerSegment* b = l->backSegment();

    b->setSelected(true);
    EXPECT_TRUE(l->selected());
    EXPECT_TRUE(a->selected());
    a->setVisible(false);
    EXPECT_FALSE(l->visible());
    EXPECT_FALSE(b->visible());
    b->setColor(Qt::red);
    EXPECT_EQ(a->color(), QColor(Qt::red));
    l->setAutoplace(false);
    EXPECT_TRUE(a->flag(ElementFlag::NO_AUTOPLACE));
    EXPECT_TRUE(b->flag(ElementFlag::NO_AUTOPLACE));
    // the segment passes visibility and placement to the line
    EXPECT_EQ(a->getProperty(Pid::VISIBLE), QVariant(false));
    EXPECT_EQ(a->propertyDelegate(Pid::PLACEMENT), l);
}

TEST_F(SpannerTest, TickChangesMoveTheMapKeyAndForgetTheEnds)
{
    build(2);
    TextLine* inMap = line(0, 0);
    inMap->computeStartElement();
    ASSERT_NE(inMap->startElement(), nullptr);
    inMap->setProperty(Pid::SPANNER_TICK, QVariant::fromValue(Fraction(4, 4)));
    EXPECT_EQ(inMap->startElement(), nullptr);
    const auto& map = score->spannerMap().map();
    EXPECT_EQ(map.count(0), 0U);
    EXPECT_EQ(map.count(1920), 1U);

    std::unique_ptr<TextLine> outside(line(0, 0, false));
    outside->setProperty(Pid::SPANNER_TICK, QVariant::fromValue(Fraction(2, 4)));
    EXPECT_EQ(map.count(960), 0U);
    EXPECT_EQ(map.size(), 1U);
}

TEST_F(SpannerTest, EndElementsByAnchorAndLengthCorrectedToTheEndChord)
{
    build(2, 2);
    TextLine* l = line(0, 0);
    l->setTick2(Fraction(5, 8));   // inside the third chord
    l->computeStartElement();
    l->computeEndElement();
    EXPECT_EQ(l->startElement(), score->findCR(Fraction(0, 1), 0));
    EXPECT_EQ(l->endElement(), score->findCR(Fraction(1, 4), 0));
    EXPECT_EQ(l->ticks(), Fraction(2, 4)) << "the length ends with the end chord";
    EXPECT_EQ(l->track2(), 0);
    EXPECT_EQ(l->getProperty(Pid::DISTANCE_STAVES).toInt(), 0);
    l->setTrack2(5);
    EXPECT_EQ(l->getProperty(Pid::DISTANCE_STAVES).toInt(), 1);
    EXPECT_EQ(l->getProperty(Pid::DISTANCE_VOICES).toInt(), 1);

    // a measure-anchored line past the score's end ends at the last measure
    TextLine* m = line(0, 0);
    m->setAnchor(Spanner::Anchor::MEASURE);
    m->setTick2(Fraction(20, 4));
    m->computeStartElement();
    m->computeEndElement();
    EXPECT_EQ(m->startElement(), score->firstMeasure());
    EXPECT_EQ(m->endElement(), score->lastMeasure());

    // in the palettes' score no end is computed
    score->setPaletteScore(true);
    m->computeEndElement();
    EXPECT_EQ(m->endElement(), nullptr);
    score->setPaletteScore(false);
}

TEST_F(SpannerTest, NavigationAmongSpannersStartingTogether)
{
    build(1);
    TextLine* a = line(0, 0);
    TextLine* b = line(0, 0);
    for (TextLine* l : { a, b }) {
        l->computeStartElement();
    }
    EXPECT_EQ(a->nextSpanner(a, 0), b);
    EXPECT_EQ(a->prevSpanner(b, 0), a);
    EXPECT_EQ(a->nextSpanner(b, 0), nullptr);
    EXPECT_EQ(a->nextSpanner(a, 1), nullptr) << "not on the active staff";
    std::unique_ptr<TextLine> stranger(line(0, 0, false));
    EXPECT_EQ(a->nextSpanner(stranger.get(), 0), nullptr);
}

// Below the staff a segment keeps its minimum distance from what the staff
// holds; a note-anchored one is never moved.
TEST_F(SpannerTest, AutoplacementKeepsTheMinimumDistanceFromTheStaffOutline)
{
    const std::vector<Measure*> m = build(1);
    System* s = system({ m[0] }, 0.0);
    s->staff(0)->skyline().add(QRectF(0.0, 0.0, 400.0, 150.0));   // something hangs down to 150
    Ottava* o = new Ottava(score.get());
    o->setTrack(0);
    o->setTick(Fraction(0, 1));
    o->setTick2(Fraction(4, 4));
    o->setPlacement(Placement::BELOW);
    o->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    score->addElement(o);
    SpannerSegment* seg = o->layoutSystem(s);
    ASSERT_NE(seg, nullptr);
    const double md = seg->minDistance().val() * sp;
    EXPECT_NEAR(seg->pos().y() + seg->shape().top(), 150.0 + md, 1e-6);
    EXPECT_EQ(seg->offset(), o->propertyDefault(Pid::OFFSET).toPointF()) << "the style offset of the placement";

    o->setAnchor(Spanner::Anchor::NOTE);
    seg->setPos(0.0, 0.0);
    seg->autoplaceSpannerSegment();
    EXPECT_EQ(seg->ipos().y(), 0.0);
}

TEST_F(SpannerTest, PlacementChangeMovesStyledSegmentOffsetsWithUndo)
{
    const std::vector<Measure*> m = build(1);
    system({ m[0] }, 0.0);
    Ottava* o = new Ottava(score.get());
    o->setTrack(0);
    o->setTick(Fraction(0, 1));
    o->setTick2(Fraction(4, 4));
    score->addElement(o);
    o->layout();
    SpannerSegment* seg = o->frontSegment();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->offset(), QPointF(0.0, -2.0 * sp));

    score->startCmd();
    seg->undoChangeProperty(Pid::PLACEMENT, int(Placement::BELOW), PropertyFlags::UNSTYLED);
    score->endCmd();
    EXPECT_TRUE(o->placeBelow());
    EXPECT_EQ(seg->offset(), QPointF(0.0, 2.0 * sp));
    score->undoRedo(true, nullptr);
    EXPECT_TRUE(o->placeAbove());
}

}  // namespace tst_spanner
