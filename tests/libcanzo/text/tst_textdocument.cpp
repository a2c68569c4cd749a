// A score document with texts in measures and frames reads into the text
// elements it describes and writes back byte for byte.

#include <gtest/gtest.h>

#include "marks/image.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "frames/tbox.h"
#include "libcanzo/testelement.h"
#include "text/text.h"
#include "frames/vbox.h"

namespace tst_textdocument {

using namespace Cv;

// The fixture loads the score file into the base fixture's score before each test and keeps the
// bytes that the loader returns. The tests either compare those bytes with what the score saves or
// look at the elements that reading made.
class TextDocument : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        document = CvTest::loadFixture(score.get(), "score_texts.cvcx");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // score without checking that it was read.
        ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    }

    // The annotations of the first measure's first segment.
    std::vector<Element*> annotations() const
    {
        // Without a chord-rest segment the list is empty, so a caller's size check fails before
        // any element is touched.
        Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
        return s ? s->annotations() : std::vector<Element*>();
    }

    QByteArray document;
};

// An older file's plain text in a measure is a staff text, and is written as one.
TEST_F(TextDocument, writesBackByteIdenticalWithTheOlderTextAsStaffText)
{
    QByteArray expected = document;
    // The tag is matched together with the start of its content, "old", so that other Text
    // elements, such as the frame's title, keep their tag. The line break and the indentation have
    // to match the file exactly.
    expected.replace("<Text>\n            <text>old", "<StaffText>\n            <text>old");
    expected.replace("&gt;</text>\n            </Text>", "&gt;</text>\n            </StaffText>");
    // If neither replacement found its place, the comparison below would silently ask for the
    // unchanged document.
    ASSERT_NE(expected, document);

    const QByteArray out = CvTest::savedDocument(score.get());
    EXPECT_TRUE(out == expected) << qPrintable(CvTest::firstDifference(expected, out));

    // The second round needs no replacement: the older text is already written as a staff text, so
    // saving must now reproduce its own input.
    std::unique_ptr<MasterScore> again(new MasterScore);
    ASSERT_EQ(CvTest::loadDocument(again.get(), "again.cvcx", out), ScoreFileError::NoError);
    const QByteArray out2 = CvTest::savedDocument(again.get());
    EXPECT_TRUE(out2 == out) << qPrintable(CvTest::firstDifference(out, out2));
}

TEST_F(TextDocument, measureTextsKeepTheirMarkupAndProperties)
{
    const std::vector<Element*> a = annotations();
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(a[0]->type(), ElementType::STAFF_TEXT);
    const StaffText* st = static_cast<const StaffText*>(a[0]);
    // The markup keeps tags and escapes, while the plain text drops the tags and turns "&amp;"
    // into "&".
    EXPECT_EQ(st->xmlText(), "dolce <i>e</i> &amp; <sup>2</sup>");
    EXPECT_EQ(st->plainText(), "dolce e & 2");
    EXPECT_EQ(st->placement(), Placement::BELOW);
    EXPECT_DOUBLE_EQ(st->size(), 12.0);
    // The flags are kept per property: the size is unstyled while the face of the same text stays
    // styled.
    EXPECT_EQ(st->propertyFlags(Pid::FONT_SIZE), PropertyFlags::UNSTYLED);
    EXPECT_EQ(st->propertyFlags(Pid::FONT_FACE), PropertyFlags::STYLED);

    ASSERT_EQ(a[1]->type(), ElementType::SYSTEM_TEXT);
    const SystemText* sys = static_cast<const SystemText*>(a[1]);
    EXPECT_TRUE(sys->bold());
    EXPECT_EQ(sys->propertyFlags(Pid::FONT_STYLE), PropertyFlags::UNSTYLED);
    EXPECT_EQ(sys->xmlText(), "Allegro <font face=\"FreeSerif\"></font>vivo");

    ASSERT_EQ(a[2]->type(), ElementType::STAFF_TEXT);
    EXPECT_EQ(static_cast<const StaffText*>(a[2])->plainText(), "old <text>");
}

TEST_F(TextDocument, framesKeepTheirChildren)
{
    MeasureBase* first = score->first();
    ASSERT_EQ(first->type(), ElementType::VBOX);
    const std::vector<Element*>& el = first->el();
    ASSERT_EQ(el.size(), 2u);
    ASSERT_EQ(el[0]->type(), ElementType::TEXT);
    const Text* title = static_cast<const Text*>(el[0]);
    EXPECT_EQ(title->tid(), Tid::TITLE);
    EXPECT_EQ(title->parent(), first);
    // This compares pointers, so the score must find the frame's own child and not a text that
    // merely reads the same.
    EXPECT_EQ(score->getText(Tid::TITLE), title);
    ASSERT_EQ(el[1]->type(), ElementType::IMAGE);
    EXPECT_EQ(static_cast<const Image*>(el[1])->storePath(), "cover.png");

    MeasureBase* last = score->last();
    ASSERT_EQ(last->type(), ElementType::TBOX);
    const Text* t = static_cast<TBox*>(last)->text();
    EXPECT_EQ(t->tid(), Tid::FRAME);
    EXPECT_EQ(t->frameType(), 1);
    EXPECT_EQ(t->plainText(), "First line\nsecond line\n");
    EXPECT_TRUE(t->layoutToParentWidth());
}

}  // namespace tst_textdocument
