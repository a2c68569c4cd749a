// Voices of a measure: whether a staff has voices, exchanging two voices
// with their slurs, and the end bar line of one staff.

#include <vector>

#include <gtest/gtest.h>

#include "marks/barline.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace tst_measurevoice {

using namespace Cv;

using DT = TDuration::DurationType;

// A spanner of the slur kind; the score's spanner map holds it.
class TestSlur : public Spanner
{
public:
    explicit TestSlur(Score* s) : Spanner(s) {}
    // Code that asks a spanner for its kind takes this one for a slur, which is what lets
    // exchangeVoice move its ends.
    ElementType type() const override { return ElementType::SLUR; }
    TestSlur* clone() const override { return new TestSlur(*this); }
};

// Fixture with one staff and two measures: m0 covers the score ticks 0 to 4/4, m1 those from 4/4
// to 8/4. The helpers take score ticks and tracks, and with a single staff the track equals the
// voice.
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
        // The test owns its slurs. Each must leave the score's spanner map before it is deleted,
        // or the map would keep a dangling pointer, and all this must happen before the base class
        // takes the score down.
        for (Spanner* s : slurs) {
            score->removeSpanner(s);
            delete s;
        }
        ScoreFixture::TearDown();
    }

    // Puts a quarter rest into the chord-rest segment at the score tick t, in whichever measure
    // holds t. The segment is created on demand, so elements of several voices at one tick share
    // it.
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

    // One note is enough for the chord to count as visible content. The duration type is derived
    // from len, so the two always agree: 1/8 gives an eighth.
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

    // The two ends have separate ticks and tracks, so a slur can start in one voice or measure and
    // end in another.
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
    rest(Fraction(1, 4), 1, true);
    EXPECT_FALSE(m0->hasVoices(0, t0, len));
    // The same rest that was ignored while hidden now counts. The gap rest at 1/4 is still there,
    // so it neither counts by itself nor hides the answer.
    r->setVisible(true);
    EXPECT_TRUE(m0->hasVoices(0, t0, len));
}

// What an upper voice's chord or rest added to a segment records, as a
// file being read adds them, is what the measure's own check finds.
TEST_F(MeasureVoice, AddedUpperVoiceRecordsWhatTheCheckFinds)
{
    struct Case {
        const char* what;
        bool rest;
        // For a chord, one entry for each note, true if shown. For a rest, an empty list means
        // shown and any entry means hidden.
        std::vector<bool> shownNotes;
        bool voices;
    };
    const Case cases[] = {
        { "shown rest", true, {}, true },
        { "hidden rest", true, { false }, false },
        { "chord with a shown note", false, { true }, true },
        { "chord whose notes are hidden", false, { false, false }, false },
        { "chord with one of two notes hidden", false, { false, true }, true },
    };
    Segment* seg = m0->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChordRest* cr = nullptr;
        if (c.rest) {
            cr = new Rest(score.get());
            cr->setVisible(c.shownNotes.empty());
        } else {
            Chord* ch = new Chord(score.get());
            for (size_t i = 0; i < c.shownNotes.size(); ++i) {
                Note* n = new Note(score.get());
                n->setTrack(1);
                // Two notes get different pitches, 60 and 64, so the chord holds two distinct
                // notes and one can be hidden without the other.
                n->setPitch(60 + 4 * int(i), 14 + 4 * int(i), 14 + 4 * int(i));
                n->setVisible(c.shownNotes[i]);
                ch->add(n);
            }
            cr = ch;
        }
        cr->setTrack(1);
        cr->setDurationType(DT::V_QUARTER);
        cr->setTicks(Fraction(1, 4));
        // Cleared before each add, so a true answer can come only from the add itself and not from
        // the case before.
        m0->setHasVoices(0, false);
        seg->add(cr);
        EXPECT_EQ(m0->hasVoices(0), c.voices);
        // Works the answer out afresh from the measure's content; it has to match what the add
        // recorded in passing.
        m0->checkMultiVoices(0);
        EXPECT_EQ(m0->hasVoices(0), c.voices);
        // The slot must be free again for the next case, and the element has to be out of the
        // segment before it is deleted.
        seg->remove(cr);
        delete cr;
    }
}

TEST_F(MeasureVoice, ChordEndingAtTheRangeStartDoesNotCount)
{
    chord(Fraction(0, 1), 1);
    // The quarter in voice 1 lasts from 0 to 1/4 and the range starts at 1/4: touching is not
    // overlapping. The next range starts at 1/8, while the chord still sounds.
    EXPECT_FALSE(m0->hasVoices(0, Fraction(1, 4), Fraction(1, 4)));
    EXPECT_TRUE(m0->hasVoices(0, Fraction(1, 8), Fraction(1, 4)));
}

TEST_F(MeasureVoice, TablatureLooksAtTheWholeMeasure)
{
    chord(Fraction(0, 1), 1);
    score->staff(0)->staffType(Fraction(0, 1))->setGroup(StaffGroup::TAB);
    // The chord ends at 1/4 and the range starts at 2/4, so an ordinary staff would answer false;
    // the tablature group ignores the range.
    EXPECT_TRUE(m0->hasVoices(0, Fraction(2, 4), Fraction(1, 4)));
}

// While a measure holds its voices' extents, every range gets the answer
// of the walk over its segments: a long chord of one voice reaching past a
// later short one of another, hidden and gap rests, the range's ends.
TEST_F(MeasureVoice, HeldExtentsAnswerAsTheWalk)
{
    for (int q = 0; q < 4; ++q) {
        chord(Fraction(q, 4), 0);
    }
    // Voice 1 covers 0 to 1/2 and voice 2 covers 1/8 to 1/4. The later start has the earlier end,
    // so looking only at the nearest chord before a range would miss the half note.
    chord(Fraction(0, 1), 1, Fraction(1, 2));
    chord(Fraction(1, 8), 2, Fraction(1, 8));
    rest(Fraction(1, 2), 2)->setVisible(false);
    rest(Fraction(3, 4), 3, true);
    struct Query {
        Fraction start;
        Fraction len;
        bool answer;
    };
    std::vector<Query> queries;
    // Eight starts with four lengths give 32 ranges. Some run past the measure's end, such as 7/8
    // with length 1, which ends at 15/8. The answers are taken before the hold exists, so they
    // come from the walk.
    for (int s = 0; s < 8; ++s) {
        for (int l : { 1, 2, 4, 8 }) {
            const Fraction start(s, 8);
            const Fraction len(l, 8);
            queries.push_back({ start, len, m0->hasVoices(0, start, len) });
        }
    }
    // the walk itself: the half note reaches past the eighth that ends at 1/4
    EXPECT_TRUE(m0->hasVoices(0, Fraction(3, 8), Fraction(1, 8)));
    // From 1/2 on the upper voices have only the hidden rest and the gap rest, and neither counts.
    EXPECT_FALSE(m0->hasVoices(0, Fraction(1, 2), Fraction(1, 2)));
    {
        // The hold lasts for this block only. Its destructor ends it, so content must not be
        // changed in here if the answers are to follow.
        const Measure::VoiceExtentsHold hold(m0);
        for (const Query& q : queries) {
            EXPECT_EQ(m0->hasVoices(0, q.start, q.len), q.answer) << q.start.toString().toStdString() << " + "
                                                                  << q.len.toString().toStdString();
        }
    }
    // after the hold the measure walks again and sees a change
    rest(Fraction(3, 4), 1);
    EXPECT_TRUE(m0->hasVoices(0, Fraction(1, 2), Fraction(1, 2)));
}

TEST_F(MeasureVoice, ExchangingVoicesMovesTheSlurEndsInTheMeasure)
{
    Chord* c = chord(Fraction(4, 4), 0);
    // m1 covers 4/4 to 8/4, and each slur end moves only if its own tick lies there. Here 4/4 and
    // 6/4 both do, so both tracks become 1.
    TestSlur* inside = slur(Fraction(4, 4), Fraction(6, 4), 0, 0);
    // Starts at 2/4 in m0 and ends at 5/4 in m1: only track2 changes.
    TestSlur* endsHere = slur(Fraction(2, 4), Fraction(5, 4), 0, 0);
    // Runs from 2/4 to 9/4, past both ends of m1, so neither track changes although the slur
    // covers the whole measure.
    TestSlur* across = slur(Fraction(2, 4), Fraction(9, 4), 0, 0);
    // Starts in voice 1 at 6/4, which shows the exchange working the other way: its start goes to
    // track 0. Its end at 9/4 lies behind m1 and stays.
    TestSlur* leaves = slur(Fraction(6, 4), Fraction(9, 4), 1, 0);
    m1->exchangeVoice(0, 1, 0);
    EXPECT_EQ(c->track(), 1);
    // Found by the tick relative to m1, where score tick 4/4 is 0. The chord has to change its
    // slot in the segment along with its track.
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

    // Marked as generated again to show that setting the type turns any bar line into the user's,
    // including one that already exists; the element is reused and no second one is made.
    bl->setGenerated(true);
    m0->setEndBarLineType(BarLineType::END, 0, true, QColor(Qt::red));
    EXPECT_EQ(m0->endBarLine(), bl);
    EXPECT_FALSE(bl->generated());
    EXPECT_EQ(bl->color(), QColor(Qt::red));
}

}  // namespace tst_measurevoice
