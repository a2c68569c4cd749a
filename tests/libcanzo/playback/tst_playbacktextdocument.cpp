// A score document with the texts that carry playback data (tempo texts,
// dynamics, staff and system texts, a rehearsal mark, a marker and a jump)
// reads into those elements, gives the tempo map the file's tempi and
// writes back byte for byte.

#include <gtest/gtest.h>

#include "marks/dynamic.h"
#include "text/jump.h"
#include "text/marker.h"
#include "model/measure.h"
#include "text/rehearsalmark.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "libcanzo/testelement.h"

namespace tst_playbacktextdocument {

using namespace Cv;

// Every test starts from the same fixture file, read into the score, and compares the score or its
// saved form with what the file holds.
class PlaybackTextDocument : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        document = CvTest::loadFixture(score.get(), "score_playbacktexts.cvcx");
        // A fatal failure in SetUp keeps the test body from running, so the tests below can rely
        // on a loaded score.
        ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    }

    // The annotations of the chord-rest segment at the start of measure i.
    std::vector<Element*> annotations(int i) const
    {
        Measure* m = score->firstMeasure();
        // Counts from 0, and i has to be below the number of measures, since the walk does not
        // check for the end of the score.
        for (; i > 0; --i) {
            m = m->nextMeasure();
        }
        return m->first(SegmentType::ChordRest)->annotations();
    }

    // The bytes of the file as loaded, kept for the comparison with what is saved.
    QByteArray document;
};

TEST_F(PlaybackTextDocument, writesBackByteIdentical)
{
    const QByteArray out = CvTest::savedDocument(score.get());
    // The comparison is made outside the macro so that a failure prints the first difference and
    // not both documents.
    EXPECT_TRUE(out == document) << qPrintable(CvTest::firstDifference(document, out));
}

TEST_F(PlaybackTextDocument, tempoMapHoldsTheTempiOfTheFile)
{
    std::map<int, double> tempi;
    for (const auto& i : *score->tempomap()) {
        // The type is a set of flags, and entries without FIX are left out of the comparison.
        if (i.second.type & TempoType::FIX) {
            tempi[i.first] = i.second.tempo;
        }
    }
    // Tempi are in quarters per second: 1.5 is 90 a minute from the start, 1.0 is 60 from the
    // second measure at tick 1920.
    EXPECT_EQ(tempi, (std::map<int, double> { { 0, 1.5 }, { 1920, 1.0 } }));
}

TEST_F(PlaybackTextDocument, elementsKeepTheirPlaybackData)
{
    const std::vector<Element*> a = annotations(0);
    // The size and type assertions come before the indexing and the casts, which would be
    // undefined on a document that was read differently.
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(a[0]->type(), ElementType::TEMPO);
    const TempoText* tt = static_cast<const TempoText*>(a[0]);
    EXPECT_DOUBLE_EQ(tt->tempo(), 1.5);
    EXPECT_TRUE(tt->followText());

    ASSERT_EQ(a[1]->type(), ElementType::REHEARSAL_MARK);
    ASSERT_EQ(a[2]->type(), ElementType::STAFF_TEXT);
    const StaffText* st = static_cast<const StaffText*>(a[2]);
    EXPECT_EQ(st->channelName(0), "pizzicato");
    EXPECT_EQ(st->channelName(1), "pizzicato");
    EXPECT_EQ(st->channelName(2), "");
    EXPECT_TRUE(st->swing());
    // The unit is in ticks, 240 being an eighth, and the ratio is the percentage of a pair that
    // the first eighth takes.
    EXPECT_EQ(st->swingParameters().swingUnit, 240);
    EXPECT_EQ(st->swingParameters().swingRatio, 66);
    ASSERT_EQ(st->channelActions().size(), 1);

    ASSERT_EQ(a[3]->type(), ElementType::SYSTEM_TEXT);
    ASSERT_EQ(a[4]->type(), ElementType::DYNAMIC);
    const Dynamic* d = static_cast<const Dynamic*>(a[4]);
    // Text that mixes words with a symbol is not one of the named dynamics, so the type is OTHER
    // and the markup has to survive as it was.
    EXPECT_EQ(d->dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d->xmlText(), "molto <sym>dynamicForte</sym>");

    const std::vector<Element*> b = annotations(1);
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(b[0]->type(), ElementType::TEMPO);
    EXPECT_DOUBLE_EQ(static_cast<const TempoText*>(b[0])->tempo(), 1.0);
    ASSERT_EQ(b[1]->type(), ElementType::DYNAMIC);
    EXPECT_EQ(static_cast<const Dynamic*>(b[1])->dynamicType(), Dynamic::Type::MF);

    // Markers and jumps belong to the measure and not to a segment, so they are looked up in el()
    // rather than among the annotations.
    const Measure* m1 = score->firstMeasure();
    ASSERT_EQ(m1->el().size(), 1u);
    ASSERT_EQ(m1->el()[0]->type(), ElementType::MARKER);
    EXPECT_EQ(static_cast<const Marker*>(m1->el()[0])->markerType(), Marker::Type::SEGNO);
    const Measure* m2 = m1->nextMeasure();
    ASSERT_EQ(m2->el().size(), 1u);
    ASSERT_EQ(m2->el()[0]->type(), ElementType::JUMP);
    EXPECT_EQ(static_cast<const Jump*>(m2->el()[0])->jumpType(), Jump::Type::DS_AL_CODA);
}

}  // namespace tst_playbacktextdocument
