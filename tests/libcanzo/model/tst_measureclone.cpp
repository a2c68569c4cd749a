// Copying measures into another score, with ties continued across copies;
// the tuplets a measure takes along when it goes.

#include <gtest/gtest.h>

#include <memory>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "spanners/tie.h"
#include "maps/tiemap.h"
#include "notes/tuplet.h"

namespace tst_measureclone {

using namespace Cv;

class MeasureClone : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        m0 = appendMeasure();
        m1 = appendMeasure();
        target.reset(new MasterScore);
        addPart(1, target.get());
    }

    Note* note(Measure* m, const Fraction& rt)
    {
        Chord* c = new Chord(score.get());
        c->setTrack(0);
        c->setTicks(Fraction(1, 4));
        c->setDurationType(TDuration::DurationType::V_QUARTER);
        Note* n = new Note(score.get());
        n->setTrack(0);
        n->setPitch(60, 14, 14);
        c->add(n);
        m->getSegmentR(SegmentType::ChordRest, rt)->add(c);
        return n;
    }

    static Note* firstNote(Measure* m, const Fraction& rt)
    {
        Segment* s = m->findSegmentR(SegmentType::ChordRest, rt);
        return s ? static_cast<Chord*>(s->element(0))->notes().front() : nullptr;
    }

    Measure* m0 = nullptr;
    Measure* m1 = nullptr;
    std::unique_ptr<MasterScore> target;
};

TEST_F(MeasureClone, TieAcrossTheBarLineIsReconnected)
{
    Note* last = note(m0, Fraction(3, 4));
    Note* next = note(m1, Fraction(0, 1));
    Tie* tie = new Tie(score.get());
    last->setTieFor(tie);
    tie->setStartNote(last);
    next->setTieBack(tie);
    tie->setEndNote(next);
    m0->setRepeatStart(true);
    m0->setUserStretch(1.5);

    TieMap tieMap;
    std::unique_ptr<Measure> c0(m0->cloneMeasure(target.get(), Fraction(8, 4), &tieMap));
    EXPECT_EQ(c0->score(), target.get());
    EXPECT_EQ(c0->tick(), Fraction(8, 4));
    EXPECT_EQ(c0->ticks(), Fraction(4, 4));
    EXPECT_DOUBLE_EQ(c0->userStretch(), 1.5);
    Note* cLast = firstNote(c0.get(), Fraction(3, 4));
    ASSERT_TRUE(cLast);
    EXPECT_NE(cLast, last);
    Tie* cTie = cLast->tieFor();
    ASSERT_TRUE(cTie);
    EXPECT_NE(cTie, tie);
    EXPECT_EQ(cTie->startNote(), cLast);
    EXPECT_EQ(tieMap.findNew(tie), cTie);
    EXPECT_FALSE(cTie->endNote());

    std::unique_ptr<Measure> c1(m1->cloneMeasure(target.get(), Fraction(12, 4), &tieMap));
    Note* cNext = firstNote(c1.get(), Fraction(0, 1));
    ASSERT_TRUE(cNext);
    EXPECT_EQ(cNext->tieBack(), cTie);
    EXPECT_EQ(cTie->endNote(), cNext);
    // the original tie is left alone
    EXPECT_EQ(tie->endNote(), next);

    // cloned again without the map's entry: no tie back
    TieMap empty;
    std::unique_ptr<Measure> c2(m1->cloneMeasure(target.get(), Fraction(12, 4), &empty));
    EXPECT_FALSE(firstNote(c2.get(), Fraction(0, 1))->tieBack());
    cNext->setTieBack(nullptr);
}

TEST_F(MeasureClone, SegmentsKeepTheirKindFlagsAndChordRestsShareOneNewTuplet)
{
    Tuplet* t = new Tuplet(score.get());
    t->setTrack(0);
    t->setParent(m0);
    t->setTick(Fraction(1, 4));
    Note* a = note(m0, Fraction(1, 4));
    Note* b = note(m0, Fraction(1, 3));
    for (Note* n : { a, b }) {
        t->add(n->chord());
        n->chord()->setTuplet(t);
    }
    Segment* hdr = m0->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
    hdr->setHeader(true);
    hdr->setEnabled(false);

    TieMap tieMap;
    std::unique_ptr<Measure> c(m0->cloneMeasure(target.get(), Fraction(0, 1), &tieMap));
    Segment* chdr = c->findSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
    ASSERT_TRUE(chdr);
    EXPECT_TRUE(chdr->header());
    EXPECT_FALSE(chdr->enabled());
    Chord* ca = firstNote(c.get(), Fraction(1, 4))->chord();
    Chord* cb = firstNote(c.get(), Fraction(1, 3))->chord();
    ASSERT_TRUE(ca->tuplet());
    EXPECT_NE(ca->tuplet(), t);
    EXPECT_EQ(ca->tuplet(), cb->tuplet());
    EXPECT_EQ(ca->tuplet()->elements().size(), 2u);
    EXPECT_EQ(ca->tuplet()->tick(), Fraction(1, 4));
    // tuplets belong to no one here; they release their members
    delete ca->tuplet();
    delete t;
}

// A measure takes along the tuplets its chords and rests leave empty, and
// no tuplet that something else still holds.
class MeasureTuplets : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        // a measure of its own, deleted by the tests
        m.reset(new Measure(score.get()));
        m->setTick(Fraction(0, 1));
    }

    Chord* chordAt(const Fraction& rt)
    {
        Chord* c = new Chord(score.get());
        c->setTrack(0);
        c->setDurationType(TDuration::DurationType::V_EIGHTH);
        c->setTicks(Fraction(1, 8));
        Note* n = new Note(score.get());
        n->setTrack(0);
        n->setPitch(60, 14, 14);
        c->add(n);
        m->getSegmentR(SegmentType::ChordRest, rt)->add(c);
        return c;
    }

    Tuplet* triplet(const Fraction& tick)
    {
        Tuplet* t = new Tuplet(score.get());
        t->setTrack(0);
        t->setParent(m.get());
        t->setTick(tick);
        t->setRatio(Fraction(3, 2));
        t->setBaseLen(TDuration(TDuration::DurationType::V_EIGHTH));
        t->setTicks(Fraction(1, 4));
        return t;
    }

    static void join(Tuplet* t, DurationElement* de)
    {
        de->setTuplet(t);
        t->add(de);
    }

    std::unique_ptr<Measure> m;
};

// A nested tuplet whose members all go with the measure goes too, leaving
// the outer tuplet, which keeps the member it has elsewhere.
TEST_F(MeasureTuplets, EmptiedTupletsGoSharedOnesStay)
{
    Tuplet* outer = triplet(Fraction(0, 1));
    Tuplet* inner = triplet(Fraction(1, 12));
    join(outer, chordAt(Fraction(0, 1)));
    join(outer, inner);
    join(inner, chordAt(Fraction(1, 12)));
    join(inner, chordAt(Fraction(1, 9)));
    // a member the measure does not hold
    Rest elsewhere(score.get());
    join(outer, &elsewhere);
    ASSERT_EQ(outer->elements().size(), 3u);

    m.reset();
    // only a deleted inner tuplet leaves its outer one
    ASSERT_EQ(outer->elements().size(), 1u);
    EXPECT_EQ(outer->elements().front(), &elsewhere);
    EXPECT_EQ(elsewhere.tuplet(), outer);
    delete outer;
    EXPECT_EQ(elsewhere.tuplet(), nullptr);
}

// A tuplet already empty while a rest still points to it belongs to the
// undo step that took it out: the measure leaves it.
TEST_F(MeasureTuplets, TupletsAlreadyEmptyStay)
{
    Tuplet* removed = triplet(Fraction(0, 1));
    Rest* r = new Rest(score.get());
    r->setTrack(0);
    r->setTicks(Fraction(1, 8));
    m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(r);
    r->setTuplet(removed);

    m.reset();
    // deleted twice, this would abort
    EXPECT_TRUE(removed->elements().empty());
    delete removed;
}

}  // namespace tst_measureclone
