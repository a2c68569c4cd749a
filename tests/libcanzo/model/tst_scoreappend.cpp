/*
 * Checks appending one score to another: when it is refused, which breaks it leaves at the seam,
 * and that measures, chords and keys arrive as copies behind the last measure. The fixture holds
 * both scores; helpers work on score unless they are handed other.get(). A test fills both scores
 * first, then appends, then looks at the seam. Where score starts with one 4/4 measure, the first
 * appended measure begins at tick 4/4.
 */
#include <gtest/gtest.h>

#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_scoreappend {

using namespace CvTest;

// This score and another one, each with 4/4 measures.
class ScoreAppend : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        other.reset(new MasterScore);
    }

    // Puts a measure rest into the first voice of each staff in each measure. Staff i starts at
    // track i * VOICES. The measures must exist already: on a score without measures the loop does
    // nothing.
    void fill(Score* s)
    {
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            for (int i = 0; i < s->nstaves(); ++i) {
                putRest(s, m->tick(), i * VOICES, DT::V_MEASURE);
            }
        }
    }

    // Null means that there is no key segment at the tick, or that the staff's first track holds
    // no key signature there. The tick must lie inside a measure of score.
    KeySig* keyAt(const Fraction& tick, int staffIdx)
    {
        Segment* s = score->tick2measure(tick)->findSegment(SegmentType::KeySig, tick);
        Element* e = s ? s->element(staffIdx * VOICES) : nullptr;
        return e && e->type() == ElementType::KEY_SIG ? static_cast<KeySig*>(e) : nullptr;
    }

    // Appending copies the measures, so this score stays whole and can be appended again, as the
    // seam test does three times.
    std::unique_ptr<MasterScore> other;
};

TEST_F(ScoreAppend, RefusedForMoreStavesOrNoMeasures)
{
    addPart(1);
    addPart(2, other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    EXPECT_FALSE(score->appendScore(other.get()));  // no measure here
    // With a measure in place, the staff count (two there, one here) is the only reason left to
    // refuse.
    appendMeasure();
    EXPECT_FALSE(score->appendScore(other.get()));  // more staves there
    EXPECT_EQ(score->nmeasures(), 1);
}

TEST_F(ScoreAppend, BreaksAtTheSeam)
{
    addPart(1);
    addPart(1, other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    Measure* last = appendMeasure();
    last->setLineBreak(true);
    // The last measure already has the line break that this append wants at the seam, so the break
    // must survive and not be toggled off.
    ASSERT_TRUE(score->appendScore(other.get(), false, false));
    EXPECT_TRUE(last->lineBreak());
    EXPECT_FALSE(last->pageBreak());
    EXPECT_FALSE(last->sectionBreak());

    Measure* last2 = score->lastMeasure();
    last2->setPageBreak(true);
    ASSERT_TRUE(score->appendScore(other.get(), true, true));
    EXPECT_TRUE(last2->pageBreak());
    EXPECT_FALSE(last2->lineBreak());
    EXPECT_TRUE(last2->sectionBreak());
    // One measure of its own and one more from each of the two appends.
    EXPECT_EQ(score->nmeasures(), 3);

    Measure* last3 = score->lastMeasure();
    ASSERT_TRUE(score->appendScore(other.get(), false, false));
    // Nothing set a break on this measure beforehand, so it can only come from the append.
    EXPECT_TRUE(last3->lineBreak());
}

TEST_F(ScoreAppend, MeasuresAreCopiedAndEmptyStavesGetRests)
{
    addPart(2);  // one staff more than the other score: it is left alone at the seam
    addPart(1, other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    putChord(other.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    putChord(other.get(), Fraction(4, 4), 0, DT::V_WHOLE, { 62 });
    putKey(other.get(), Fraction(0, 1), 0, Key::G);
    appendMeasure();
    fill(score.get());
    putKey(score.get(), Fraction(0, 1), 0, Key::C);
    putKey(score.get(), Fraction(0, 1), 1, Key::C);

    ASSERT_TRUE(score->appendScore(other.get()));
    ASSERT_EQ(score->nmeasures(), 3);
    Measure* m2 = score->firstMeasure()->nextMeasure();
    EXPECT_EQ(m2->tick(), Fraction(4, 4));
    Element* e = m2->findSegment(SegmentType::ChordRest, Fraction(4, 4))->element(0);
    ASSERT_TRUE(e && e->type() == ElementType::CHORD);
    // The chord must belong to the receiving score, which shows that it is a copy and not the
    // element of the other score.
    EXPECT_EQ(e->score(), score.get());
    EXPECT_EQ(static_cast<Chord*>(e)->notes()[0]->pitch(), 60);
    // Staff 1 has no partner in the other score. The loop visits both appended measures, at 4/4
    // and 8/4, and expects a measure rest on that staff's first track.
    for (Measure* m = m2; m; m = m->nextMeasure()) {
        Element* r = m->findSegment(SegmentType::ChordRest, m->tick())->element(VOICES);
        ASSERT_TRUE(r && r->type() == ElementType::REST);
        EXPECT_TRUE(static_cast<Rest*>(r)->durationType().isMeasure());
    }
    // a different key starts the appended music
    ASSERT_TRUE(keyAt(Fraction(4, 4), 0));
    EXPECT_EQ(keyAt(Fraction(4, 4), 0)->key(), Key::G);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(4, 4)).key(), Key::G);
    // The other score says nothing about staff 1, so its own C goes on past the seam.
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(4, 4)).key(), Key::C);
    EXPECT_TRUE(score->sanityCheck());
}

TEST_F(ScoreAppend, SameKeyLeavesNoKeySignatureAtTheSeam)
{
    addPart(1);
    addPart(1, other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    putKey(other.get(), Fraction(0, 1), 0, Key::D);
    appendMeasure();
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    fill(other.get());
    fill(score.get());
    ASSERT_TRUE(score->appendScore(other.get()));
    // D is in force on both sides, so no key signature element is wanted at 4/4; the staff still
    // answers D there, from the one at tick 0.
    EXPECT_EQ(keyAt(Fraction(4, 4), 0), nullptr);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(4, 4)).key(), Key::D);
    EXPECT_TRUE(score->checkKeys());
}

// A key signature the layout made for a system header is copied along but
// starts no key.
TEST_F(ScoreAppend, CopiedHeaderKeySignatureIsNoKeyChange)
{
    addPart(1);
    addPart(1, other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    putKey(other.get(), Fraction(0, 1), 0, Key::D);
    KeySig* header = new KeySig(other.get());
    header->setTrack(0);
    header->setKey(Key::D);
    header->setGenerated(true);
    other->tick2measure(Fraction(4, 4))->getSegment(SegmentType::KeySig, Fraction(4, 4))->add(header);
    appendMeasure();
    fill(other.get());
    fill(score.get());
    ASSERT_TRUE(score->appendScore(other.get()));
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(8, 4)).key(), Key::D);
    // The other score's second measure lands at 8/4 with its generated signature. The key in force
    // there must still date from 4/4, where the real D signature landed.
    EXPECT_EQ(score->staff(0)->currentKeyTick(Fraction(8, 4)), Fraction(4, 4));
}

}  // namespace tst_scoreappend
