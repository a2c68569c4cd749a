// Voices of a measure: whether a staff has voices, exchanging two voices
// with their slurs, and the end bar line of one staff.

#include <gtest/gtest.h>

#include "barline.h"
#include "chord.h"
#include "measure.h"
#include "note.h"
#include "rest.h"
#include "scorefixture.h"
#include "spanner.h"
#include "staff.h"
#include "stafftype.h"

namespace tst_measurevoice {

using namespace Cv;

using DT = TDuration::DurationType;

// A spanner of the slur kind; the score's spanner map holds it.
class TestSlur : public Spanner
{
public:
    explicit TestSlur(Score* s) : Spanner(s) {}
    ElementType type() const override { return ElementType::SLUR; }
    TestSlur* clone() const override { return new TestSlur(*this); }
};

class MeasureVoice : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        m0 = appendMeasure();
        m1 = appendMeasure();
    }

    void TearDown() override
    {
        // The slurs come out of the score's spanner map before they are deleted, so the map holds
        // no dangling pointer, and the base TearDown runs after that because the score is still
        // needed here.
        for (Spanner* s : slurs) {
            score->removeSpanner(s);
            delete s;
        }
        ScoreFixture::TearDown();
    }

    // Puts a quarter rest at score tick t; the measure that contains t supplies the segment. A gap
    // rest takes up time in the voice but does not count as content.
    Rest* rest(const Fraction& t, int track, bool gap = false)
    {
        Rest* r = new Rest(score.get());
        r->setTrack(track);
        r->setDurationType(DT::V_QUARTER);
        r->setTicks(Fraction(1, 4));
        r->setGap(gap);
        score->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(r);
        return r;
    }

    Chord* chord(const Fraction& t, int track, const Fraction& len = Fraction(1, 4))
    {
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setTicks(len);
        c->setDurationType(TDuration(len));
        Note* n = new Note(score.get());
        n->setTrack(track);
        n->setPitch(60, 14, 14);
        c->add(n);
        score->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(c);
        return c;
    }

    // Both ticks are counted from the start of the score, not of a measure, and each end has its
    // own track. The vector remembers the slur for TearDown.
    TestSlur* slur(const Fraction& t1, const Fraction& t2, int track, int track2)
    {
        TestSlur* s = new TestSlur(score.get());
        s->setTick(t1);
        s->setTick2(t2);
        s->setTrack(track);
        s->setTrack2(track2);
        score->addSpanner(s);
        slurs.push_back(s);
        return s;
    }

    Measure* m0 = nullptr;
    Measure* m1 = nullptr;
    std::vector<Spanner*> slurs;
};

TEST_F(MeasureVoice, OnlyVisibleRealContentOfTheUpperVoicesCounts)
{
    const Fraction len(4, 4);
    const Fraction t0(0, 1);
    chord(t0, 0);
    EXPECT_FALSE(m0->hasVoices(0, t0, len));
    Rest* r = rest(t0, 1);
    r->setVisible(false);
    EXPECT_FALSE(m0->hasVoices(0, t0, len));
    // The gap rest is left visible, so the answer stays false because it is a gap. Making the
    // first rest visible below is then the one change that turns the answer to true.
    rest(Fraction(1, 4), 1, true);
    EXPECT_FALSE(m0->hasVoices(0, t0, len));
    r->setVisible(true);
    EXPECT_TRUE(m0->hasVoices(0, t0, len));
}

TEST_F(MeasureVoice, ChordEndingAtTheRangeStartDoesNotCount)
{
    chord(Fraction(0, 1), 1);
    // The chord sounds from 0 to 1/4. A range from 1/4 only touches its end, while a range from
    // 1/8 overlaps it although the chord starts earlier.
    EXPECT_FALSE(m0->hasVoices(0, Fraction(1, 4), Fraction(1, 4)));
    EXPECT_TRUE(m0->hasVoices(0, Fraction(1, 8), Fraction(1, 4)));
}

TEST_F(MeasureVoice, TablatureLooksAtTheWholeMeasure)
{
    chord(Fraction(0, 1), 1);
    // The chord ends at 1/4 and the range asked for runs from 2/4 to 3/4, so only the tablature
    // staff type can make the answer true.
    score->staff(0)->staffType(Fraction(0, 1))->setGroup(StaffGroup::TAB);
    EXPECT_TRUE(m0->hasVoices(0, Fraction(2, 4), Fraction(1, 4)));
}

TEST_F(MeasureVoice, ExchangingVoicesMovesTheSlurEndsInTheMeasure)
{
    Chord* c = chord(Fraction(4, 4), 0);
    // The second measure runs from 4/4 to 8/4, and each slur end is judged by itself. The first
    // slur has both ends inside, so both move; the second starts at 2/4, so only its end at 5/4
    // moves; the third has both ends outside and keeps its tracks.
    TestSlur* inside = slur(Fraction(4, 4), Fraction(6, 4), 0, 0);
    TestSlur* endsHere = slur(Fraction(2, 4), Fraction(5, 4), 0, 0);
    TestSlur* across = slur(Fraction(2, 4), Fraction(9, 4), 0, 0);
    // Starts on track 1 to show that the exchange works in both directions: its start goes to
    // track 0, and its end at 9/4 lies past the measure and stays.
    TestSlur* leaves = slur(Fraction(6, 4), Fraction(9, 4), 1, 0);
    m1->exchangeVoice(0, 1, 0);
    EXPECT_EQ(c->track(), 1);
    EXPECT_EQ(m1->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->element(1), c);
    EXPECT_TRUE(m1->hasVoices(0));
    EXPECT_EQ(inside->track(), 1);
    EXPECT_EQ(inside->track2(), 1);
    EXPECT_EQ(endsHere->track(), 0);
    EXPECT_EQ(endsHere->track2(), 1);
    EXPECT_EQ(across->track(), 0);
    EXPECT_EQ(across->track2(), 0);
    EXPECT_EQ(leaves->track(), 0);
    EXPECT_EQ(leaves->track2(), 0);
}

TEST_F(MeasureVoice, EndBarLineOfOneStaffBecomesAUserBarLine)
{
    m0->setEndBarLineType(BarLineType::DOUBLE, 0, false);
    BarLine* bl = m0->endBarLine();
    ASSERT_TRUE(bl);
    EXPECT_FALSE(bl->generated());
    EXPECT_EQ(bl->barLineType(), BarLineType::DOUBLE);
    EXPECT_FALSE(bl->visible());
    // without a valid colour it takes the measure's current one
    EXPECT_EQ(bl->color(), m0->curColor());

    // Marked as generated again so that the second call has something to clear; that call must
    // reuse this same bar line object.
    bl->setGenerated(true);
    m0->setEndBarLineType(BarLineType::END, 0, true, QColor(Qt::red));
    EXPECT_EQ(m0->endBarLine(), bl);
    EXPECT_FALSE(bl->generated());
    EXPECT_EQ(bl->color(), QColor(Qt::red));
}

}  // namespace tst_measurevoice
