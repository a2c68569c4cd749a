// Text lines: staff and system kinds in the file and in layout, the offset
// that follows the placement, and lines anchored to notes.

#include <gtest/gtest.h>

#include "libcanzo/linefixture.h"
#include "libcanzo/roundtrip.h"
#include "spanners/textline.h"

namespace tst_textline {

using namespace Cv;
using namespace CvTest;

class TextLineTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        build(2, 2);
        system({ score->firstMeasure(), score->firstMeasure()->nextMeasure() }, 0.0);
    }

    static TextLineSegment* first(TextLine* l) { return static_cast<TextLineSegment*>(l->frontSegment()); }
};

TEST_F(TextLineTest, systemKindInTheFile)
{
    TextLine sys(score.get(), true);
    TextLine staffLine(score.get());
    EXPECT_EQ(sys.beginFontSize(), 12.0);
    EXPECT_EQ(staffLine.beginFontSize(), 10.0);
    EXPECT_EQ(staffLine.beginFontFace(), "Brisa");

    const QString out = writeElement(sys);
    EXPECT_TRUE(out.contains("<TextLine system=\"1\">")) << out.toStdString();
    EXPECT_FALSE(writeElement(staffLine).contains("system="));

    TextLine r(score.get());
    readElement(r, out);
    EXPECT_TRUE(r.systemFlag());
    EXPECT_EQ(r.beginFontSize(), 12.0) << "the system style list";

    TextLine s(score.get(), true);
    readElement(s, "<TextLine><beginText>x</beginText></TextLine>");
    EXPECT_FALSE(s.systemFlag());
    EXPECT_EQ(s.beginFontSize(), 10.0);
    EXPECT_EQ(s.beginText(), "x");

    // placement and offset are written once the user set them
    staffLine.setProperty(Pid::PLACEMENT, int(Placement::BELOW));
    staffLine.setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    const QString below = writeElement(staffLine);
    EXPECT_TRUE(below.contains("<placement>below</placement>")) << below.toStdString();
}

// A styled offset follows the placement; a system line's segments are on track 0.
TEST_F(TextLineTest, offsetFollowsPlacementAndSystemLinesLieOnTrackZero)
{
    TextLine* l = addLine<TextLine>(Fraction(0, 1), Fraction(6, 4));
    l->layout();
    EXPECT_TRUE(l->placeAbove());
    EXPECT_EQ(first(l)->offset(), QPointF(0.0, -sp));
    l->setProperty(Pid::PLACEMENT, int(Placement::BELOW));
    l->layout();
    EXPECT_EQ(first(l)->offset(), QPointF(0.0, sp));
    EXPECT_TRUE(l->isStyled(Pid::OFFSET));

    TextLine* s = new TextLine(score.get(), true);
    s->setTrack(VOICES);
    s->setTick(Fraction(0, 1));
    s->setTick2(Fraction(4, 4));
    score->addElement(s);
    s->computeStartElement();
    s->computeEndElement();
    s->layoutSystem(score->systems().front());
    s->layoutSystemsDone();
    EXPECT_EQ(s->track(), 0);
    ASSERT_FALSE(s->spannerSegments().empty());
    for (SpannerSegment* seg : s->spannerSegments()) {
        EXPECT_EQ(seg->track(), 0);
        EXPECT_TRUE(seg->systemFlag());
    }
}

// A line anchored to notes has no offset style and its segments are not on the staff.
TEST_F(TextLineTest, noteAnchoredLineHasNoOffsetStyle)
{
    TextLine l(score.get());
    l.setAnchor(Spanner::Anchor::NOTE);
    EXPECT_EQ(l.getPropertyStyle(Pid::OFFSET), Sid::NOSTYLE);
    EXPECT_EQ(l.propertyDefault(Pid::OFFSET).toPointF(), QPointF());
    std::unique_ptr<LineSegment> seg(l.createLineSegment());
    EXPECT_FALSE(seg->flag(ElementFlag::ON_STAFF));
    EXPECT_EQ(seg->getPropertyStyle(Pid::OFFSET), Sid::NOSTYLE);
    // nothing in the style to follow: a style change keeps the segment's offset
    EXPECT_EQ(seg->offset(), QPointF());
    seg->setOffset(QPointF(3.0, 4.0));
    ASSERT_TRUE(seg->isStyled(Pid::OFFSET));
    seg->styleChanged();
    EXPECT_EQ(seg->offset(), QPointF(3.0, 4.0));
}

// Switching the kind is one undoable step that brings the other style list.
TEST_F(TextLineTest, switchingTheKindWithUndo)
{
    TextLine* l = addLine<TextLine>(Fraction(0, 1), Fraction(4, 4));
    l->layout();
    score->startCmd();
    l->undoChangeProperty(Pid::SYSTEM_FLAG, true);
    score->endCmd();
    EXPECT_TRUE(l->systemFlag());
    EXPECT_EQ(l->beginFontSize(), 12.0);
    score->undoRedo(true, nullptr);
    EXPECT_FALSE(l->systemFlag());
    EXPECT_EQ(l->beginFontSize(), 10.0);
}

}  // namespace tst_textline
