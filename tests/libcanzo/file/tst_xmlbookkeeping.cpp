// What the reader keeps while a document is read: the reading position as a
// location, beams, tuplets and spanners by id, user text styles and the
// main elements of link groups.

#include <gtest/gtest.h>

#include <memory>

#include "notes/beam.h"
#include "notes/durationelement.h"
#include "model/linkedelements.h"
#include "model/measure.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "text/textstyle.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace tst_xmlbookkeeping {

using namespace Cv;
using namespace CvTest;

class TestRest : public DurationElement
{
public:
    explicit TestRest(Score* s) : DurationElement(s) {}
    ElementType type() const override { return ElementType::REST; }
    TestRest* clone() const override { return new TestRest(*this); }
};

class TestSpanner : public Spanner
{
public:
    explicit TestSpanner(Score* s) : Spanner(s) {}
    ElementType type() const override { return ElementType::SLUR; }
    TestSpanner* clone() const override { return new TestSpanner(*this); }
};

class ReaderTables : public ElementTestBase
{
protected:
    XmlReader e { QString("<Doc/>"), "test" };
};

Location at(int staff, const Fraction& f)
{
    Location l = Location::absolute();
    l.setTrack(staff * 4);
    l.setFrac(f);
    l.setMeasure(0);
    return l;
}

TEST_F(ReaderTables, readingPositionAsLocation)
{
    Measure m(score.get());
    m.setTick(Fraction(1, 1));
    e.setTick(Fraction(5, 4));
    e.setTrack(5);
    e.setTrackOffset(4);
    EXPECT_EQ(e.rtick(), Fraction(5, 4));   // no current measure

    e.setCurrentMeasure(&m);
    e.setCurrentMeasureIndex(3);
    EXPECT_EQ(e.rtick(), Fraction(1, 4));
    Location l = e.location();
    EXPECT_TRUE(l.isAbsolute());
    EXPECT_EQ(l.track(), 9);
    EXPECT_EQ(l.frac(), Fraction(1, 4));
    EXPECT_EQ(l.measure(), 3);
    EXPECT_EQ(l.graceIndex(), Location::unset);
    l = e.location(true);
    EXPECT_EQ(l.frac(), Fraction(5, 4));
    EXPECT_EQ(l.measure(), 0);

    // only unset fields are filled
    Location partly = Location::absolute();
    partly.setMeasure(7);
    e.fillLocation(partly);
    EXPECT_EQ(partly.measure(), 7);
    EXPECT_EQ(partly.track(), 9);

    // moving to an absolute location inside the current measure
    Location to = Location::absolute();
    to.setTrack(6);
    to.setFrac(Fraction(1, 2));
    e.setLocation(to);
    EXPECT_EQ(e.track(), 2);
    EXPECT_EQ(e.tick(), Fraction(3, 2));

    // a relative move by zero time changes only the track
    Location rel = Location::relative();
    rel.setVoice(1);
    e.setLocation(rel);
    EXPECT_EQ(e.track(), 3);
    EXPECT_EQ(e.tick(), Fraction(3, 2));
    rel = Location::relative();
    rel.setFrac(Fraction(1, 8));
    e.setLocation(rel);
    EXPECT_EQ(e.tick(), Fraction(13, 8));
    EXPECT_EQ(e.intTick(), Fraction(13, 8).ticks());
}

TEST_F(ReaderTables, beamsAndTupletsById)
{
    Beam b1(score.get()), b2(score.get());
    b1.setId(3);
    b2.setId(3);
    e.addBeam(&b1);
    EXPECT_EQ(e.findBeam(3), &b1);
    e.addBeam(&b2);
    EXPECT_EQ(e.findBeam(3), &b2);
    EXPECT_EQ(e.findBeam(4), nullptr);

    // an empty tuplet is dropped (and deleted); the others stay sorted
    Tuplet* empty = new Tuplet(score.get());
    empty->setId(1);
    Tuplet full(score.get());
    full.setId(2);
    TestRest r1(score.get()), r2(score.get());
    full.add(&r1);
    full.add(&r2);
    e.addTuplet(empty);
    e.addTuplet(&full);
    EXPECT_EQ(e.findTuplet(1), empty);
    e.checkTuplets();
    EXPECT_EQ(e.findTuplet(1), nullptr);
    EXPECT_EQ(e.findTuplet(2), &full);
    EXPECT_EQ(full.elements().size(), 2u);
}

// Tuplets that hold nothing but each other, nested eight deep: each goes,
// in whatever order the table lists them.
TEST_F(ReaderTables, tupletsHoldingOnlyEmptyTupletsAreDropped)
{
    Tuplet* outer = nullptr;
    for (int id = 1; id <= 8; ++id) {
        Tuplet* t = new Tuplet(score.get());
        t->setId(id);
        if (outer) {
            outer->add(t);
            t->setTuplet(outer);
        }
        e.addTuplet(t);
        outer = t;
    }
    e.checkTuplets();
    EXPECT_TRUE(e.tuplets().isEmpty());
}

TEST_F(ReaderTables, spannersById)
{
    TestSpanner s(score.get()), t(score.get());
    e.addSpanner(4, &s);
    e.addSpanner(9, &s);
    e.addSpanner(4, &t);
    EXPECT_EQ(e.findSpanner(4), &s);
    EXPECT_EQ(e.spannerId(&s), 4);
    EXPECT_EQ(e.findSpanner(5), nullptr);
    e.removeSpanner(&s);   // the first pair only
    EXPECT_EQ(e.spannerId(&s), 9);
    EXPECT_EQ(e.findSpanner(4), &t);
    e.removeSpanner(&s);
    EXPECT_EQ(e.spannerId(&s), -1);

    e.addSpannerValues({ 4, Fraction(3, 4), 2 });
    e.addSpannerValues({ 4, Fraction(5, 4), 6 });
    const SpannerValues* sv = e.spannerValues(4);
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->tick2, Fraction(3, 4));
    EXPECT_EQ(sv->track2, 2);
    EXPECT_EQ(e.spannerValues(1), nullptr);
}

TEST_F(ReaderTables, twelveUserTextStyles)
{
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(e.addUserTextStyle(QString("style %1").arg(i)), Tid(int(Tid::USER1) + i));
    }
    EXPECT_EQ(int(Tid::USER1), 45);
    EXPECT_EQ(e.addUserTextStyle("one too many"), Tid::TEXT_STYLES);
    EXPECT_EQ(int(Tid::TEXT_STYLES), 57);
    EXPECT_EQ(e.lookupUserTextStyle("style 4"), Tid(49));
    EXPECT_EQ(e.lookupUserTextStyle("Style 4"), Tid::TEXT_STYLES);
    EXPECT_EQ(e.lookupUserTextStyle("one too many"), Tid::TEXT_STYLES);
}

TEST_F(ReaderTables, linksAreCountedPerLocation)
{
    const Location a = at(0, Fraction(1, 4));
    EXPECT_EQ(e.assignLocalIndex(a), 0);
    EXPECT_EQ(e.assignLocalIndex(a), 1);
    EXPECT_EQ(e.assignLocalIndex(a), 2);
    EXPECT_EQ(e.assignLocalIndex(at(0, Fraction(1, 2))), 0);
}

// Three main elements at one location; copies name them by the difference
// between the writer's count and the reader's.
TEST_F(ReaderTables, getLinkFindsTheGroupByIndex)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    TestElement m1(score.get()), m2(score.get()), m3(score.get());
    LinkedElements* l1 = new LinkedElements(score.get());
    LinkedElements* l2 = new LinkedElements(score.get());
    LinkedElements* l3 = new LinkedElements(score.get());
    for (auto p : { std::make_pair(&m1, l1), std::make_pair(&m2, l2), std::make_pair(&m3, l3) }) {
        p.first->setLinks(p.second);
        p.second->append(p.first);
        e.addLink(staff, p.second);   // each at the reader's position: staff 0, tick 0
    }
    const Location here = e.location(true);

    // the reader counts 3 now: the first entry is 3 - 3 away
    EXPECT_EQ(e.getLink(true, here, -3), l1);
    EXPECT_EQ(e.getLink(true, here, -3), l2);
    EXPECT_EQ(e.getLink(true, here, -3), l3);
    // before the first entry and past the end
    EXPECT_EQ(e.getLink(true, here, -10), nullptr);
    EXPECT_EQ(e.getLink(true, here, 50), nullptr);
    // nothing at another location
    EXPECT_EQ(e.getLink(true, at(0, Fraction(1, 2)), 0), nullptr);
}

TEST_F(ReaderTables, partScoreListsStartAgainForAnotherScore)
{
    Score partA(score.get()), partB(score.get());
    Staff* sa = new Staff(&partA);
    Staff* sb = new Staff(&partB);
    partA.staves().append(new Staff(&partA));
    partA.staves().append(sa);   // index 1: key -1
    partB.staves().append(new Staff(&partB));
    partB.staves().append(sb);
    e.setTrack(4);
    TestElement a(&partA), b(&partB);
    LinkedElements* la = new LinkedElements(score.get());
    la->append(&a);
    a.setLinks(la);
    LinkedElements* lb = new LinkedElements(score.get());
    lb->append(&b);
    b.setLinks(lb);

    e.addLink(sa, la);
    const Location here = e.location(true);
    EXPECT_EQ(e.getLink(false, here, -1), la);
    e.addLink(sb, lb);   // another part score: the list holds only lb now
    EXPECT_EQ(e.getLink(false, here, -3), lb);
    EXPECT_EQ(e.getLink(true, here, -1), nullptr);   // key 1 holds nothing
}

// A location recurs after others (a clef at a measure's end, the other
// voices, then the chord and its notes at the next measure's start): the
// count starts again there, and a copy that names its element's type finds
// its group by its index in the run of entries at that location.
TEST_F(ReaderTables, getLinkOfATypeLooksInEachRunAtTheLocation)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    TestElement clef(score.get(), ElementType::CLEF), other(score.get(), ElementType::CHORD),
        chord(score.get(), ElementType::CHORD), note(score.get(), ElementType::NOTE);
    auto group = [this](TestElement& main) {
        LinkedElements* l = new LinkedElements(score.get());
        l->append(&main);
        main.setLinks(l);
        return l;
    };
    LinkedElements* lc = group(clef);
    LinkedElements* lo = group(other);
    LinkedElements* lch = group(chord);
    LinkedElements* ln = group(note);
    e.setTick(Fraction(1, 1));
    e.addLink(staff, lc);
    const Location here = e.location(true);
    e.setTick(Fraction(3, 4));
    e.setTrack(2);
    e.addLink(staff, lo);
    const Location there = e.location(true);
    e.setTick(Fraction(1, 1));
    e.setTrack(0);
    e.addLink(staff, lch);   // counted 0 again
    e.addLink(staff, ln);    // 1

    // the copies, as written: each location counted from 0 again
    e.assignLocalIndex(at(1, Fraction(0, 1)));
    EXPECT_EQ(e.getLink(true, here, 0, ElementType::CLEF), lc);
    EXPECT_EQ(e.getLink(true, there, 0, ElementType::CHORD), lo);
    EXPECT_EQ(e.getLink(true, here, 0, ElementType::CHORD), lch);
    EXPECT_EQ(e.getLink(true, here, 0, ElementType::NOTE), ln);
    e.getLink(true, there, 0);
    // without a type, the first run is taken
    EXPECT_EQ(e.getLink(true, here, 0), lc);
    EXPECT_EQ(e.getLink(true, here, 0), nullptr);
    // a type no run has at that index leaves what the count finds
    e.getLink(true, there, 0);
    EXPECT_EQ(e.getLink(true, here, 0, ElementType::REST), lc);
}

}  // namespace tst_xmlbookkeeping
