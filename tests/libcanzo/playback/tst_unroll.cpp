/*
 * Checks that a score can be written out as a new one in which repeated bars appear again in
 * playing order. build() gives each bar its own pitch, so pitches() can tell the order of bars in
 * a copy from the notes alone. Bars and repeat signs are set directly, so the playlist is marked
 * dirty after them and before unrollRepeats() reads it.
 */
#include <gtest/gtest.h>

#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_unroll {

using namespace CvTest;

// Measures of one staff, each a whole note of its own pitch.
class Unroll : public ScoreFixture
{
protected:
    void build(int n)
    {
        addPart(1);
        for (int i = 0; i < n; ++i) {
            Measure* m = appendMeasure();
            putChord(score.get(), m->tick(), 0, DT::V_WHOLE, { 60 + i });
        }
        score->setName("Song");
        score->setPlaylistDirty();
    }

    static std::vector<int> pitches(Score* s)
    {
        std::vector<int> p;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            Element* e = m->findSegment(SegmentType::ChordRest, m->tick())->element(0);
            // A bar that does not start with a chord on track 0 gives -1, so a lost note shows up
            // as a mismatch.
            p.push_back(e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->notes()[0]->pitch() : -1);
        }
        return p;
    }
};

TEST_F(Unroll, WithoutRepeatsACopyIsNamedUnrolled)
{
    build(3);
    std::unique_ptr<MasterScore> u(score->unrollRepeats());
    EXPECT_EQ(u->title(), "Song_unrolled");
    EXPECT_EQ(u->fileInfo().fileName(), "Song_unrolled.cvcz");
    EXPECT_EQ(pitches(u.get()), (std::vector<int> { 60, 61, 62 }));
    EXPECT_EQ(u->nstaves(), 1);
    EXPECT_TRUE(u->sanityCheck());
}

TEST_F(Unroll, RepeatedMeasuresAreWrittenOut)
{
    build(3);
    Measure* m2 = score->firstMeasure()->nextMeasure();
    m2->setRepeatStart(true);
    score->lastMeasure()->setRepeatEnd(true);
    score->setPlaylistDirty();
    // Unrolling has to write out the repeats even with this off, and must leave the setting as it
    // was.
    score->setExpandRepeats(false);

    std::unique_ptr<MasterScore> u(score->unrollRepeats());
    EXPECT_FALSE(score->expandRepeats());
    EXPECT_EQ(pitches(u.get()), (std::vector<int> { 60, 61, 62, 61, 62 }));
    for (Measure* m = u->firstMeasure(); m; m = m->nextMeasure()) {
        EXPECT_FALSE(m->repeatStart());
        EXPECT_FALSE(m->repeatEnd());
    }
    EXPECT_EQ(u->lastMeasure()->tick(), Fraction(4, 1));
    EXPECT_TRUE(u->sanityCheck());
    // played straight through, the copy lasts as long as the original with its repeats
    EXPECT_EQ(u->durationWithoutRepeats(), score->duration());
    // Five bars of four quarters are 20 quarters, which last 10 seconds at 120 to the minute.
    EXPECT_EQ(u->durationWithoutRepeats(), 10);
}

}  // namespace tst_unroll
