/*
 * Checks that a fingering's text style decides whether it is laid out against the whole chord or a
 * single note, and that a string number with its own style and placement comes through writing and
 * reading unchanged.
 */
#include <gtest/gtest.h>

#include "text/fingering.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_fingering {

using namespace Cv;

class FingeringTest : public CvTest::ElementTestBase
{
};

TEST_F(FingeringTest, FingeringStylesAndRoundTrip)
{
    const struct { Tid tid; ElementType layout; } rows[] = {
        { Tid::FINGERING, ElementType::CHORD },
        { Tid::RH_GUITAR_FINGERING, ElementType::CHORD },
        { Tid::STRING_NUMBER, ElementType::CHORD },
        { Tid::LH_GUITAR_FINGERING, ElementType::NOTE },
        { Tid::DEFAULT, ElementType::NOTE },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Fingering(score.get(), r.tid).layoutType(), r.layout) << int(r.tid);
    }
    Fingering f(score.get());
    EXPECT_EQ(f.tid(), Tid::FINGERING);
    EXPECT_EQ(f.calculatePlacement(), Placement::ABOVE);   // the style's, outside a measure

    Fingering s(score.get(), Tid::STRING_NUMBER);
    s.setXmlText("3");
    s.setPlacement(Placement::BELOW);
    const QString xml = CvTest::writeElement(s);
    // Made with the default style, so the string-number style found after reading can only have
    // come from the XML.
    Fingering r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.tid(), Tid::STRING_NUMBER);
    EXPECT_EQ(r.xmlText(), "3");
    EXPECT_EQ(r.placement(), Placement::BELOW);
    // Writing the copy again also catches anything read but not kept.
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);
}

}  // namespace tst_fingering
