// A score document that holds most of what a measure can carry reads into
// the model it describes and writes back byte for byte.

#include <gtest/gtest.h>

#include "notes/beam.h"
#include "notes/chord.h"
#include "marks/fermata.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace tst_scoredocument {

using namespace Cv;

class ScoreDocument : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        document = CvTest::loadFixture(score.get(), "score_document.cvcx");
        ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    }

    // The chord or rest of track at the tick, or null.
    ChordRest* cr(const Fraction& tick, int track) const
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        Element* e = s ? s->element(track) : nullptr;
        return e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
    }

    QByteArray document;
};

TEST_F(ScoreDocument, writesBackByteIdentical)
{
    const QByteArray out = CvTest::savedDocument(score.get());
    EXPECT_TRUE(out == document) << qPrintable(CvTest::firstDifference(document, out));
}

TEST_F(ScoreDocument, measuresHoldWhatTheDocumentSays)
{
    ASSERT_EQ(score->nstaves(), 2);
    ASSERT_EQ(score->nmeasures(), 4);
    Measure* pickup = score->firstMeasure();
    EXPECT_EQ(pickup->ticks(), Fraction(1, 4));
    EXPECT_EQ(pickup->timesig(), Fraction(4, 4));
    EXPECT_TRUE(pickup->irregular());

    Measure* m2 = pickup->nextMeasure();
    EXPECT_EQ(m2->tick(), Fraction(1, 4));
    EXPECT_TRUE(m2->repeatStart());
    EXPECT_DOUBLE_EQ(m2->userStretch(), 1.5);
    EXPECT_EQ(m2->measureNumberMode(), 1);
    ASSERT_NE(m2->vspacerUp(0), nullptr);
    ASSERT_NE(m2->vspacerDown(0), nullptr);
    EXPECT_DOUBLE_EQ(m2->vspacerUp(0)->gap() / spatium(), 2.0);
    EXPECT_DOUBLE_EQ(m2->vspacerDown(0)->gap() / spatium(), 3.0);
    EXPECT_FALSE(m2->visible(1));
    EXPECT_TRUE(m2->visible(0));

    Measure* m3 = m2->nextMeasure();
    EXPECT_TRUE(m3->repeatEnd());
    EXPECT_EQ(m3->repeatCount(), 3);
    ASSERT_NE(m3->vspacerDown(0), nullptr);
    EXPECT_EQ(m3->vspacerDown(0)->spacerType(), Spacer::Type::FIXED);
    EXPECT_TRUE(m3->lineBreak());
    EXPECT_TRUE(m3->stemless(1));
    EXPECT_FALSE(m3->stemless(0));
    EXPECT_EQ(score->endTick(), Fraction(13, 4));
}

TEST_F(ScoreDocument, voicesGraceChordsTupletsBeamsAndFermata)
{
    Measure* m2 = score->firstMeasure()->nextMeasure();
    const Fraction t = m2->tick();

    // grace chord before the first chord of the measure
    ChordRest* first = cr(t, 0);
    ASSERT_TRUE(first && first->type() == ElementType::CHORD);
    Chord* c1 = static_cast<Chord*>(first);
    ASSERT_EQ(c1->graceNotes().size(), 1u);
    EXPECT_EQ(c1->graceNotes()[0]->noteType(), NoteType::ACCIACCATURA);

    // two eighths, the first starting a beam (beams themselves are made by layout)
    ChordRest* second = cr(t + Fraction(1, 8), 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(c1->beamMode(), Beam::Mode::BEGIN);
    EXPECT_EQ(second->beamMode(), Beam::Mode::AUTO);

    // a triplet of quarters whose middle holds a triplet of eighths
    ChordRest* outer = cr(t + Fraction(1, 4), 0);
    ASSERT_TRUE(outer && outer->tuplet());
    EXPECT_EQ(outer->tuplet()->ratio(), Fraction(3, 2));
    ChordRest* inner = cr(t + Fraction(1, 4) + Fraction(1, 6), 0);
    ASSERT_TRUE(inner && inner->tuplet());
    EXPECT_EQ(inner->tuplet()->tuplet(), outer->tuplet());
    ChordRest* last = cr(t + Fraction(7, 12), 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->tuplet(), outer->tuplet());
    ChordRest* after = cr(t + Fraction(3, 4), 0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->tuplet(), nullptr);

    // voice 2 starts after a location move
    ChordRest* v2 = cr(t + Fraction(1, 2), 1);
    ASSERT_TRUE(v2 && v2->type() == ElementType::REST);
    EXPECT_EQ(v2->ticks(), Fraction(1, 2));

    // fermata on the measure rest of the third measure
    Segment* s3 = m2->nextMeasure()->first(SegmentType::ChordRest);
    ASSERT_NE(s3, nullptr);
    bool fermata = false;
    for (Element* a : s3->annotations()) {
        fermata = fermata || a->type() == ElementType::FERMATA;
    }
    EXPECT_TRUE(fermata);
}

}  // namespace tst_scoredocument
