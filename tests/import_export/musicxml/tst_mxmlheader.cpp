// The first pass reads the header of a document: identification, page
// layout and fonts, and the credits that become the title frames.

#include <cmath>

#include "mxmlimportfixture.h"
#include "prefs/preferences.h"
#include "style/style.h"
#include "text/text.h"
#include "frames/vbox.h"

namespace tst_mxmlheader {

using namespace Cv;
using CvTest::partwiseDocument;
using CvTest::scorePart;

// The words are inserted as raw XML, so a caller escapes ampersands and angle brackets itself, and
// the attribute string brings its own quotes. What is passed as more lands before the
// credit-words, the place for credit-type.
QString credit(const QString& words, const QString& attributes, const QString& more = QString(), int page = 1)
{
    // The page is filled in first, then the other three places in one call. That call replaces
    // them together, so a percent sign in the words is not taken for another placeholder.
    return QString("<credit page=\"%1\">%2<credit-words %3>%4</credit-words></credit>\n").arg(page).arg(more, attributes, words);
}

// The helpers read the score left by the last import, so they are called after one. Preferences
// outlive a test, which is why the fixture resets them.
class MxmlHeader : public CvTest::MxmlImportFixture
{
protected:
    void TearDown() override
    {
        // This goes back to the default value, not to the value before the test. Without it a test
        // that turns Brisa on or the layout off would change what later tests import.
        for (const char* key : { "import/musicXML/importLayout", "import/compatibility/apply_brisa_for_xml",
                                 "import/musicXML/importBreaks" }) {
            preferences.setPreference(key, preferences.defaultValue(key));
        }
        CvTest::MxmlImportFixture::TearDown();
    }

    // "style:text" of each text of each frame before the first measure.
    QStringList frameTexts() const
    {
        QStringList texts;
        // Stops at the first element that is not a vertical frame, so frames further into the
        // score are not listed. A score that starts with a measure gives an empty list.
        for (MeasureBase* mb = score->first(); mb && mb->type() == ElementType::VBOX; mb = mb->next()) {
            for (const Element* e : mb->el()) {
                // The cast is unchecked and relies on the leading frames holding nothing but
                // texts, as with the documents of these tests.
                const Text* t = static_cast<const Text*>(e);
                // xmlText gives markup and not the plain string, so the expected values carry font
                // tags and escaped characters.
                texts.append(QString("%1:%2").arg(textStyleName(t->tid()), t->xmlText()));
            }
        }
        return texts;
    }

    double style(Sid sid) const { return score->style().value(sid).toDouble(); }
};

TEST_F(MxmlHeader, PageLayoutAndScaling)
{
    // The first placeholder takes the type of the margins, the second an optional further set for
    // even pages. The scaling says that 40 tenths are 7.2 mm.
    const QString defaults = "<defaults><scaling><millimeters>7.2</millimeters><tenths>40</tenths></scaling>"
                             "<page-layout><page-height>1760</page-height><page-width>1360</page-width>"
                             "<page-margins type=\"%1\"><left-margin>80</left-margin><right-margin>40</right-margin>"
                             "<top-margin>100</top-margin><bottom-margin>120</bottom-margin></page-margins>%2</page-layout>"
                             "<system-layout><system-distance>120</system-distance></system-layout>"
                             "<staff-layout><staff-distance>70</staff-distance></staff-layout>"
                             "<word-font font-family=\"Times\" font-size=\"11\"/><lyric-font font-family=\"Arial\" font-size=\"9\"/>"
                             "</defaults>\n";
    // Inches per tenth, about 0.0070866. The page of 1360 by 1760 tenths is then about 9.638 by
    // 12.472 inches, the unit in which page sizes and margins are stored.
    const double inch = 7.2 / (40 * 25.4);
    const struct {
        const char* name;
        QString margins;
        QString evenMargins;
        bool layout;
        bool brisa;
    } cases[] = {
        { "both", "both", "", true, false },
        { "odd alone", "odd", "", true, false },
        { "odd and even", "odd", "<page-margins type=\"even\"><left-margin>40</left-margin><right-margin>100</right-margin>"
                                 "</page-margins>", true, false },
        { "layout off", "both", "", false, false },
        { "brisa", "both", "", true, true },
    };
    for (const auto& c : cases) {
        preferences.setPreference("import/musicXML/importLayout", c.layout);
        preferences.setPreference("import/compatibility/apply_brisa_for_xml", c.brisa);
        // The baseline for what an import must leave alone. It is held by value, since the
        // temporary score is gone after this statement.
        const CvStyle defaultStyle = MasterScore().style();
        ASSERT_EQ(import(write("layout.xml", partwiseDocument(scorePart("P1"), defaults.arg(c.margins, c.evenMargins)))),
                  ScoreFileError::NoError) << c.name;
        if (c.layout) {
            // A staff space is 10 tenths, here 1.8 mm or 0.070866 inch. At 360 units to the inch
            // that is 25.51, so this setting is not in inches like the page sizes.
            EXPECT_NEAR(style(Sid::spatium), 25.51, 0.01) << c.name;
            EXPECT_NEAR(style(Sid::pageWidth), 1360 * inch, 1e-9) << c.name;
            EXPECT_NEAR(style(Sid::pageHeight), 1760 * inch, 1e-9) << c.name;
            EXPECT_NEAR(style(Sid::pageOddLeftMargin), 80 * inch, 1e-9) << c.name;
            EXPECT_NEAR(style(Sid::pageOddTopMargin), 100 * inch, 1e-9) << c.name;
            EXPECT_NEAR(style(Sid::pageOddBottomMargin), 120 * inch, 1e-9) << c.name;
            EXPECT_EQ(score->style().value(Sid::pageTwosided).toBool(), QString(c.margins) != "both") << c.name;
            // Distances are stored in staff spaces of 10 tenths: 120 becomes 12 and, below, 70
            // becomes 7. The scaling plays no part in them.
            EXPECT_DOUBLE_EQ(score->style().value(Sid::minSystemDistance).value<Spatium>().val(), 12.0) << c.name;
            EXPECT_DOUBLE_EQ(score->style().value(Sid::staffDistance).value<Spatium>().val(), 7.0) << c.name;
            // the larger of the two printable widths
            const double even = c.evenMargins.isEmpty() ? (QString(c.margins) == "both" ? 1240 : 1360) : 1220;
            // The odd width is 1360 - 80 - 40 = 1240 tenths. The even width is the same for type
            // both, 1360 - 40 - 100 = 1220 with margins of its own, and the full 1360 when only
            // odd margins are given, as the even ones then count as zero. The larger is 1240, 1360
            // or 1240 for the first three cases.
            EXPECT_NEAR(style(Sid::pagePrintableWidth), qMax(even, 1240.0) * inch, 1e-9) << c.name;
            if (QString(c.margins) == "both") {
                EXPECT_NEAR(style(Sid::pageEvenLeftMargin), 80 * inch, 1e-9) << c.name;
            }
        } else {
            // The document still gives other values for these settings, so each one that differs
            // from the default was taken despite the preference.
            for (Sid sid : { Sid::spatium, Sid::pageWidth, Sid::pageHeight, Sid::pagePrintableWidth, Sid::pageOddLeftMargin,
                             Sid::minSystemDistance, Sid::staffDistance, Sid::pageTwosided }) {
                EXPECT_EQ(score->style().value(sid), defaultStyle.value(sid)) << c.name << " " << int(sid);
            }
        }
        // fonts apply whatever the layout preference; Brisa keeps the families
        EXPECT_EQ(score->style().value(Sid::translatorFontFace).toString(),
                  c.brisa ? defaultStyle.value(Sid::translatorFontFace).toString() : QString("Times")) << c.name;
        // The size from word-font is taken even with Brisa, where the family is dropped. It
        // reaches the translator and tempo texts, while the title keeps its default.
        EXPECT_EQ(style(Sid::translatorFontSize), 11.0) << c.name;
        EXPECT_EQ(style(Sid::tempoFontSize), 11.0) << c.name;
        EXPECT_EQ(score->style().value(Sid::titleFontSize), defaultStyle.value(Sid::titleFontSize)) << c.name;
        EXPECT_EQ(score->style().value(Sid::lyricsOddFontFace).toString(),
                  c.brisa ? defaultStyle.value(Sid::lyricsOddFontFace).toString() : QString("Arial")) << c.name;
        EXPECT_EQ(style(Sid::lyricsEvenFontSize), 9.0) << c.name;
    }
}

TEST_F(MxmlHeader, IdentificationMetaTags)
{
    // The third creator has no type and is filed under an empty tag name, which is read back
    // below.
    const QString head = "<identification><creator type=\"composer\">Anna</creator><creator type=\"lyricist\">Bo</creator>"
                         "<creator>Nameless</creator><rights>© 2020</rights><encoding><software>x</software>"
                         "<supports element=\"beam\" type=\"yes\"/></encoding><source>Archive</source>"
                         "<miscellaneous><miscellaneous-field name=\"a\">b</miscellaneous-field></miscellaneous>"
                         "</identification>\n";
    ASSERT_EQ(import(write("id.xml", partwiseDocument(scorePart("P1"), head))), ScoreFileError::NoError);
    EXPECT_EQ(score->metaTag("composer"), "Anna");
    EXPECT_EQ(score->metaTag("lyricist"), "Bo");
    EXPECT_EQ(score->metaTag(""), "Nameless");
    EXPECT_EQ(score->metaTag("copyright"), "© 2020");
    EXPECT_EQ(score->metaTag("source"), "Archive");
    // without credits the frame shows composer and lyricist
    EXPECT_EQ(frameTexts(), QStringList({ "Composer:Anna", "Lyricist:Bo" }));

    // the poet before the lyricist, the translator last; texts escaped
    QString more = head;
    // The poet replaces the untyped creator, so the document now has a poet and the lyricist Bo.
    // The frame shows one lyricist text for the two, and the poet wins.
    more.replace("<creator>Nameless</creator>", "<creator type=\"poet\">P &amp; Q</creator><creator type=\"translator\">Tom</creator>");
    ASSERT_EQ(import(write("id2.xml", partwiseDocument(scorePart("P1"), "<work><work-title>W</work-title></work>\n" + more))),
              ScoreFileError::NoError);
    EXPECT_EQ(frameTexts(), QStringList({ "Title:W", "Composer:Anna", "Lyricist:P &amp; Q", "Translator:Tom" }));
}

TEST_F(MxmlHeader, CreditsBecomeFrameTexts)
{
    // Without a type the place decides: texts in the middle become title and subtitles, one near
    // the right edge the composer, one near the left edge the lyricist. A single credit-type
    // overrides this, so a title at x 100 stays a title, while rights and page number give no
    // frame text. Two types count as none, which turns the text at the same place into the
    // lyricist.
    const struct {
        const char* name;
        QString credits;
        QStringList texts;
    } cases[] = {
        { "untyped by size and place",
          credit("Big", "default-x=\"600\" default-y=\"1500\" font-size=\"24\"")
              + credit("Middle", "default-x=\"600\" default-y=\"1450\" font-size=\"16\"")
              + credit("Small", "default-x=\"600\" default-y=\"1400\" font-size=\"12\"")
              + credit("Right", "default-x=\"1100\" default-y=\"1350\"") + credit("Left", "default-x=\"100\" default-y=\"1350\""),
          { "Title:<font size=\"24\"/>Big", "Subtitle:<font size=\"16\"/>Middle", "Subtitle:<font size=\"12\"/>Small",
            "Composer:Right", "Lyricist:Left" } },
        { "typed", credit("T", "default-x=\"100\" default-y=\"1500\"", "<credit-type>title</credit-type>")
                       + credit("C", "default-x=\"600\" default-y=\"1500\"", "<credit-type>composer</credit-type>")
                       + credit("R", "default-x=\"600\" default-y=\"1400\"", "<credit-type>rights</credit-type>")
                       + credit("P", "default-x=\"600\" default-y=\"1400\"", "<credit-type>page number</credit-type>"),
          { "Title:T", "Composer:C" } },
        { "two types are none", credit("X", "default-x=\"100\" default-y=\"1500\"",
                                       "<credit-type>title</credit-type><credit-type>subtitle</credit-type>"),
          { "Lyricist:X" } },
        { "two words join", QString("<credit page=\"1\"><credit-words default-x=\"600\" default-y=\"1500\" font-weight=\"bold\">"
                                    "Rock &amp; </credit-words><credit-words default-x=\"100\" font-style=\"italic\">Roll"
                                    "</credit-words></credit>\n"),
          { "Title:<b>Rock &amp; </b><i>Roll</i>" } },
        { "character reference", credit("&amp;#169; 2021 &lt;me&gt;", "default-x=\"600\" default-y=\"1500\""),
          { "Title:© 2021 &lt;me&gt;" } },
        { "font and size", credit("A\"B", "default-x=\"600\" default-y=\"1500\" font-family=\"F&quot;x\" font-size=\"14.5\" "
                                          "underline=\"1\""),
          { "Title:<font size=\"14.5\"/><font face=\"F&quot;x\"/><u>A&quot;B</u>" } },
        { "symbol beside escaped text", credit("Rock &amp; Roll &#xE050;", "default-x=\"600\" default-y=\"1500\" font-family=\"F\""),
          { "Title:Rock &amp; Roll <sym>gClef</sym>" } },
        { "no words", QString("<credit page=\"1\"><credit-type>title</credit-type></credit>\n"), {} },
    };
    // The page is 1200 wide, so x 600 is its middle and 100 and 1100 lie near its edges. Changing
    // the width would change the styles expected above.
    const QString defaults = "<defaults><page-layout><page-height>1600</page-height><page-width>1200</page-width>"
                             "</page-layout></defaults>\n";
    for (const auto& c : cases) {
        ASSERT_EQ(import(write("credits.xml", partwiseDocument(scorePart("P1"), defaults + c.credits))), ScoreFileError::NoError)
            << c.name;
        EXPECT_EQ(frameTexts(), c.texts) << c.name;
    }
    // the texts read back as written
    preferences.setPreference("import/compatibility/apply_brisa_for_xml", true);
    // With Brisa on, the family F leaves no font tag in the text. A credit without default-x is
    // treated like one at the left edge and becomes the lyricist.
    ASSERT_EQ(import(write("brisa.xml", partwiseDocument(scorePart("P1"), defaults + credit("x", "default-y=\"1500\" font-family=\"F\"")))),
              ScoreFileError::NoError);
    EXPECT_EQ(frameTexts(), QStringList({ "Lyricist:x" }));
}

TEST_F(MxmlHeader, CreditsFarOffThePageStayFinite)
{
    // 1e309 is past the largest double, about 1.8e308. 1e300 fits a double but not an int, and 4e9
    // is past the largest 32-bit int, 2147483647, so a conversion to int needs a limit first.
    const struct {
        const char* name;
        QString credits;
    } cases[] = {
        { "beyond a double", credit("A", "default-x=\"600\" default-y=\"1e309\"") },
        { "below a double", credit("A", "default-x=\"600\" default-y=\"-1e309\"") },
        { "beyond an int", credit("A", "default-x=\"1e300\" default-y=\"1500\"")
                               + credit("B", "default-x=\"600\" default-y=\"4e9\"") },
        { "not a number", credit("A", "default-x=\"nan\" default-y=\"nan\"") },
    };
    const QString defaults = "<defaults><page-layout><page-height>1600</page-height><page-width>1200</page-width>"
                             "</page-layout></defaults>\n";
    for (const auto& c : cases) {
        ASSERT_EQ(import(write("far.xml", partwiseDocument(scorePart("P1"), defaults + c.credits))), ScoreFileError::NoError)
            << c.name;
        int texts = 0;
        for (MeasureBase* mb = score->first(); mb && mb->type() == ElementType::VBOX; mb = mb->next()) {
            const double height = static_cast<VBox*>(mb)->boxHeight().val();
            // Being finite is not enough, as 1e300 is finite too, so the height also has an upper
            // limit. Zero and negative heights fail as well.
            EXPECT_TRUE(std::isfinite(height) && height > 0 && height < 1e5) << c.name << " frame height " << height;
            for (const Element* e : mb->el()) {
                ++texts;
                const QPointF offset = e->offset();
                // The horizontal offset need only be finite, while the vertical one is limited
                // too.
                EXPECT_TRUE(std::isfinite(offset.x()) && std::isfinite(offset.y()) && std::abs(offset.y()) < 1e6)
                    << c.name << " text offset " << offset.y();
            }
        }
        // Without a single text the loop over the elements would check nothing and the case would
        // pass.
        EXPECT_GT(texts, 0) << c.name;
    }
}

}  // namespace tst_mxmlheader
