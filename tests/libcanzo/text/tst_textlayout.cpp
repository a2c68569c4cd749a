// Text layout: fonts of runs, lines placed across a parent's room, the
// element's place by its placement, and frames. The text fonts are stand-ins,
// so the checks compare positions with the fonts' own metrics.

#include <gtest/gtest.h>

#include "core/cvpaintdevice.h"
#include "libcanzo/scorefixture.h"
#include "text/stafftext.h"
#include "text/text.h"
#include "frames/vbox.h"

namespace tst_textlayout {

using namespace Cv;

// Lays out texts on the fixture's score and reads back where lines, boxes and frames ended up.
// Most tests set markup and properties, call layout1() or layout(), and only then look at the
// blocks, bbox() or frameRect(), so a changed property needs another layout before its check.
// Expected positions are worked out from font metrics, DPMM, the spatium or the staff height,
// which keeps them independent of the fonts in use.
class TextLayout : public CvTest::ScoreFixture
{
};

TEST_F(TextLayout, superscriptIsSmallerAndRaised)
{
    Text t(score.get());
    t.setXmlText("x<sup>2</sup><sub>3</sub>");
    t.layout1();
    const QList<TextFragment>& f = t.textBlock(0).fragments();
    ASSERT_EQ(f.size(), 3);
    EXPECT_DOUBLE_EQ(f[1].font(&t).pointSizeF(), f[0].font(&t).pointSizeF() * 0.6);
    const QFontMetricsF sup(f[1].font(&t), Canzo::paintDevice());
    EXPECT_DOUBLE_EQ(f[0].pos.y(), 0.0);
    // Both offsets come from the x-height, with y growing downwards. If the full-size x-height is
    // 10, the small font's is about 6: the superscript goes to -6 * 1.5 = -9, the subscript to 6 /
    // 0.6 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(f[1].pos.y(), -sup.xHeight() * 1.5);
    const QFontMetricsF sub(f[2].font(&t), Canzo::paintDevice());
    EXPECT_DOUBLE_EQ(f[2].pos.y(), sub.xHeight() / 0.6 * 0.5);
    EXPECT_GT(f[1].pos.x(), f[0].pos.x());
}

TEST_F(TextLayout, linesAlignBetweenTheFrameMargins)
{
    VBox box(score.get());
    box.setbbox(QRectF(0.0, 0.0, 100.0 * DPMM, 30.0 * DPMM));
    box.setProperty(Pid::LEFT_MARGIN, 10.0);
    box.setProperty(Pid::RIGHT_MARGIN, 10.0);
    Text t(score.get());
    t.setParent(&box);
    t.setLayoutToParentWidth(true);
    t.setXmlText("centred\nmuch longer second line");

    // Margins of 10 mm in a box 100 mm wide leave room from 10 to 90 mm, so its middle is at 50
    // mm.
    for (Align a : { Align::HCENTER, Align::LEFT, Align::RIGHT }) {
        t.setAlign(a);
        t.layout1();
        for (int row = 0; row < t.rows(); ++row) {
            const QRectF& r = t.textBlock(row).boundingRect();
            if (a == Align::HCENTER) {
                EXPECT_NEAR((r.left() + r.right()) * 0.5, 50.0 * DPMM, 1e-6) << row;
            } else if (a == Align::LEFT) {
                EXPECT_NEAR(r.left(), 10.0 * DPMM, 1e-6) << row;
            } else {
                EXPECT_NEAR(r.right(), 90.0 * DPMM, 1e-6) << row;
            }
        }
    }

    // vertically the room starts at the top margin
    box.setProperty(Pid::TOP_MARGIN, 5.0);
    t.setAlign(Align::LEFT | Align::TOP);
    t.layout1();
    EXPECT_NEAR(t.bbox().top(), 5.0 * DPMM, 1e-6);
}

TEST_F(TextLayout, placementBelowStartsAtTheStaffHeight)
{
    addPart(1);
    Measure* m = appendMeasure();
    StaffText* st = new StaffText(score.get());
    st->setTrack(0);
    st->setXmlText("x");
    m->getSegment(SegmentType::ChordRest, m->tick())->add(st);
    st->setPlacement(Placement::BELOW);
    st->layout();
    EXPECT_DOUBLE_EQ(st->ipos().y(), score->staff(0)->height());
    // With a staff height of 0, BELOW and ABOVE would give the same place and prove nothing.
    EXPECT_GT(st->ipos().y(), 0.0);
    st->setPlacement(Placement::ABOVE);
    st->layout();
    EXPECT_DOUBLE_EQ(st->ipos().y(), 0.0);
}

TEST_F(TextLayout, emptyTextIsOneLineOfTheElementsFont)
{
    Text t(score.get());
    t.setXmlText("");
    t.layout1();
    ASSERT_EQ(t.rows(), 1);
    EXPECT_DOUBLE_EQ(t.bbox().width(), 1.0);
    EXPECT_DOUBLE_EQ(t.bbox().height(), t.fontMetrics().descent());
    EXPECT_DOUBLE_EQ(t.bbox().top(), 0.0);
}

TEST_F(TextLayout, verticalAlignment)
{
    Text t(score.get());
    t.setXmlText("one\ntwo");
    t.setAlign(Align::BASELINE);
    t.layout1();
    EXPECT_DOUBLE_EQ(t.textBlock(0).y(), 0.0);
    EXPECT_GT(t.textBlock(1).y(), 0.0);

    t.setAlign(Align::BOTTOM);
    t.layout1();
    // A negative top and a bottom at 0 put the whole text above its origin; centring below needs
    // top and bottom to cancel out, as -6 and 6 do.
    EXPECT_NEAR(t.bbox().bottom(), 0.0, 1e-9);
    t.setAlign(Align::VCENTER);
    t.layout1();
    EXPECT_NEAR(t.bbox().top() + t.bbox().bottom(), 0.0, 1e-9);
}

TEST_F(TextLayout, frames)
{
    Text t(score.get());
    t.setXmlText("a\nb\nc");
    t.setFrameType(1);
    t.layout1();
    const QRectF f = t.frameRect();
    EXPECT_GT(f.height(), 0.0);
    // The three short lines are taller than wide, so equal sides mean the width was enlarged.
    EXPECT_NEAR(f.width(), f.height(), 1e-9);
    // the box holds the frame and its line
    const double w = t.frameWidth().val() * t.spatium();
    EXPECT_EQ(t.bbox(), f.adjusted(-w, -w, w, w));

    t.setXmlText("a wide line");
    t.setFrameType(2);
    t.layout1();
    EXPECT_NEAR(t.frameRect().width(), t.frameRect().height(), 1e-9);
    // f is a copy, so it still holds the first text's frame after the new layouts.
    EXPECT_GT(t.frameRect().width(), f.width());

    // an empty text gets a frame the size of an "n"
    t.setXmlText("");
    t.setFrameType(1);
    t.layout1();
    EXPECT_GT(t.frameRect().width(), 2.0 * (t.paddingWidth().val() * t.spatium()));
}

TEST_F(TextLayout, frameCornerRadii)
{
    Text t(score.get());
    t.setFrameRound(300);
    t.setSizeIsSpatiumDependent(false);
    // Each radius is half the rounding, but y stops at 99: 300 gives 150 and 99, while 50 gives 25
    // both ways.
    EXPECT_EQ(t.frameRadius(), QPointF(150.0, 99.0));
    t.setFrameRound(50);
    EXPECT_EQ(t.frameRadius(), QPointF(25.0, 25.0));

    // with the size following the spatium, the radius grows with it
    t.setSizeIsSpatiumDependent(true);
    // Twice the base spatium doubles the radius, from 25 to 50.
    score->style().set(Sid::spatium, 2.0 * Canzo::_baseStyle.value(Sid::spatium).toDouble());
    EXPECT_EQ(t.frameRadius(), QPointF(50.0, 50.0));
}

}  // namespace tst_textlayout
