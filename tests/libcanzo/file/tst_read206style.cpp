// The "Style" element of older files.

#include <gtest/gtest.h>

#include "core/canzo.h"
#include "file/read206.h"
#include "libcanzo/testelement.h"
#include "style/style.h"
#include "file/xmlreader.h"

namespace tst_read206style {

using namespace Cv;

// These tests turn old style tags into current style values: read() wraps a fragment in a "Style"
// element, enters it and has readStyle206 store the result in the score's style, which sv() and
// sp() then query by Sid. The map behind excessTextStyles206() is not part of the score and
// outlives it, so TearDown empties it before the next test.
class Read206Style : public CvTest::ElementTestBase
{
protected:
    void TearDown() override
    {
        excessTextStyles206().clear();
        ElementTestBase::TearDown();
    }

    void read(const QByteArray& body)
    {
        XmlReader e("<Style>" + body + "</Style>");
        // The reader has to stand on "Style" before readStyle206 runs. A failed ASSERT here leaves
        // only read(), and the calling test goes on.
        ASSERT_TRUE(e.readNextStartElement());
        readStyle206(score.get(), e);
    }
    QVariant sv(Sid id) const { return score->style().value(id); }
    double sp(Sid id) const { return sv(id).value<Spatium>().val(); }
};

TEST_F(Read206Style, OldTagsAreConverted)
{
    read("<barWidth>0.16</barWidth><endBarWidth>0.5</endBarWidth><endBarDistance>0.3</endBarDistance>"
         "<Spatium>2.54</Spatium><ottavaHook>-1.9</ottavaHook><pedalY>4.5</pedalY>"
         "<lyricsDistance>2</lyricsDistance><lyricsMinBottomDistance>3</lyricsMinBottomDistance>"
         "<harmonyY>-2.5</harmonyY><displayInConcertPitch>1</displayInConcertPitch>"
         "<musicalTextFont>CantoJazz</musicalTextFont><unknownStyleTag>1</unknownStyleTag>"
         "<page-layout><page-width>1190.5</page-width></page-layout>");
    // The distance takes in both line widths: 0.3 + 0.16 + 0.5 = 0.96.
    EXPECT_NEAR(sp(Sid::endBarDistance), 0.96, 1e-12);
    // The factor is 360 / 25.4, so 2.54 becomes 36.
    EXPECT_NEAR(sv(Sid::spatium).toDouble(), 36.0, 1e-9);
    // One old hook value fills two styles of opposite sign.
    EXPECT_DOUBLE_EQ(sp(Sid::ottavaHookAbove), 1.9);
    EXPECT_DOUBLE_EQ(sp(Sid::ottavaHookBelow), -1.9);
    EXPECT_EQ(sv(Sid::pedalPosBelow).toPointF(), QPointF(0.0, 4.5));
    EXPECT_EQ(sv(Sid::lyricsPosBelow).toPointF(), QPointF(0.0, 2.0));
    // The sign of harmonyY picks the side, and the stored offset has it reversed: -2.5 gives BELOW
    // and 2.5.
    EXPECT_EQ(sv(Sid::harmonyPlacement).toInt(), int(Placement::BELOW));
    EXPECT_EQ(sv(Sid::chordSymbolAPosBelow).toPointF(), QPointF(0.0, 2.5));
    EXPECT_TRUE(sv(Sid::concertPitch).toBool());
    EXPECT_EQ(sv(Sid::MusicalTextFont).toString(), "CantoJazz Text");
    EXPECT_DOUBLE_EQ(sv(Sid::pageWidth).toDouble(), 1190.5 / 144.0);
    ASSERT_TRUE(score->scoreFont());
}

TEST_F(Read206Style, HarmonyAboveAndFloatLayoutSpatium)
{
    const double spatium = sv(Sid::spatium).toDouble();
    // This must come before read(), since in FLOAT mode the "Spatium" tag has to leave the value
    // saved above alone.
    score->setLayoutMode(LayoutMode::FLOAT);
    read("<harmonyY>2.5</harmonyY><Spatium>2.54</Spatium>");
    EXPECT_EQ(sv(Sid::harmonyPlacement).toInt(), int(Placement::ABOVE));
    EXPECT_EQ(sv(Sid::chordSymbolAPosBelow).toPointF(), QPointF(0.0, -2.5));
    EXPECT_DOUBLE_EQ(sv(Sid::spatium).toDouble(), spatium);
}

TEST_F(Read206Style, ExcessTextStylesLastOneStyleElement)
{
    excessTextStyles206().insert("left over", { { Sid::user1FontSize, 20.0 } });
    read("<TextStyle><name>Title</name><family>Arial</family></TextStyle>");
    EXPECT_TRUE(excessTextStyles206().isEmpty());
    EXPECT_EQ(sv(Sid::titleFontFace).toString(), "Arial");
}

}  // namespace tst_read206style
