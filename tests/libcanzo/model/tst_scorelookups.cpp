// Lookups of measures, segments and beats by tick, and the staff under a
// point of a system.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/page.h"
#include "libcanzo/scorefixture.h"
#include "model/system.h"
#include "maps/timesigmap.h"

namespace tst_scorelookups {

using namespace Cv;

// A list entry that is not a measure, used to check that lookups by tick pass over it.
class Frame : public MeasureBase
{
public:
    explicit Frame(Score* s) : MeasureBase(s) {}
    ElementType type() const override { return ElementType::VBOX; }
    Frame* clone() const override { return new Frame(*this); }
};

class ScoreLookups : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        // Two staves give tracks 0 to 7; tracks 4 to 7 belong to the second staff.
        addPart(2);
    }

    // Gets the segment from the measure that covers tick, which must exist. On a bar line that is
    // the later measure.
    Segment* seg(SegmentType st, const Fraction& tick)
    {
        return score->tick2measure(tick)->getSegment(st, tick);
    }

    // A multi-measure rest standing for measures 2 to 4 of n one-bar measures.
    Measure* makeMMRest(int n)
    {
        // Requires n of at least 4, since the measures up to index 3 are used below.
        std::vector<Measure*> ml;
        for (int i = 0; i < n; ++i) {
            ml.push_back(appendMeasure(Fraction(1, 1)));
        }
        Measure* mmr = new Measure(score.get());
        // The rest starts with the second measure at 1/1 and lasts three bars, so it spans 1/1 to
        // 4/1.
        mmr->setTick(Fraction(1, 1));
        mmr->setTicks(Fraction(3, 1));
        mmr->setMMRestCount(3);
        // The rest is not put into the score's list. It points to its neighbours itself and is
        // attached to the first measure it covers; with n of 4 nothing follows it.
        mmr->setPrev(ml[0]);
        mmr->setNext(n > 4 ? ml[4] : nullptr);
        ml[1]->setMMRest(mmr);
        // the measures covered after the first
        ml[2]->setMMRestCount(-1);
        ml[3]->setMMRestCount(-1);
        score->style().set(Sid::createMultiMeasureRests, true);
        return mmr;
    }
};

TEST_F(ScoreLookups, Tick2Measure)
{
    // An empty score has no measure, not even for tick 0.
    EXPECT_EQ(score->tick2measure(Fraction(0, 1)), nullptr);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    // The two bars span 0 to 1/1 and 1/1 to 2/1. The end tick still belongs to the last measure,
    // while 9/4 lies past it and gives null. The value -1/1 stands apart from other negative
    // ticks: it selects the last measure, whereas -1/4 gives the first.
    const struct {
        Fraction tick;
        Measure* m;
    } cases[] = {
        { Fraction(1, 2), m1 }, { Fraction(1, 1), m2 }, { Fraction(2, 1), m2 },  // the end of the score
        { Fraction(9, 4), nullptr }, { Fraction(-1, 1), m2 }, { Fraction(-1, 4), m1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score->tick2measure(c.tick), c.m) << c.tick.numerator() << "/" << c.tick.denominator();
        // Without a multi-measure rest both lookups must agree.
        EXPECT_EQ(score->tick2measureMM(c.tick), c.m) << c.tick.numerator() << "/" << c.tick.denominator();
    }
    EXPECT_EQ(score->tick2measureBase(Fraction(1, 2)), m1);
    EXPECT_EQ(score->tick2measureBase(Fraction(1, 1)), m2);
    // the end is in no measure
    EXPECT_EQ(score->tick2measureBase(Fraction(2, 1)), nullptr);
    EXPECT_EQ(score->tick2measureBase(Fraction(-1, 4)), nullptr);
}

// The measure a walk through the list finds for tick: the last one that
// starts at or before it, none past the end of the last.
Measure* walkedMeasure(const Score* s, const Fraction& tick)
{
    Measure* lm = nullptr;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        // Returns null when the tick lies before the first measure, as no measure has been passed
        // yet.
        if (tick < m->tick()) {
            return lm;
        }
        lm = m;
    }
    // The end tick itself still counts: with six bars 6/1 gives the last measure and 25/4 gives
    // null.
    return lm && tick > lm->endTick() ? nullptr : lm;
}

TEST_F(ScoreLookups, Tick2MeasureFollowsEveryChange)
{
    std::vector<Measure*> ml;
    for (int i = 0; i < 6; ++i) {
        ml.push_back(appendMeasure());
    }
    // Renumbers the listed measures as a running sum of their lengths. A measure that is out of
    // the list at the time keeps its old tick.
    const auto retick = [&] {
        Fraction t(0, 1);
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            m->setTick(t);
            t += m->ticks();
        }
    };
    const auto expectWalked = [&](const char* state) {
        // The range runs from 1/4 to 30/4, beyond the end of the score in every state, so the null
        // result is compared too.
        for (int q = 1; q <= 30; ++q) {
            const Fraction tick(q, 4);
            EXPECT_EQ(score->tick2measure(tick), walkedMeasure(score.get(), tick))
                << state << " at " << q << "/4";
        }
    };
    expectWalked("appended");
    score->measures()->remove(ml[2]);
    retick();
    expectWalked("a measure taken out");
    // The next pointer says where the measure goes back in: in front of the fourth one.
    ml[2]->setNext(ml[3]);
    score->measures()->add(ml[2]);
    // Two measures now start at 2/1, the one put back and its follower, which was renumbered in
    // the meantime. The walk settles on the later of the two, so 9/4 must give the follower.
    expectWalked("put back, old ticks");
    retick();
    expectWalked("put back");
    // The shorter bar moves all that follows by a quarter; the third measure now starts at 7/4.
    ml[1]->setTicks(Fraction(3, 4));
    retick();
    expectWalked("a shorter measure");
    // No renumbering is needed, as nothing follows. Only the end of the score moves, from 23/4 to
    // 27/4.
    ml.back()->setTicks(Fraction(2, 1));
    expectWalked("a longer last measure");
    // out of order: the walk stops at the first measure after the tick
    ml[4]->setTick(Fraction(1, 4));
    expectWalked("out of order");
    // The fifth measure now claims to start at 1/4 but is still fifth in the list. For 7/2 the
    // walk passes the fourth at 11/4, accepts the fifth and stops at the sixth at 19/4, so the
    // fifth is the answer. A search relying on sorted ticks could miss it.
    EXPECT_EQ(score->tick2measure(Fraction(7, 2)), walkedMeasure(score.get(), Fraction(7, 2)));
}

TEST_F(ScoreLookups, FramesAreSkipped)
{
    Measure* m1 = appendMeasure();
    Frame* f = new Frame(score.get());
    // The frame takes no time, so it shares tick 1/1 with the measure after it. Both kinds of
    // lookup must choose the measure.
    f->setTick(Fraction(1, 1));
    score->addMeasure(f, nullptr);
    Measure* m2 = appendMeasure();
    EXPECT_EQ(score->tick2measure(Fraction(1, 1)), m2);
    EXPECT_EQ(score->tick2measure(Fraction(3, 4)), m1);
    EXPECT_EQ(score->tick2measureBase(Fraction(1, 1)), m2);
}

TEST_F(ScoreLookups, MultiMeasureRests)
{
    Measure* mmr = makeMMRest(5);
    Segment* rest = mmr->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    // Relative tick 3/2 in a rest that starts at 1/1 is 5/2, exactly the tick looked up below. The
    // lookup must still return the segment at the start of the rest and not this one.
    Segment* inner = mmr->getSegmentR(SegmentType::ChordRest, Fraction(3, 2));

    EXPECT_EQ(score->tick2measureMM(Fraction(5, 2)), mmr);
    // The plain lookup ignores the rest and finds the real third measure, from 2/1 to 3/1.
    EXPECT_EQ(score->tick2measure(Fraction(5, 2)), score->crMeasure(2));
    // every tick inside the rest looks at its start
    EXPECT_EQ(score->tick2segmentMM(Fraction(5, 2)), rest);
    EXPECT_EQ(score->tick2segmentMM(Fraction(5, 2), false, SegmentType::ChordRest), rest);
    EXPECT_EQ(score->tick2segment(Fraction(5, 2), false, SegmentType::All, true), rest);
    EXPECT_NE(score->tick2segmentMM(Fraction(5, 2)), inner);
    // a negative tick is walked as 0
    EXPECT_EQ(score->tick2measureMM(Fraction(-1, 4)), score->firstMeasure());
}

TEST_F(ScoreLookups, MultiMeasureRestEndIsNotMoved)
{
    Measure* mmr = makeMMRest(4);
    // Relative tick 3/1 is the end of the rest, 4/1 in the score. With four measures this is also
    // the end of the score, and there the tick must not be pulled back to the start of the rest.
    Segment* end = mmr->getSegmentR(SegmentType::EndBarLine, Fraction(3, 1));
    EXPECT_EQ(score->tick2measureMM(Fraction(4, 1)), mmr);
    // Here -1/1 selects the rest, because it is the last measure once the covered ones are hidden.
    EXPECT_EQ(score->tick2measureMM(Fraction(-1, 1)), mmr);
    EXPECT_EQ(score->tick2segmentMM(Fraction(4, 1)), end);
    EXPECT_EQ(score->tick2measureMM(Fraction(5, 1)), nullptr);
}

// Three segments share tick 1/4, in the order clef, chord-rest, bar line. By default the last one
// that fits the type mask wins; with true as second argument it is the first.
TEST_F(ScoreLookups, Tick2SegmentFirstOrLast)
{
    appendMeasure();
    appendMeasure();
    Segment* clef = seg(SegmentType::Clef, Fraction(1, 4));
    Segment* cr = seg(SegmentType::ChordRest, Fraction(1, 4));
    Segment* bar = seg(SegmentType::EndBarLine, Fraction(1, 4));
    Segment* next = seg(SegmentType::ChordRest, Fraction(2, 4));
    seg(SegmentType::ChordRest, Fraction(1, 1));

    EXPECT_EQ(score->tick2segment(Fraction(1, 4)), bar);
    EXPECT_EQ(score->tick2segment(Fraction(1, 4), true), clef);
    EXPECT_EQ(score->tick2segment(Fraction(1, 4), false, SegmentType::Clef | SegmentType::ChordRest), cr);
    EXPECT_EQ(score->tick2segment(Fraction(1, 4), true, SegmentType::ChordRest), cr);
    EXPECT_EQ(score->tick2segment(Fraction(2, 4), false, SegmentType::ChordRest), next);
    EXPECT_EQ(score->tick2segment(Fraction(3, 4)), nullptr);
    // the end of a measure is looked up in the next one
    EXPECT_EQ(score->tick2segment(Fraction(3, 1)), nullptr);
}

TEST_F(ScoreLookups, LeftAndRightSegments)
{
    appendMeasure();
    appendMeasure();
    Segment* a = seg(SegmentType::ChordRest, Fraction(0, 1));
    Segment* b = seg(SegmentType::ChordRest, Fraction(1, 2));
    // A clef segment in between must not count: at 3/4 the left result is still the chord-rest
    // segment at 1/2.
    seg(SegmentType::Clef, Fraction(3, 4));
    Segment* c = seg(SegmentType::ChordRest, Fraction(5, 4));

    // The left search stays within the measure of the tick, the right one goes on into the next.
    // At 1/1 the left is therefore null, although the first measure has chord-rest segments.
    const struct {
        Fraction tick;
        Segment* left;
        Segment* right;
    } cases[] = {
        { Fraction(0, 1), a, a },
        { Fraction(1, 4), a, b },
        { Fraction(1, 2), b, b },
        { Fraction(3, 4), b, c },   // the right one in the next measure
        { Fraction(1, 1), nullptr, c },   // before the measure's first chord-rest segment
        { Fraction(3, 2), c, nullptr },
        { Fraction(5, 1), nullptr, nullptr },   // no measure
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.tick.ticks());
        EXPECT_EQ(score->tick2leftSegment(t.tick), t.left);
        EXPECT_EQ(score->tick2rightSegment(t.tick), t.right);
    }
}

TEST_F(ScoreLookups, NextSegOfTrack)
{
    appendMeasure();
    appendMeasure();
    put(ElementType::REST, SegmentType::ChordRest, Fraction(0, 1), 0);
    put(ElementType::REST, SegmentType::ChordRest, Fraction(1, 2), 1);
    put(ElementType::REST, SegmentType::ChordRest, Fraction(1, 1), 0);

    // The segment at 1/2 holds an element in track 1 only, so track 0 goes on to 1/1. A result of
    // -1/1 means that nothing follows.
    EXPECT_EQ(score->nextSeg(Fraction(0, 1), 0), Fraction(1, 1));
    EXPECT_EQ(score->nextSeg(Fraction(0, 1), 1), Fraction(1, 2));
    EXPECT_EQ(score->nextSeg(Fraction(1, 1), 0), Fraction(-1, 1));
    // no segment at the tick
    EXPECT_EQ(score->nextSeg(Fraction(1, 4), 0), Fraction(-1, 1));
}

// Tracks 5 to 7 are in the second staff and track 0 in the first, so the segment at 1/2 must be
// passed over when stepping through the second staff.
TEST_F(ScoreLookups, StepThroughAStaff)
{
    appendMeasure();
    appendMeasure();
    put(ElementType::REST, SegmentType::ChordRest, Fraction(0, 1), 6);
    put(ElementType::REST, SegmentType::ChordRest, Fraction(1, 2), 0);
    put(ElementType::REST, SegmentType::ChordRest, Fraction(1, 1), 7);
    put(ElementType::REST, SegmentType::ChordRest, Fraction(1, 1), 5);
    Segment* a = score->tick2segment(Fraction(0, 1));
    Segment* c = score->tick2segment(Fraction(1, 1));

    int track = 4;
    // The track passed in only names the staff. It comes back as the lowest filled track of the
    // segment found, here 5 and not 7.
    EXPECT_EQ(nextSeg1(a, track), c);
    EXPECT_EQ(track, 5);
    track = 7;
    EXPECT_EQ(prevSeg1(c, track), a);
    EXPECT_EQ(track, 6);
    track = 6;
    // When nothing is found the track variable keeps its value.
    EXPECT_EQ(nextSeg1(c, track), nullptr);
    EXPECT_EQ(track, 6);
    track = 1;
    EXPECT_EQ(prevSeg1(a, track), nullptr);
    EXPECT_EQ(track, 1);
}

TEST_F(ScoreLookups, Tick2BeatType)
{
    Measure* pickup = appendMeasure(Fraction(1, 4), Fraction(4, 4));
    // The flag belongs to the pickup case: a quarter bar in 4/4 is counted from 1920 - 480 = 1440,
    // so 1/8 into it becomes 1440 + 240 = 1680.
    pickup->setIrregular(true);
    appendMeasure(Fraction(4, 4));
    appendMeasure(Fraction(6, 8));
    score->fixTicks();
    // The expected values come from the time signature's own classification, so the test checks
    // how ticks are turned into positions within the bar. The 4/4 bar starts at 1/4, which puts
    // 3/4 at 960 in it; the 6/8 bar starts at 5/4.
    const TimeSigFrac common(4, 4);
    const TimeSigFrac compound(6, 8);
    // a pickup counts back from the end of a full bar
    EXPECT_EQ(score->tick2beatType(Fraction(0, 1)), common.rtick2beatType(1440));
    EXPECT_EQ(score->tick2beatType(Fraction(1, 8)), common.rtick2beatType(1680));
    EXPECT_EQ(score->tick2beatType(Fraction(1, 4)), BeatType::DOWNBEAT);
    EXPECT_EQ(score->tick2beatType(Fraction(3, 4)), common.rtick2beatType(960));
    EXPECT_EQ(score->tick2beatType(Fraction(5, 4) + Fraction(3, 8)), compound.rtick2beatType(720));
    // beyond the score
    EXPECT_EQ(score->tick2beatType(Fraction(10, 1)), BeatType::DOWNBEAT);
}

TEST_F(ScoreLookups, StaffUnderAPoint)
{
    // The page is declared before the system so that it is destroyed after it, as the system
    // refers to it as parent.
    std::unique_ptr<Page> page(new Page(score.get()));
    std::unique_ptr<System> system(new System(score.get()));
    page->setPos(1000, 2000);
    system->setParent(page.get());
    system->setPos(10, 20);
    system->addStaves(2);
    system->staff(0)->setbbox(QRectF(0, 0, 500, 40));
    system->staff(1)->setbbox(QRectF(0, 100, 500, 40));
    const double sp = system->spatium();
    // The sum of the page and system positions, because the points are given in canvas
    // coordinates.
    const QPointF origin(1010, 2020);
    // A staff also catches points slightly above or below its box: 0.9 spatium away still hits,
    // 1.5 spatium away gives -1. A point to the right of the 500 wide boxes gives -1 as well.
    const struct {
        QPointF p;
        int staff;
    } cases[] = {
        { QPointF(50, -sp / 2), 0 },
        { QPointF(50, 40 + sp * 0.9), 0 },
        { QPointF(50, 100 - sp * 0.9), 1 },
        { QPointF(50, 140 + sp * 1.5), -1 },
        { QPointF(600, 10), -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getStaff(system.get(), origin + c.p), c.staff) << c.p.x() << "," << c.p.y();
    }
    // The handle is an 8 by 8 square centred on the point, so its corner is at 10 - 4 and 20 - 4.
    EXPECT_EQ(handleRect(QPointF(10, 20)), QRectF(6, 16, 8, 8));
}

}  // namespace tst_scorelookups
