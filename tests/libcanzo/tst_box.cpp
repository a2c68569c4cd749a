/*
 * Checks that the four kinds of frame keep their properties when written to XML and read back, and
 * when copied to one another. setAll() sets values through the property interface and expectAll()
 * reads them through the getters, so the two must be changed together. A further test covers
 * defaults and which values get written at all.
 */
#include <gtest/gtest.h>

#include "fbox.h"
#include "hbox.h"
#include "roundtrip.h"
#include "tbox.h"
#include "testelement.h"
#include "vbox.h"

namespace tst_box {

using namespace Cv;

class BoxTest : public CvTest::ElementTestBase
{
protected:
    // The caller owns the new frame. A type without a case of its own gives a VBox.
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
        // The margins all differ, as do the two gaps, so values swapped between sides are noticed.
        // Width and height are given in spatium units, the gaps already multiplied by the spatium.
        b.setProperty(Pid::WIDTH, QVariant::fromValue(Spatium(5.5)));
        b.setProperty(Pid::HEIGHT, QVariant::fromValue(Spatium(12.0)));
        b.setProperty(Pid::TOP_GAP, 2.0 * spatium());
        b.setProperty(Pid::BOTTOM_GAP, 3.0 * spatium());
        b.setProperty(Pid::LEFT_MARGIN, 1.5);
        b.setProperty(Pid::RIGHT_MARGIN, 2.5);
        b.setProperty(Pid::TOP_MARGIN, 3.5);
        b.setProperty(Pid::BOTTOM_MARGIN, 4.5);
        b.setProperty(Pid::BOX_AUTO_SIZE, false);
        // Styled gaps are left out of the XML, so they are unstyled here to make them survive the
        // round trip. The bottom gap goes along with the top one.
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
    // The list type is spelled out because pointers to four different classes have no common type
    // to deduce.
    for (Box* b : std::initializer_list<Box*> { &h, &v, &t, &f }) {
        SCOPED_TRACE(b->name());
        setAll(*b);
        const QString xml = CvTest::writeElement(*b);
        EXPECT_TRUE(xml.startsWith(QString("<%1>").arg(b->name()))) << qPrintable(xml);
        std::unique_ptr<Box> r(fresh(b->type()));
        CvTest::readElement(*r, xml);
        expectAll(*r);
        // Writing the copy again also catches differences in values that expectAll() does not look
        // at.
        EXPECT_EQ(CvTest::writeElement(*r), xml);
    }

    // The default is true, so only false shows that the value came from the XML.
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
    EXPECT_TRUE(h.createSystemHeader());

    // styled gaps are not written; the height is
    const QString xml = CvTest::writeElement(v);
    EXPECT_FALSE(xml.contains("topGap")) << qPrintable(xml);
    // The height of 10 differs from the property's default of 0 and is therefore written.
    EXPECT_TRUE(xml.contains("<height>10</height>")) << qPrintable(xml);
    VBox r(score.get());
    // A new VBox is 10 high already; starting from 3 proves that the 10 was read.
    r.setBoxHeight(Spatium(3.0));
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.boxHeight(), Spatium(10.0));
}

TEST_F(BoxTest, CopyValues)
{
    VBox a(score.get());
    setAll(a);
    HBox b(score.get());
    // Source and target are of different kinds, so the values have to pass through what the frames
    // have in common.
    b.copyValues(&a);
    expectAll(b);
}

}  // namespace tst_box
