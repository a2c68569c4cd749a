/*
 * Runs the score's consistency checks on small scores with known faults and compares the verdict,
 * the error text and the repaired contents with what is expected. The fixture builds an empty
 * score; a test then adds rests, chords or keys, leaving out or altering some of them.
 * sanityCheck() reports through its return value and either Canzo::lastError or a JSON file,
 * depending on whether a file name is passed. Two tests go below that level and call the measure's
 * own gap filling directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_checkscore {

using namespace CvTest;

// Two staves, three 4/4 measures, every staff holding a measure rest unless
// a test fills it otherwise.
class ScoreCheck : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPartWithMeasures(2, 3);
    }

    // Adds a rest of full measure length to voice 1 of both staves, since staff * VOICES is the
    // first track of a staff. Only the one staff of the one measure named by both arguments is
    // left out; with the defaults nothing is, as m is never null inside the loop.
    void fillWithMeasureRests(const Measure* except = nullptr, int exceptStaff = -1)
    {
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (int staff = 0; staff < 2; ++staff) {
                if (m != except || staff != exceptStaff) {
                    putRest(score.get(), m->tick(), staff * VOICES, DT::V_MEASURE);
                }
            }
        }
    }

    // Prints numerator and denominator as they stand, without reducing them, because the error
    // texts are compared character by character.
    static QString text(const Fraction& f) { return QString("%1/%2").arg(f.numerator()).arg(f.denominator()); }

    static QString readFile(const QString& name)
    {
        QFile f(name);
        // EXPECT rather than ASSERT, which needs a function returning void. If opening fails, the
        // text comes back empty and the caller's comparison fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(ScoreCheck, CompleteScorePasses)
{
    fillWithMeasureRests();
    // A stale message is planted so that the next check has to clear it, not merely leave it
    // alone.
    Canzo::lastError = "old";
    EXPECT_TRUE(score->sanityCheck());
    EXPECT_EQ(Canzo::lastError, "");

    QTemporaryDir dir;
    const QString name = dir.filePath("check.json");
    EXPECT_TRUE(score->sanityCheck(name));
    EXPECT_EQ(readFile(name), "{\"result\":0}");
}

TEST_F(ScoreCheck, IncompleteStaffIsReported)
{
    Measure* m3 = score->firstMeasure()->nextMeasure()->nextMeasure();
    fillWithMeasureRests(m3, 1);
    // Half a measure in voice 1 of staff 2, so 1/2 is found where 4/4 is expected. The message
    // counts measures and staves from 1.
    putChord(score.get(), m3->tick(), VOICES, DT::V_HALF, { 60 });
    EXPECT_FALSE(score->sanityCheck());
    EXPECT_EQ(Canzo::lastError, "Measure 3, staff 2 incomplete. Expected: " + text(m3->ticks()) + "; Found: 1/2\n");
}

TEST_F(ScoreCheck, OverlongVoicesAreReportedShortOnesAreNot)
{
    fillWithMeasureRests();
    Chord* whole = putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 60 });
    Chord* quarter = putChord(score.get(), Fraction(3, 4), 1, DT::V_QUARTER, { 60 });
    // Adds up to 5/4, but through Fraction additions, so that the expected text has the same
    // numerator and denominator as such a sum.
    Fraction found;
    found += whole->actualTicks();
    found += quarter->actualTicks();
    putChord(score.get(), Fraction(4, 4), VOICES + 1, DT::V_QUARTER, { 60 });  // voice 2, measure 2, staff 2
    EXPECT_FALSE(score->sanityCheck());
    EXPECT_EQ(Canzo::lastError, "Measure 1, staff 1, voice 2 too long. Expected: 4/4; Found: " + text(found) + "\n");
}

TEST_F(ScoreCheck, EveryFaultGoesIntoTheJsonReport)
{
    fillWithMeasureRests(score->firstMeasure(), 0);
    Measure* m2 = score->firstMeasure()->nextMeasure();
    // a measure rest of the wrong length is repaired but still reported
    Rest* r = static_cast<Rest*>(m2->first(SegmentType::ChordRest)->element(0));
    // Two different faults now exist: nothing at all in measure 1 (found 0/1) and a 3/4 rest in
    // measure 2, both on staff 1.
    r->setTicks(Fraction(3, 4));
    QTemporaryDir dir;
    const QString name = dir.filePath("check.json");
    EXPECT_FALSE(score->sanityCheck(name));
    EXPECT_EQ(readFile(name),
              "{\"error\":\"Measure 1, staff 1 incomplete. Expected: 4/4; Found: 0/1\\\\n"
              "Measure 2, staff 1 incomplete. Expected: 4/4; Found: 3/4\",\"result\":1}");
    EXPECT_EQ(r->ticks(), Fraction(4, 4));
    // Relies on the check above having restored the rest to 4/4: measure 2 has dropped out of the
    // message and measure 1 remains.
    EXPECT_FALSE(score->sanityCheck());
    EXPECT_EQ(Canzo::lastError, "Measure 1, staff 1 incomplete. Expected: 4/4; Found: 0/1\n");

    // a file that cannot be written fails the check
    EXPECT_FALSE(score->sanityCheck(dir.filePath("missing/check.json")));
}

TEST_F(ScoreCheck, GapsOfAVoiceAreFilled)
{
    Measure* m = score->firstMeasure();
    putChord(score.get(), Fraction(0, 4), 1, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(2, 4), 1, DT::V_QUARTER, { 62 });
    m->setHasVoices(0, true);
    m->checkMeasure(0);
    // Quarters at 0 and 2/4 leave holes at 1/4 and 3/4. This measure starts at tick 0, so offsets
    // in it equal score positions.
    Segment* beat2 = m->findSegment(SegmentType::ChordRest, Fraction(1, 4));
    Segment* beat4 = m->findSegment(SegmentType::ChordRest, Fraction(3, 4));
    ASSERT_TRUE(beat2 && beat4);
    for (Segment* s : { beat2, beat4 }) {
        Element* e = s->element(1);
        ASSERT_TRUE(e && e->type() == ElementType::REST);
        EXPECT_TRUE(static_cast<Rest*>(e)->isGap());
        EXPECT_EQ(static_cast<Rest*>(e)->ticks(), Fraction(1, 4));
    }
    // the empty voices stay empty
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        EXPECT_EQ(s->element(0), nullptr);
        EXPECT_EQ(s->element(2), nullptr);
    }
}

TEST_F(ScoreCheck, FillGapKeepsTheLength)
{
    Measure* m = score->firstMeasure()->nextMeasure();
    // in voice 2: voice 1 holds no gap rests (the rest is added as an ordinary one)
    m->fillGap(Fraction(1, 4), Fraction(5, 16), 1, Fraction(1, 1));
    // fillGap() takes a position within the measure, while segments are found by score position:
    // 4/4 + 1/4 = 5/4 in measure 2.
    Segment* s = m->findSegment(SegmentType::ChordRest, m->tick() + Fraction(1, 4));
    ASSERT_TRUE(s);
    Rest* r = static_cast<Rest*>(s->element(1));
    ASSERT_TRUE(r);
    TDuration d;
    // 600 ticks are 5/16 of a whole note's 1920. No single dotted value has that length, so the
    // exact ticks and the duration type are compared separately.
    d.setVal(600);
    EXPECT_EQ(r->ticks(), Fraction(5, 16));
    EXPECT_EQ(r->durationType(), d);
    EXPECT_TRUE(r->isGap());

    // in staff time of stretch 1/2 the rest stands at half its staff position
    m->fillGap(Fraction(1, 4), Fraction(1, 4), VOICES, Fraction(1, 2));
    // The offset 1/4 divided by the stretch 1/2 gives 2/4, whereas the length stays 1/4.
    Segment* s2 = m->findSegment(SegmentType::ChordRest, m->tick() + Fraction(2, 4));
    ASSERT_TRUE(s2);
    ASSERT_TRUE(s2->element(VOICES));
    EXPECT_EQ(static_cast<Rest*>(s2->element(VOICES))->ticks(), Fraction(1, 4));
}

TEST_F(ScoreCheck, KeysAgreeWithTheKeyLists)
{
    fillWithMeasureRests();
    putKey(score.get(), Fraction(0, 1), 0, Key::G);
    EXPECT_TRUE(score->checkKeys());
    KeySigEvent c;
    c.setKey(Key::C);
    score->staff(0)->setKey(Fraction(4, 4), c);  // a change without a key signature
    EXPECT_FALSE(score->checkKeys());
    EXPECT_TRUE(score->checkClefs());
}

}  // namespace tst_checkscore
