#include <gtest/gtest.h>

#include "core/canzo.h"
#include "frames/fbox.h"
#include "frames/hbox.h"
#include "marks/image.h"
#include "model/masterscore.h"
#include "text/text.h"
#include "libcanzo/roundtrip.h"
#include "frames/tbox.h"
#include "libcanzo/testelement.h"
#include "frames/vbox.h"

namespace tst_box {

using namespace Cv;

class BoxTest : public CvTest::ElementTestBase
{
protected:
    Box* fresh(ElementType t)
    {
        switch (t) {
        case ElementType::HBOX: return new HBox(score.get());
        case ElementType::TBOX: return new TBox(score.get());
        case ElementType::FBOX: return new FBox(score.get());
        default:                return new VBox(score.get());
        }
    }
    void setAll(Box& b)
    {
        b.setProperty(Pid::WIDTH, QVariant::fromValue(Spatium(5.5)));
        b.setProperty(Pid::HEIGHT, QVariant::fromValue(Spatium(12.0)));
        b.setProperty(Pid::TOP_GAP, 2.0 * spatium());
        b.setProperty(Pid::BOTTOM_GAP, 3.0 * spatium());
        b.setProperty(Pid::LEFT_MARGIN, 1.5);
        b.setProperty(Pid::RIGHT_MARGIN, 2.5);
        b.setProperty(Pid::TOP_MARGIN, 3.5);
        b.setProperty(Pid::BOTTOM_MARGIN, 4.5);
        b.setProperty(Pid::BOX_AUTO_SIZE, false);
        if (b.isStyled(Pid::TOP_GAP)) {
            b.setPropertyFlags(Pid::TOP_GAP, PropertyFlags::UNSTYLED);
            b.setPropertyFlags(Pid::BOTTOM_GAP, PropertyFlags::UNSTYLED);
        }
    }
    void expectAll(const Box& b)
    {
        EXPECT_EQ(b.boxWidth(), Spatium(5.5));
        EXPECT_EQ(b.boxHeight(), Spatium(12.0));
        EXPECT_NEAR(b.topGap(), 2.0 * spatium(), 1e-9);
        EXPECT_NEAR(b.bottomGap(), 3.0 * spatium(), 1e-9);
        EXPECT_EQ(b.leftMargin(), 1.5);
        EXPECT_EQ(b.rightMargin(), 2.5);
        EXPECT_EQ(b.topMargin(), 3.5);
        EXPECT_EQ(b.bottomMargin(), 4.5);
        EXPECT_FALSE(b.isAutoSizeEnabled());
    }
};

TEST_F(BoxTest, EveryFrameRoundTrips)
{
    HBox h(score.get());
    VBox v(score.get());
    TBox t(score.get());
    FBox f(score.get());
    for (Box* b : std::initializer_list<Box*> { &h, &v, &t, &f }) {
        SCOPED_TRACE(b->name());
        setAll(*b);
        const QString xml = CvTest::writeElement(*b);
        EXPECT_TRUE(xml.startsWith(QString("<%1>").arg(b->name()))) << qPrintable(xml);
        std::unique_ptr<Box> r(fresh(b->type()));
        CvTest::readElement(*r, xml);
        expectAll(*r);
        EXPECT_EQ(CvTest::writeElement(*r), xml);
    }

    h.setProperty(Pid::CREATE_SYSTEM_HEADER, false);
    HBox h2(score.get());
    CvTest::readElement(h2, CvTest::writeElement(h));
    EXPECT_FALSE(h2.createSystemHeader());
}

TEST_F(BoxTest, DefaultsAndStyledGaps)
{
    HBox h(score.get());
    VBox v(score.get());
    TBox t(score.get());
    EXPECT_EQ(h.topGap(), 0.0);
    EXPECT_EQ(h.propertyDefault(Pid::BOTTOM_GAP).toDouble(), 0.0);
    EXPECT_NEAR(v.topGap(), 7.0 * spatium(), 1e-9);
    EXPECT_NEAR(v.propertyDefault(Pid::BOTTOM_GAP).toDouble(), 7.0 * spatium(), 1e-9);
    // a new vertical frame is 10 sp high, a text frame 1 sp; the default stays 0
    EXPECT_EQ(v.boxHeight(), Spatium(10.0));
    EXPECT_EQ(t.boxHeight(), Spatium(1.0));
    EXPECT_EQ(v.propertyDefault(Pid::HEIGHT).value<Spatium>(), Spatium(0.0));
    // a new horizontal frame is 5 sp wide, so that it shows in its line
    EXPECT_EQ(h.boxWidth(), Spatium(5.0));
    EXPECT_EQ(h.propertyDefault(Pid::WIDTH).value<Spatium>(), Spatium(0.0));
    EXPECT_TRUE(h.createSystemHeader());

    // styled gaps are not written; the height is
    const QString xml = CvTest::writeElement(v);
    EXPECT_FALSE(xml.contains("topGap")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<height>10</height>")) << qPrintable(xml);
    VBox r(score.get());
    r.setBoxHeight(Spatium(3.0));
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.boxHeight(), Spatium(10.0));
}

TEST_F(BoxTest, CopyValues)
{
    VBox a(score.get());
    setAll(a);
    HBox b(score.get());
    b.copyValues(&a);
    expectAll(b);
}

// A horizontal frame in a system advances by its gaps and its width, so the
// next measure starts at its right edge; a vertical frame is as wide as the
// page and as high as its height, or its children with automatic size.
TEST_F(BoxTest, FrameSizesInLayout)
{
    const double sp = spatium();
    HBox h(score.get());
    h.setBoxWidth(Spatium(5.0));
    h.layout();
    EXPECT_NEAR(h.width(), 124.0, 1e-9);
    h.setProperty(Pid::TOP_GAP, 10.0);
    h.layout();
    EXPECT_NEAR(h.width(), 134.0, 1e-9);

    VBox v(score.get());
    v.setBoxHeight(Spatium(10.0));
    v.setProperty(Pid::BOTTOM_MARGIN, 2.0);
    v.layout();
    const double w = score->styleD(Sid::pagePrintableWidth) * DPI;
    ASSERT_GT(w, 0.0);
    EXPECT_EQ(v.bbox(), QRectF(0.0, 0.0, w, 248.0));

    // a child taller than the frame: autosize grows it to the child and the
    // bottom margin, and the child stands in the top margin's corner
    CvTest::TestElement* tall = new CvTest::TestElement(score.get(), ElementType::IMAGE);
    tall->setbbox(QRectF(0.0, 0.0, 5.0 * sp, 12.0 * sp));
    v.setProperty(Pid::TOP_MARGIN, 1.0);
    v.setProperty(Pid::LEFT_MARGIN, 3.0);
    v.add(tall);
    v.layout();
    EXPECT_EQ(tall->pos(), QPointF(3.0 * DPMM, 1.0 * DPMM));
    EXPECT_NEAR(v.height(), 1.0 * DPMM + 12.0 * sp + 2.0 * DPMM, 1e-9);
    v.setProperty(Pid::BOX_AUTO_SIZE, false);
    v.layout();
    EXPECT_NEAR(v.height(), 248.0, 1e-9);
}

// A vertical frame holding a text, a picture and a nested horizontal frame
// with its own text reads them all and writes the file back unchanged.
TEST_F(BoxTest, NestedFrameDocumentRoundTrips)
{
    const QByteArray document = CvTest::loadFixture(score.get(), "score_frames.cvcx");
    ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    MeasureBase* first = score->first();
    ASSERT_TRUE(first && first->type() == ElementType::VBOX);
    const auto& el = first->el();
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[0]->type(), ElementType::TEXT);
    EXPECT_EQ(el[1]->type(), ElementType::IMAGE);
    ASSERT_EQ(el[2]->type(), ElementType::HBOX);
    const HBox* inner = static_cast<const HBox*>(el[2]);
    EXPECT_EQ(inner->boxWidth(), Spatium(5.0));
    ASSERT_EQ(inner->el().size(), 1u);
    ASSERT_EQ(inner->el()[0]->type(), ElementType::TEXT);
    EXPECT_EQ(static_cast<const Text*>(inner->el()[0])->plainText(), "for flute");

    const QByteArray out = CvTest::savedDocument(score.get());
    EXPECT_TRUE(out == document) << qPrintable(CvTest::firstDifference(document, out));
}

}  // namespace tst_box
