// Dynamic markings: the type table, the playback values that fall back to
// the type's, and their properties.

#include <gtest/gtest.h>

#include "dynamic.h"
#include "testelement.h"

using namespace Cv;
using namespace CvTest;

namespace {

class DynamicTest : public ElementTestBase {};

TEST_F(DynamicTest, typeFromTagOrText)
{
    Dynamic d(score.get());
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.tid(), Tid::DYNAMICS);

    // every tag names its own row
    for (int i = 0; i <= int(Dynamic::Type::N); ++i) {
        d.setDynamicType(QString(Dynamic::dynamicTypeName(Dynamic::Type(i))));
        EXPECT_EQ(int(d.dynamicType()), i) << Dynamic::dynamicTypeName(Dynamic::Type(i));
    }

    d.setDynamicType("sfz");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::SFZ);
    EXPECT_EQ(d.xmlText(), "<sym>dynamicSforzando</sym><sym>dynamicForte</sym><sym>dynamicZ</sym>");
    // the markup of a row names it too
    d.setDynamicType("<sym>dynamicMezzo</sym><sym>dynamicPiano</sym>");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::MP);
    // other texts are free text markings
    d.setDynamicType("molto f");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.xmlText(), "molto f");
    d.setDynamicType("other-dynamics");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.xmlText(), "");
}

TEST_F(DynamicTest, playbackValuesFallBackToTheType)
{
    Dynamic d(score.get());
    d.setDynamicType("fp");
    EXPECT_EQ(d.velocity(), 96);
    EXPECT_EQ(d.changeInVelocity(), -47);
    EXPECT_EQ(d.propertyDefault(Pid::VELO_CHANGE), QVariant(-47));

    d.setVelocity(70);
    EXPECT_EQ(d.velocity(), 70);
    d.setVelocity(0);   // not above 0: the type's
    EXPECT_EQ(d.velocity(), 96);

    // the type's own change is stored as unset and follows a new type
    d.setProperty(Pid::VELO_CHANGE, -47);
    d.setDynamicType("sfpp");
    EXPECT_EQ(d.changeInVelocity(), -79);
    d.setProperty(Pid::VELO_CHANGE, 10);
    d.setDynamicType("p");
    EXPECT_EQ(d.getProperty(Pid::VELO_CHANGE), QVariant(10));
}

TEST_F(DynamicTest, properties)
{
    Dynamic d(score.get());
    EXPECT_TRUE(d.setProperty(Pid::DYNAMIC_TYPE, QVariant::fromValue(Dynamic::Type::FF)));
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::FF);
    EXPECT_EQ(d.getProperty(Pid::SUBTYPE), QVariant(int(Dynamic::Type::FF)));
    EXPECT_EQ(d.getProperty(Pid::DYNAMIC_TYPE).value<Dynamic::Type>(), Dynamic::Type::FF);
    // setting the type by number keeps the text
    d.setXmlText("x");
    EXPECT_TRUE(d.setProperty(Pid::SUBTYPE, int(Dynamic::Type::P)));
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::P);
    EXPECT_EQ(d.xmlText(), "x");

    const struct {
        Pid pid;
        QVariant def;
        QVariant other;
    } cases[] = {
        { Pid::VELOCITY, -1, 90 },
        { Pid::DYNAMIC_RANGE, int(Dynamic::Range::PART), int(Dynamic::Range::SYSTEM) },
        { Pid::VELO_CHANGE_SPEED, int(Dynamic::Speed::NORMAL), int(Dynamic::Speed::FAST) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.getProperty(c.pid), c.def) << propertyName(c.pid);
        EXPECT_EQ(d.propertyDefault(c.pid), c.def) << propertyName(c.pid);
        EXPECT_TRUE(d.setProperty(c.pid, c.other));
        EXPECT_EQ(d.getProperty(c.pid), c.other) << propertyName(c.pid);
    }
    EXPECT_EQ(d.propertyDefault(Pid::TEXT_STYLE).value<Tid>(), Tid::DYNAMICS);
    // placed by the style: below
    EXPECT_EQ(d.placement(), Placement::BELOW);
    EXPECT_EQ(d.propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);
}

}  // namespace
