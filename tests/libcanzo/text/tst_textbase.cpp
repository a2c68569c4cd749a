// The text element base: the text style's fourteen styled properties and
// their flags, undoable changes that also clean the markup, the file form,
// the placement-dependent offsets and the texts for screen readers; and the
// plain text's reading of its style.

#include <gtest/gtest.h>

#include "notes/mmrestrange.h"
#include "libcanzo/roundtrip.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "libcanzo/testelement.h"
#include "text/text.h"
#include "undo/undo.h"

namespace tst_textbase {

using namespace Cv;

// The elements belong to a score, whose style and undo stack they use, but are not added to it;
// changes are checked on the element and in its file form.
class TextElement : public CvTest::ElementTestBase
{
protected:
    // The file form of e without the XML declaration.
    static QString xml(const Element& e) { return CvTest::writeElement(e); }
};

TEST_F(TextElement, newTextFollowsItsTextStyle)
{
    Text t(score.get(), Tid::TITLE);
    const TextStyle& ts = *textStyle(Tid::TITLE);
    // Guards the slot numbers below, which run from 1 to 14.
    ASSERT_EQ(ts.size(), 14u);
    int slot = 1;   // after the one entry of the plain text's own style
    // Flags are kept by position, not by property, so the order of the table decides which flag
    // belongs to which property.
    for (const StyledProperty& p : ts) {
        EXPECT_EQ(t.propertyFlags(p.pid), PropertyFlags::STYLED) << propertyName(p.pid);
        EXPECT_EQ(t.getPropertyFlagsIdx(p.pid), slot++) << propertyName(p.pid);
        EXPECT_EQ(t.getProperty(p.pid), t.propertyDefault(p.pid)) << propertyName(p.pid);
    }
    EXPECT_EQ(t.family(), score->styleV(Sid::titleFontFace).toString());
    EXPECT_DOUBLE_EQ(t.size(), score->styleD(Sid::titleFontSize));
    // Not among the fourteen: this one comes from the plain text's own style entry, before them.
    // The text itself has no style value at all and reports NOSTYLE.
    EXPECT_EQ(t.propertyFlags(Pid::SYSTEM_FLAG), PropertyFlags::STYLED);
    EXPECT_EQ(t.propertyFlags(Pid::TEXT), PropertyFlags::NOSTYLE);
    EXPECT_TRUE(t.isMovable());

    // a copy keeps the flags of every slot
    t.setPropertyFlags(Pid::FRAME_BG_COLOR, PropertyFlags::UNSTYLED);
    std::unique_ptr<Text> c(t.clone());
    EXPECT_EQ(c->propertyFlags(Pid::FRAME_BG_COLOR), PropertyFlags::UNSTYLED);
    EXPECT_EQ(c->propertyFlags(Pid::FRAME_FG_COLOR), PropertyFlags::STYLED);
}

TEST_F(TextElement, rangeTextsHaveNoLineSpacingPair)
{
    EXPECT_EQ(textStyle(Tid::MMREST_RANGE)->size(), 13u);
    MMRestRange r(score.get());
    // A property without a pair has no flag to store. It reports NOSTYLE and keeps its built-in
    // value, while the remaining properties still find their own flags.
    EXPECT_EQ(r.propertyFlags(Pid::TEXT_LINE_SPACING), PropertyFlags::NOSTYLE);
    EXPECT_DOUBLE_EQ(r.textLineSpacing(), 1.0);
    EXPECT_EQ(r.propertyFlags(Pid::FRAME_BG_COLOR), PropertyFlags::STYLED);
}

TEST_F(TextElement, changingTheTextStyle)
{
    Text t(score.get(), Tid::TITLE);
    t.setProperty(Pid::FONT_SIZE, 30.0);
    // The flag, not the value, tells initTid what the user changed, so it is set along with the
    // size.
    t.setPropertyFlags(Pid::FONT_SIZE, PropertyFlags::UNSTYLED);

    // keeping what the user changed
    t.initTid(Tid::SUBTITLE, true);
    EXPECT_DOUBLE_EQ(t.size(), 30.0);
    EXPECT_EQ(t.offset(), t.styleValue(Pid::OFFSET, Sid::subTitleOffset).toPointF());
    // Rules out that the two offsets above are equal merely because both are zero.
    EXPECT_NE(t.offset(), QPointF());

    // or taking every value of the new style
    t.initTid(Tid::COMPOSER);
    // Without the second argument even the unstyled size is replaced. Its flag stays UNSTYLED,
    // though, which is why the later style change to 17 does not reach it while the font face
    // follows.
    EXPECT_DOUBLE_EQ(t.size(), score->styleD(Sid::composerFontSize));
    EXPECT_EQ(t.align(), Align::RIGHT | Align::BOTTOM);
    EXPECT_EQ(t.propertyFlags(Pid::FONT_SIZE), PropertyFlags::UNSTYLED);

    // a style change reaches only what is still styled
    const double size = t.size();
    score->style().set(Sid::composerFontSize, 17.0);
    score->style().set(Sid::composerFontFace, QString("FreeSans"));
    t.styleChanged();
    EXPECT_DOUBLE_EQ(t.size(), size);
    EXPECT_EQ(t.family(), "FreeSans");
}

TEST_F(TextElement, resettingFontStyleStripsBoldInTheSameStep)
{
    Text t(score.get());
    t.setXmlText("a<b>b</b> <font size=\"20\"/>c");
    score->startCmd();
    // Resetting the property also removes bold tags from the markup, since they would otherwise
    // keep overriding the style. The font size tag has nothing to do with the font style and
    // stays.
    t.undoResetProperty(Pid::FONT_STYLE);
    score->endCmd();
    EXPECT_EQ(t.xmlText(), "ab <font size=\"20\"/>c");
    EXPECT_EQ(t.propertyFlags(Pid::FONT_STYLE), PropertyFlags::STYLED);
    // Property and markup are changed within one command, so a single undo restores the tags as
    // well.
    EXPECT_EQ(score->undoStack()->count(), 1);

    score->undoStack()->undo();
    EXPECT_EQ(t.xmlText(), "a<b>b</b> <font size=\"20\"/>c");

    score->undoStack()->redo();
    score->startCmd();
    // The counterpart: resetting the size removes the size tag from the redone text, which no
    // longer holds bold.
    t.undoResetProperty(Pid::FONT_SIZE);
    score->endCmd();
    EXPECT_EQ(t.xmlText(), "ab c");
}

TEST_F(TextElement, styledTextWritesOnlyItsStyleAndText)
{
    StaffText st(score.get());
    // The text is already markup, so its entity is written as it stands and not escaped a second
    // time.
    st.setXmlText("a &amp; <b>b</b>");
    EXPECT_EQ(xml(st), "<StaffText>\n  <text>a &amp; <b>b</b></text>\n  </StaffText>\n");

    Text t(score.get(), Tid::TITLE);
    t.setXmlText("x");
    // The three changed properties are marked UNSTYLED, and these are what appears in the file
    // beside style and text. The font style is written as one tag per changed bit, and the frame
    // width as a plain number of spatium units.
    t.undoChangeProperty(Pid::FONT_SIZE, 20.0, PropertyFlags::UNSTYLED);
    t.undoChangeProperty(Pid::FONT_STYLE, int(FontStyle::Italic), PropertyFlags::UNSTYLED);
    t.undoChangeProperty(Pid::FRAME_WIDTH, QVariant::fromValue(Spatium(0.3)), PropertyFlags::UNSTYLED);
    EXPECT_EQ(xml(t), "<Text>\n"
                      "  <style>Title</style>\n"
                      "  <size>20</size>\n"
                      "  <italic>1</italic>\n"
                      "  <frameWidth>0.3</frameWidth>\n"
                      "  <text>x</text>\n"
                      "  </Text>\n");

    Text r(score.get());
    // The style tag stands before the single properties, so the values of the Title style are in
    // place when size, italic and frame width override them.
    CvTest::readElement(r, xml(t));
    EXPECT_EQ(r.tid(), Tid::TITLE);
    EXPECT_DOUBLE_EQ(r.size(), 20.0);
    EXPECT_EQ(r.fontStyle(), FontStyle::Italic);
    EXPECT_EQ(r.frameWidth(), Spatium(0.3));
    EXPECT_EQ(r.propertyFlags(Pid::FRAME_WIDTH), PropertyFlags::UNSTYLED);
    // A property without a tag stays tied to the style; reading marks as unstyled what it finds in
    // the file.
    EXPECT_EQ(r.propertyFlags(Pid::FONT_FACE), PropertyFlags::STYLED);
    EXPECT_EQ(xml(r), xml(t));
}

// The face tag's value survives the file whatever characters it holds.
TEST_F(TextElement, fontFacesRoundTripThroughTheFile)
{
    Text t(score.get());
    t.setXmlText("<font face=\"a&quot;b&lt;c&gt;\"/>x");
    Text r(score.get());
    CvTest::readElement(r, xml(t));
    // Builds the text blocks from the markup; the fragments checked next do not exist before it.
    r.layout1();
    ASSERT_EQ(r.textBlock(0).fragments().size(), 1);
    // The fragment holds the unescaped name. Generating the markup from it has to escape the name
    // again to match the text it came from.
    EXPECT_EQ(r.textBlock(0).fragments().first().format.fontFamily(), "a\"b<c>");
    r.genText();
    EXPECT_EQ(r.xmlText(), t.xmlText());
}

TEST_F(TextElement, readingFontStyleBits)
{
    Text t(score.get());
    // Starts with italic so that a written 0 has something to clear: Italic becomes Bold and
    // Italic, then Bold. Each tag touches its own bit.
    t.setFontStyle(FontStyle::Italic);
    CvTest::readElement(t, "<Text><bold>1</bold><italic>0</italic><text>x</text></Text>");
    EXPECT_EQ(t.fontStyle(), FontStyle::Bold);
    EXPECT_EQ(t.propertyFlags(Pid::FONT_STYLE), PropertyFlags::UNSTYLED);
    // The bold tag beside the text changes the property and puts no markup into the text.
    EXPECT_EQ(t.xmlText(), "x");
}

TEST_F(TextElement, controlCharactersInTheTextBecomeQuestionMarks)
{
    Text t(score.get());
    // XML 1.0 does not allow this character, even as an entity, so it is replaced when the text is
    // written.
    t.setXmlText(QString("a") + QChar(0x7) + "b");
    EXPECT_TRUE(xml(t).contains("<text>a?b</text>"));
}

TEST_F(TextElement, offsetFollowsThePlacementInTheClassStyle)
{
    TempoText tt(score.get());
    const double sp = score->spatium();
    // The first expectation depends on the placement being above from the start.
    ASSERT_TRUE(tt.placeAbove());
    // The style stores the offset in spatium units; the property default is in drawing units,
    // hence the factor.
    EXPECT_EQ(tt.propertyDefault(Pid::OFFSET).toPointF(), score->styleV(Sid::tempoPosAbove).toPointF() * sp);
    tt.setPlacement(Placement::BELOW);
    EXPECT_EQ(tt.getPropertyStyle(Pid::OFFSET), Sid::tempoPosBelow);
    EXPECT_EQ(tt.propertyDefault(Pid::OFFSET).toPointF(), score->styleV(Sid::tempoPosBelow).toPointF() * sp);

    // in another text style the offset follows that style's pair
    tt.initTid(Tid::STAFF);
    EXPECT_EQ(tt.getPropertyStyle(Pid::OFFSET), Sid::staffTextPosAbove);
    // The default text style belongs to the class and does not follow the style in use.
    EXPECT_EQ(tt.propertyDefault(Pid::TEXT_STYLE).value<Tid>(), Tid::TEMPO);
}

TEST_F(TextElement, styleIsWrittenOnlyWhenNotTheClassDefault)
{
    StaffText st(score.get());
    st.setXmlText("x");
    EXPECT_FALSE(xml(st).contains("<style>"));
    // Changing the style as a property also brings in its values, as the font family shows.
    st.undoChangeProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::EXPRESSION));
    EXPECT_EQ(st.family(), score->styleV(Sid::expressionFontFace).toString());
    EXPECT_TRUE(xml(st).contains("<style>Expression</style>"));
}

TEST_F(TextElement, screenReaderTextIsCutBetweenCharacters)
{
    Text title(score.get(), Tid::TITLE);
    title.setXmlText("abcdefghij klmnopqrst uvwxyz1");
    // The first twenty characters are kept, the space included, and an ellipsis marks the cut.
    // screenReaderInfo gives the whole text.
    EXPECT_EQ(title.accessibleInfo(), QString("Title: abcdefghij klmnopqrs") + QChar(0x2026));
    EXPECT_EQ(title.screenReaderInfo(), "Title: abcdefghij klmnopqrst uvwxyz1");

    // a pair across the twentieth unit stays whole
    const QString pair = QString::fromUcs4(U"\U0001D11E");
    title.setXmlText("abcdefghijklmnopqrs" + pair + "tuv");
    EXPECT_EQ(title.accessibleInfo(), "Title: abcdefghijklmnopqrs" + pair + QChar(0x2026));

    Text plain(score.get(), Tid::FRAME);
    plain.setXmlText("short   text");
    // Runs of spaces shrink to one, and a short text gets no ellipsis.
    EXPECT_EQ(plain.accessibleInfo(), "Text: short text");
}

TEST_F(TextElement, plainTextReadsItsStyle)
{
    struct Case {
        const char* style;
        Tid tid;
    };
    // "Tuplet" is a known style, but a plain text does not take it and keeps the one it had. An
    // unknown name gives DEFAULT instead.
    const Case cases[] = {
        { "Tuplet", Tid::USER3 },
        { "Lyricist", Tid::POET },
        { "Technique", Tid::EXPRESSION },
        { "No such style", Tid::DEFAULT },
    };
    for (const Case& c : cases) {
        // Starts from USER3 so that a kept style can be told from a fallback to DEFAULT.
        Text t(score.get(), Tid::USER3);
        CvTest::readElement(t, QString("<Text><style>%1</style><text>x</text></Text>").arg(c.style));
        EXPECT_EQ(t.tid(), c.tid) << c.style;
        EXPECT_EQ(t.propertyDefault(Pid::TEXT_STYLE).value<Tid>(), Tid::DEFAULT);
    }

    Text t(score.get(), Tid::USER3);
    CvTest::readElement(t, "<Text><style>Subtitle</style><text>x</text></Text>");
    // There is no size tag in the markup, so this size can only come from the style that was read.
    EXPECT_DOUBLE_EQ(t.size(), score->styleD(Sid::subTitleFontSize));
}

}  // namespace tst_textbase
