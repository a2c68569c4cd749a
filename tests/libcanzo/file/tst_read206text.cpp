// Texts of older files: "TextStyle" elements, text elements whose style is
// applied before their own properties, and offsets turned into placements.

#include <gtest/gtest.h>

#include "file/read206.h"
#include "libcanzo/scorefixture.h"
#include "text/stafftext.h"
#include "style/style.h"
#include "text/text.h"
#include "text/textstyle.h"
#include "file/xmlreader.h"

namespace tst_read206text {

using namespace Cv;

// Old text styles and text elements are read from small XML documents and compared with the
// resulting styles and text properties. A test enters the root element itself; readStyles() then
// consumes one "Style" element and readText() one text element after another from the same reader,
// so the calls must follow the order of the document. User style names found by readStyles() are
// looked up again through that reader, while styles beyond the user slots go into the map of
// excessTextStyles206(). That map is shared by all tests, hence the clearing both before and after
// each one.
class Read206Text : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        excessTextStyles206().clear();
    }
    void TearDown() override
    {
        excessTextStyles206().clear();
        ScoreFixture::TearDown();
    }

    // Reads the "TextStyle" elements of the next "Style" element into the
    // score's style.
    void readStyles(XmlReader& e)
    {
        ASSERT_TRUE(e.readNextStartElement());
        ASSERT_EQ(e.name(), "Style");
        // The loop ends at the closing "Style" tag, which leaves the reader ready for the sibling
        // elements that follow.
        while (e.readNextStartElement()) {
            ASSERT_EQ(e.name(), "TextStyle");
            readTextStyle206(&score->style(), e, excessTextStyles206());
        }
    }

    // Reads one text element with reader e standing before it.
    void readText(XmlReader& e, TextBase* t)
    {
        ASSERT_TRUE(e.readNextStartElement());
        readText206(e, t, nullptr);
    }

    QVariant sv(Sid id) const { return score->style().value(id); }
};

TEST_F(Read206Text, StylesGoToTheirCurrentStyle)
{
    // Saved before anything is read, so that the check at the end can tell that "Repeat Text"
    // changed nothing.
    const QString repeatFace = sv(Sid::repeatLeftFontFace).toString();
    XmlReader e(QByteArray("<r><Style>"
                           "<TextStyle><name>Technique</name><family>Arial</family><size>12</size>"
                           "<bold>1</bold><underline>1</underline><frameWidthS>0.3</frameWidthS>"
                           "<foo>1</foo></TextStyle>"
                           "<TextStyle name=\"Composer\"><halign>right</halign><valign>bottom</valign>"
                           "<family>CantoJazz</family><sizeIsSpatiumDependent>1</sizeIsSpatiumDependent>"
                           "<circle>1</circle><paddingWidthS>0.4</paddingWidthS>"
                           "<frameColor r=\"10\" g=\"20\" b=\"30\" a=\"40\"/></TextStyle>"
                           "<TextStyle><name>Repeat Text</name><family>Arial</family></TextStyle>"
                           "</Style></r>"));
    ASSERT_TRUE(e.readNextStartElement());
    readStyles(e);
    // The old name "Technique" lands in the expression style, so its values are looked up there.
    EXPECT_EQ(sv(Sid::expressionFontFace).toString(), "Arial");
    EXPECT_DOUBLE_EQ(sv(Sid::expressionFontSize).toDouble(), 12.0);
    // Bold and underline are combined into one number.
    EXPECT_EQ(sv(Sid::expressionFontStyle).toInt(), 5);
    // No frame tag is given: the frame width of 0.3 alone turns the frame on. In the second style
    // "circle" selects type 2.
    EXPECT_EQ(sv(Sid::expressionFrameType).toInt(), 1);
    EXPECT_DOUBLE_EQ(sv(Sid::expressionFrameWidth).toDouble(), 0.3);
    EXPECT_FALSE(sv(Sid::expressionFontSpatiumDependent).toBool());
    EXPECT_EQ(int(sv(Sid::expressionAlign).value<Align>()), 0);

    // Right and bottom are flags joined in one value, whereas the style above, with neither tag,
    // stays at 0.
    EXPECT_EQ(int(sv(Sid::composerAlign).value<Align>()), 5);
    EXPECT_EQ(sv(Sid::composerFontFace).toString(), "CantoJazz Text");
    EXPECT_TRUE(sv(Sid::composerFontSpatiumDependent).toBool());
    EXPECT_EQ(sv(Sid::composerFrameType).toInt(), 2);
    EXPECT_DOUBLE_EQ(sv(Sid::composerFramePadding).toDouble(), 0.4);
    EXPECT_EQ(sv(Sid::composerFrameFgColor).value<QColor>(), QColor(10, 20, 30, 40));
    // The input names no background colour, and the result is a white that is fully transparent.
    EXPECT_EQ(sv(Sid::composerFrameBgColor).value<QColor>(), QColor(255, 255, 255, 0));

    // dropped: nothing stored, no user style taken
    EXPECT_EQ(sv(Sid::repeatLeftFontFace).toString(), repeatFace);
    // TEXT_STYLES is the answer for a name that has no user style.
    EXPECT_EQ(e.lookupUserTextStyle("Repeat Text"), Tid::TEXT_STYLES);
}

TEST_F(Read206Text, UserStylesThenExcessStyles)
{
    QByteArray doc = "<r><Style>";
    // Thirteen styles are one more than the twelve user slots, which forces the last into the
    // excess map. The first arg() fills both places of %1 and the second fills %2, so style 12
    // gets "Face 12" and size 20.
    for (int i = 1; i <= 13; ++i) {
        doc += QString("<TextStyle><name>mine %1</name><family>Face %1</family><size>%2</size></TextStyle>")
               .arg(i).arg(8 + i).toUtf8();
    }
    doc += "</Style><Text><text>a</text><style>mine 12</style></Text>"
           "<Text><text>b</text><style>mine 13</style><size>7</size></Text></r>";
    XmlReader e(doc);
    ASSERT_TRUE(e.readNextStartElement());
    readStyles(e);
    EXPECT_EQ(e.lookupUserTextStyle("mine 1"), Tid::USER1);
    EXPECT_EQ(e.lookupUserTextStyle("mine 12"), Tid::USER12);
    EXPECT_EQ(sv(Sid::user1Name).toString(), "mine 1");
    EXPECT_EQ(sv(Sid::user12FontFace).toString(), "Face 12");
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER12), "mine 12");
    ASSERT_TRUE(excessTextStyles206().contains("mine 13"));
    // An excess style is kept under the user1 ids whatever its number, so a lookup has to use
    // those ids. The score's own user1 style must not be touched by that.
    EXPECT_EQ(excessTextStyles206()["mine 13"].value(Sid::user1FontFace).toString(), "Face 13");
    EXPECT_EQ(sv(Sid::user1FontFace).toString(), "Face 1");            // not overwritten

    // texts naming the styles, the style after the content
    Text user(score.get());
    // Both texts come from the same reader, so this one has to be read before the next.
    readText(e, &user);
    EXPECT_EQ(user.tid(), Tid::USER12);
    EXPECT_EQ(user.xmlText(), "a");
    EXPECT_EQ(user.getProperty(Pid::FONT_FACE).toString(), "Face 12");

    Text excess(score.get());
    readText(e, &excess);
    // With no slot of its own, an excess style cannot be named by a Tid. The text gets the default
    // style, and the face arrives as a property of the text.
    EXPECT_EQ(excess.tid(), Tid::DEFAULT);
    EXPECT_EQ(excess.getProperty(Pid::FONT_FACE).toString(), "Face 13");
    // The excess style itself carries size 8 + 13 = 21.
    EXPECT_DOUBLE_EQ(excess.getProperty(Pid::FONT_SIZE).toDouble(), 7.0);   // its own value wins
    EXPECT_EQ(excess.xmlText(), "b");
}

TEST_F(Read206Text, StyleComesFirstAndOwnPropertiesOverride)
{
    // The style name stands last on purpose, after the properties it could overwrite. Of the two
    // "halign" tags the later one counts, and the unknown tag has a child to show that it is
    // skipped with its content.
    XmlReader e(QByteArray("<r><Text><frame>1</frame><text>Big <b>T</b></text><halign>center</halign>"
                           "<halign>right</halign><valign>baseline</valign><foregroundColor r=\"1\" g=\"2\" b=\"3\"/>"
                           "<unknownTag><x/></unknownTag><style>Title</style></Text><after/></r>"));
    ASSERT_TRUE(e.readNextStartElement());
    Text t(score.get());
    readText(e, &t);
    EXPECT_EQ(t.tid(), Tid::TITLE);
    EXPECT_EQ(t.xmlText(), "Big <b>T</b>");
    EXPECT_EQ(t.frameType(), 1);
    // UNSTYLED marks a value set on the text itself, which applying the style must leave alone.
    EXPECT_EQ(t.propertyFlags(Pid::FRAME_TYPE), PropertyFlags::UNSTYLED);
    EXPECT_EQ(int(t.align()), int(Align::RIGHT | Align::BASELINE));
    EXPECT_EQ(t.propertyFlags(Pid::ALIGN), PropertyFlags::UNSTYLED);
    // the outer reader continues after the text
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "after");

    // no style named: the text keeps the one it was made with; a name that
    // names nothing gives the default style
    XmlReader n(QByteArray("<r><Text><text>x</text></Text><Text><style>No Such Style</style></Text></r>"));
    ASSERT_TRUE(n.readNextStartElement());
    // Starting from FOOTER rather than DEFAULT makes the two outcomes distinguishable: kept
    // without a style tag, replaced by an unknown name.
    Text keep(score.get(), Tid::FOOTER);
    readText(n, &keep);
    EXPECT_EQ(keep.tid(), Tid::FOOTER);
    Text unknown(score.get(), Tid::FOOTER);
    readText(n, &unknown);
    EXPECT_EQ(unknown.tid(), Tid::DEFAULT);
}

TEST_F(Read206Text, PositionBecomesPlacement)
{
    // The part has to exist before the texts are placed on track 0, since their positions are
    // judged against a staff.
    addPartWithMeasures(1, 1);
    const double sp = score->spatium();
    const struct {
        const char* body;
        Placement placement;
        double offsetY;                         // in spatium units
        bool autoplace;                         // off inside the staff area
    } cases[] = {
        { "<valign>top</valign><pos x=\"1\" y=\"2\"/>", Placement::ABOVE, 2.5, false },   // half a space down
        { "<valign>bottom</valign><pos x=\"1\" y=\"6\"/>", Placement::BELOW, 2.0, true },
        { "<valign>bottom</valign><pos x=\"1\" y=\"-3\"/>", Placement::ABOVE, -3.0, true },
        { "<valign>center</valign><pos x=\"1\" y=\"4\"/>", Placement::BELOW, 0.0, false },
    };
    for (const auto& c : cases) {
        // A new text for each case keeps placement, offset and flags of the last one out of the
        // result.
        StaffText t(score.get());
        t.setTrack(0);
        XmlReader e(QByteArray("<r><StaffText>") + c.body + "</StaffText></r>");
        ASSERT_TRUE(e.readNextStartElement());
        readText(e, &t);
        EXPECT_EQ(t.placement(), c.placement) << c.body;
        // Below the staff the offset counts from its bottom line, 4 spaces down: y 6 gives 6 - 4 =
        // 2.0 and y 4 gives 0.0. Above it y counts from the top, so -3 stays -3.0.
        EXPECT_NEAR(t.offset().y(), c.offsetY * sp, 1e-9) << c.body;
        EXPECT_NEAR(t.offset().x(), sp, 1e-9) << c.body;
        EXPECT_EQ(t.autoplace(), c.autoplace) << c.body;
        // Placement is flagged as the text's own exactly when it differs from the default, so both
        // sides of the comparison must agree in every case.
        EXPECT_EQ(t.propertyFlags(Pid::PLACEMENT) == PropertyFlags::UNSTYLED,
                  c.placement != Placement(t.propertyDefault(Pid::PLACEMENT).toInt())) << c.body;
    }
}

}  // namespace tst_read206text
