// The text parser on hand-written score texts whose recorded elements are
// real staves, measures and spanners: which tags become items, which element
// is their context, and how the two scores' items are merged.

#include <gtest/gtest.h>

#include "canzo/scoreview/longscore.h"
#include "diff/cvcxmodediff.h"
#include "diff/markupdiff.h"
#include "diff/textdiffparser.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "spanners/slur.h"
#include "model/staff.h"

using namespace Cv;

namespace tst_textdiffparser {

class TextDiffParserTest : public CvTest::ElementTestBase
{
protected:
    // Two staves of two measures.
    static std::unique_ptr<MasterScore> twoStaves()
    {
        CvTest::LongScore ls;
        ls.measures = 2;
        auto s = std::make_unique<MasterScore>();
        EXPECT_EQ(CvTest::loadDocument(s.get(), "two.cvcx", CvTest::longScoreXml(ls).toUtf8()),
                  ScoreFileError::NoError);
        return s;
    }

    static std::vector<BaseDiff*> items(const QString& t1, const QString& t2, const RecordedElements& r1,
                                        const RecordedElements& r2)
    {
        std::vector<BaseDiff*> result;
        makeScoreDiffs(t1, t2, r1, r2, CvcxModeDiff().cvcxModeDiff(t1, t2), result);
        return result;
    }
};

// A measure of the second staff with a slur's wrapper, whose "location"
// under "next" and the measure's own "location" are both changed.
QString measureText(const QString& next, const QString& own)
{
    return QString("<Score>\n"
                   "  <Staff id=\"2\">\n"
                   "    <Measure>\n"
                   "      <Spanner type=\"Slur\">\n"
                   "        <Slur>\n"
                   "          <x>1</x>\n"
                   "          </Slur>\n"
                   "        <next>\n"
                   "          <location%1>\n"
                   "            <at>%2</at>\n"
                   "            </location>\n"
                   "          </next>\n"
                   "        </Spanner>\n"
                   "      <location%1>\n"
                   "        <at>%3</at>\n"
                   "        </location>\n"
                   "      </Measure>\n"
                   "    </Staff>\n"
                   "  </Score>\n")
        .arg(next == "1/4" ? "" : " n=\"1\"", next, own);
}

TEST_F(TextDiffParserTest, SpannerStaysContextUntilItsWrapperEndsAndLocationsNeedAMeasure)
{
    auto a = twoStaves();
    auto b = twoStaves();
    Slur slur1(a.get());
    Slur slur2(b.get());
    const ScoreElement* m1 = a->firstMeasure();
    const ScoreElement* m2 = b->firstMeasure();
    const RecordedElements r1 { { a->staff(1), "Staff" }, { m1, "Measure" }, { &slur1, "Slur" } };
    const RecordedElements r2 { { b->staff(1), "Staff" }, { m2, "Measure" }, { &slur2, "Slur" } };

    std::vector<BaseDiff*> got = items(measureText("1/4", "1/2"), measureText("3/4", "1/2"), r1, r2);

    struct Want {
        DiffType type;
        const char* name;
        const ScoreElement* ctx0;
        const ScoreElement* ctx1;
        QVariant info;
    };
    // the "location" under "next" gives nothing; its "at" belongs to
    // the slur after the slur's own end tag; the insertion comes first
    const std::vector<Want> want = {
        { INSERT, "at", &slur1, &slur2, QVariant() },
        { DELETE, "at", &slur1, &slur2, QVariant() },
        { INSERT, "location", m1, m2, 1 },
        { DELETE, "location", m1, m2, 1 },
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(got[k]->itemType(), ItemType::MARKUP);
        const auto* m = static_cast<const MarkupDiff*>(got[k]);
        EXPECT_EQ(m->type, want[k].type);
        EXPECT_EQ(m->name, want[k].name);
        EXPECT_EQ(m->ctx[0], want[k].ctx0);
        EXPECT_EQ(m->ctx[1], want[k].ctx1);
        EXPECT_EQ(m->info, want[k].info);
    }
    // the wrapper's end made the slur the element that ended last
    EXPECT_EQ(got[2]->before[1], &slur2);
    EXPECT_EQ(got[3]->before[0], &slur1);
    for (BaseDiff* d : got) {
        delete d;
    }
}

TEST_F(TextDiffParserTest, SecondMovementStopsTheReaderWithAWarning)
{
    auto a = twoStaves();
    const QString movement1("<Score>\n  <x>1</x>\n  </Score>\n");
    const QString movement2("<Score>\n  <x>2</x>\n  </Score>\n");
    CvTest::MessageLog log;
    std::vector<BaseDiff*> got = items(movement1 + movement1, movement2 + movement2,
                                       { { a.get(), "Score" } }, {});
    // only the first movement's line gives items
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->type, INSERT);
    EXPECT_EQ(got[1]->type, DELETE);
    EXPECT_EQ(got[0]->textDiff->start[1], 2);
    EXPECT_EQ(got[1]->textDiff->start[0], 2);
    // the first score's item has its score as context, and nothing gave one
    // in the second score
    EXPECT_EQ(got[1]->ctx[0], a.get());
    EXPECT_EQ(got[1]->ctx[1], nullptr);
    int warnings = 0;
    for (const QString& m : log.list()) {
        warnings += m.startsWith("TextDiffParser::makeDiffs: error while reading CVCX output: ");
    }
    EXPECT_EQ(warnings, 2);
    for (BaseDiff* d : got) {
        delete d;
    }
}

}  // namespace tst_textdiffparser
