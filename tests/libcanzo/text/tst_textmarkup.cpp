// The markup of a text: parsing it into lines of runs, generating it back,
// and the checks and conversions of markup typed by users or read from
// older files.

#include <gtest/gtest.h>

#include <QFile>

#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "libcanzo/testelement.h"
#include "text/text.h"

namespace tst_textmarkup {

using namespace Cv;

// Feeds markup through a Text and checks the runs, lines and property flags that come out, then
// the markup generated back from them. Most tests go through parse(), which rebuilds the lines, or
// regenerated(), which adds genText() to that. The text keeps markup and lines side by side, each
// with its own outdated flag, and several tests pin down which one is current after a call. The
// escaping, validating and HTML conversions are checked on plain strings.
class TextMarkup : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the Text is built on its score.
        ElementTestBase::SetUp();
        text.reset(new Text(score.get()));
    }

    const QList<TextFragment>& parse(const QString& markup)
    {
        text->setXmlText(markup);
        text->createLayout();
        return text->textBlock(0).fragments();
    }

    // The markup generated from the lines the markup parses into.
    QString regenerated(const QString& markup)
    {
        // The runs are not needed here; the call is made for the lines it builds, from which
        // genText() then writes the markup.
        parse(markup);
        text->genText();
        return text->xmlText();
    }

    std::unique_ptr<Text> text;
};

TEST_F(TextMarkup, parsingTagsAndEntities)
{
    struct Case {
        const char* markup;
        QStringList runs;
    };
    // An unknown tag or entity vanishes and the text around it stays, but an entity or tag that
    // never ends swallows the rest: "one&two" leaves "one". An unknown glyph adds no run, so "x"
    // and "y" join up.
    const Case cases[] = {
        { "a<b>b</b>", { "a", "b" } },
        { "one&foo;two", { "onetwo" } },
        { "one &amp; &lt;two&gt; &quot;", { "one & <two> \"" } },
        { "one&two", { "one" } },
        { "one<b two", { "one" } },
        { "x<sym>noSuchGlyph</sym>y", { "xy" } },
        { "<unknown>x</unknown>", { "x" } },
        { "a\tb", { "a b" } },
    };
    for (const Case& c : cases) {
        QStringList runs;
        for (const TextFragment& f : parse(c.markup)) {
            runs.append(f.text);
        }
        EXPECT_EQ(runs, c.runs) << c.markup;
    }
}

TEST_F(TextMarkup, boldTagMarksTheFontStyleUnstyled)
{
    // The flag has to start as STYLED, or finding it UNSTYLED later would say nothing about the
    // tag.
    ASSERT_EQ(text->propertyFlags(Pid::FONT_STYLE), PropertyFlags::STYLED);
    const QList<TextFragment>& f = parse("a<b>b</b>");
    ASSERT_EQ(f.size(), 2);
    EXPECT_FALSE(f[0].format.bold());
    EXPECT_TRUE(f[1].format.bold());
    EXPECT_EQ(text->propertyFlags(Pid::FONT_STYLE), PropertyFlags::UNSTYLED);
    EXPECT_EQ(text->propertyFlags(Pid::FONT_SIZE), PropertyFlags::STYLED);
}

TEST_F(TextMarkup, symbolIsOneScoreTextCharacterNeverBold)
{
    const QList<TextFragment>& f = parse("<b><i><u><sym>accidentalSharp</sym></u></i></b>");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].columns(), 1);
    EXPECT_EQ(f[0].format.fontFamily(), "ScoreText");
    EXPECT_FALSE(f[0].format.bold());
    EXPECT_FALSE(f[0].format.italic());
    EXPECT_TRUE(f[0].format.underline());
    // Compared as a whole code point, since one above U+FFFF takes two units in a QString.
    EXPECT_EQ(f[0].text.toUcs4().first(), uint(ScoreFont::fallbackFont()->sym(SymId::accidentalSharp).code()));
}

TEST_F(TextMarkup, fontTags)
{
    const QList<TextFragment>& sizes = parse("<font size=\"abc\"/>x");
    ASSERT_EQ(sizes.size(), 1);
    // A size that is no number reads as 0, and the tag still takes the size away from the style.
    EXPECT_DOUBLE_EQ(sizes[0].format.fontSize(), 0.0);
    EXPECT_EQ(text->propertyFlags(Pid::FONT_SIZE), PropertyFlags::UNSTYLED);

    // what the file gives back: an opening and an end tag
    const QList<TextFragment>& faces = parse("<font face=\"a&lt;b\"></font>x");
    ASSERT_EQ(faces.size(), 1);
    EXPECT_EQ(faces[0].format.fontFamily(), "a<b");
    EXPECT_EQ(text->propertyFlags(Pid::FONT_FACE), PropertyFlags::UNSTYLED);
}

TEST_F(TextMarkup, generatingWritesOnlyWhatDiffersFromTheElement)
{
    // Sizes are written only where they differ from this one: 10.5 keeps its tag, 10 loses it.
    text->setSize(10.0);
    struct Case {
        const char* markup;
        const char* generated;
    };
    // The output is made from the runs, not from the input, so tags may come back nested in
    // another way while each run keeps its format.
    const Case cases[] = {
        { "<font size=\"10.5\"/>x", "<font size=\"10.5\"/>x" },
        { "<font size=\"10\"/>x", "x" },
        { "<font face=\"a&lt;b\"></font>x", "<font face=\"a&lt;b\"/>x" },
        { "a<b>b<i>c</i></b>d", "a<b>b<i>c</i></b><i></i>d" },
        { "x<sup>2</sup><sub>3</sub>", "x<sup>2<sub>3</sub></sup>" },
        { "a &lt; &amp;", "a &lt; &amp;" },
        { "ab\n", "ab\n" },
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regenerated(c.markup), c.generated) << c.markup;
    }
}

TEST_F(TextMarkup, boldElementClosesBoldForAPlainRun)
{
    text->setFontStyle(FontStyle::Bold);
    const QString m = regenerated("</b>plain");
    // A plain run in a bold element needs the pair of tags in front, because text without them
    // would start out bold.
    EXPECT_EQ(m, "<b></b>plain");
    const QList<TextFragment>& f = parse(m);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].text, "plain");
    EXPECT_FALSE(f[0].format.bold());
}

TEST_F(TextMarkup, lineFeedsMakeLines)
{
    parse("ab\n");
    ASSERT_EQ(text->rows(), 2);
    EXPECT_TRUE(text->textBlock(0).eol());
    EXPECT_FALSE(text->textBlock(1).eol());
    // A line feed at the end opens a second line with one empty run, whereas empty markup gives
    // one line with no runs.
    ASSERT_EQ(text->textBlock(1).fragments().size(), 1);
    EXPECT_TRUE(text->textBlock(1).fragments().first().text.isEmpty());

    parse("");
    ASSERT_EQ(text->rows(), 1);
    EXPECT_TRUE(text->textBlock(0).fragments().isEmpty());

    parse("a<b>b</b>\nc");
    const QList<TextFragment> list = text->fragmentList();
    ASSERT_EQ(list.size(), 3);
    // The list runs across both lines and marks the line end by a line feed added to the last run
    // before it.
    EXPECT_EQ(list[1].text, "b\n");
    EXPECT_EQ(list[2].text, "c");
}

TEST_F(TextMarkup, plainTextLeavesOutdatedLinesAlone)
{
    text->setXmlText("<b>a</b> &amp;\n<sym>accidentalFlat</sym>");
    const QString plain = text->plainText();
    EXPECT_TRUE(plain.startsWith("a &\n"));
    // Four characters up to the line feed, then one for the symbol.
    EXPECT_EQ(plain.size(), 5);
    // The plain text was made without building lines or touching flags: there are still no rows,
    // and the <b> has not unstyled the font style.
    EXPECT_TRUE(text->blocksOutdated());
    EXPECT_EQ(text->rows(), 0);
    EXPECT_EQ(text->propertyFlags(Pid::FONT_STYLE), PropertyFlags::STYLED);
}

TEST_F(TextMarkup, markupOfChangedLinesIsMadeOnDemand)
{
    parse("ab");
    text->textBlock(0).changeFormat(FormatId::Bold, true, 0, 1);
    text->setMarkupOutdated(true);
    EXPECT_EQ(text->xmlText(), "<b>a</b>b");
    // Reading the markup generates it afresh but does not store it, so the flag stays set.
    EXPECT_TRUE(text->markupOutdated());
    EXPECT_EQ(text->getProperty(Pid::TEXT).toString(), "<b>a</b>b");

    // a property change stores the markup first
    text->setProperty(Pid::FRAME_TYPE, 1);
    // Now the flags have changed places: the markup is current and the lines wait to be rebuilt
    // from it. Without storing first, the bold made in the lines would be lost.
    EXPECT_FALSE(text->markupOutdated());
    EXPECT_TRUE(text->blocksOutdated());
    EXPECT_EQ(text->xmlText(), "<b>a</b>b");
}

TEST_F(TextMarkup, validatingUserMarkup)
{
    struct Case {
        const char* input;
        bool valid;
        const char* result;
    };
    // Stray characters are escaped, and so is the "<" of a tag that is not accepted here, such as
    // <sup>, though its ">" stays. Tags that don't pair up make the check fail and leave the
    // string as it was.
    const Case cases[] = {
        { "a < b & c", true, "a &lt; b &amp; c" },
        { "<b>x</i>", false, "<b>x</i>" },
        { "x<sup>2</sup>", true, "x&lt;sup>2&lt;/sup>" },
        { "<b>a</b> &amp; <sym>flat</sym>", true, "<b>a</b> &amp; <sym>flat</sym>" },
        { "<b>a</b><i>b</u>", false, "<b>a</b><i>b</u>" },
    };
    for (const Case& c : cases) {
        // The check rewrites its argument, so each case needs its own string.
        QString s(c.input);
        EXPECT_EQ(TextBase::validateText(s), c.valid) << c.input;
        EXPECT_EQ(s, c.result) << c.input;
    }
}

TEST_F(TextMarkup, escaping)
{
    EXPECT_EQ(TextBase::escape("<a & \"b\">"), "&lt;a &amp; &quot;b&quot;&gt;");
    // Each entity is decoded once: "&amp;lt;" becomes "&lt;" and must not go on to become "<".
    EXPECT_EQ(TextBase::unEscape("&amp;lt; &lt;"), "&lt; <");
    EXPECT_EQ(TextBase::tagEscape("<b>a&b</b>"), "<b>a&amp;b</b>");
    EXPECT_EQ(TextBase::tagEscape("<font size=\"9\"/>"), "&lt;font size=&quot;9&quot;/&gt;");
}

TEST_F(TextMarkup, oldSymbolCharactersFromHtmlOnlyInOldScores)
{
    const QString html = QString("x") + QChar(0xe10c);
    score->setCvcVersion(114);
    EXPECT_TRUE(text->convertFromHtml(html).endsWith("x<sym>accidentalSharp</sym>"));
    score->setCvcVersion(302);
    EXPECT_TRUE(text->convertFromHtml(html).endsWith(html));
}

TEST_F(TextMarkup, htmlRunsBecomeTags)
{
    const QString m = text->convertFromHtml("<p><b>a</b><i>b</i>&lt;</p><p>c</p>");
    // The end of a paragraph turns into a line feed, and an escaped "<" stays escaped.
    EXPECT_TRUE(m.contains("<b>a</b><i>b</i>&lt;\n")) << qPrintable(m);
    EXPECT_TRUE(m.endsWith("\nc")) << qPrintable(m);
}

// About n characters of markup mixing every tag, entity and kind of
// character, with lines of a few hundred characters; the same every time.
QString mixedMarkup(int n)
{
    // The line feed must stay last, as the loop below knows it by its index. Adding, removing or
    // moving a piece changes the text and with it the stored layout it is compared to.
    static const char* const pieces[] = {
        "word ", "longer words ", "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<sub>", "</sub>", "<sup>",
        "</sup>", "<font size=\"14\"/>", "<font size=\"10\"/>", "<font face=\"Serif\"/>", "&amp;", "&lt;",
        "&gt;", "&quot;", "&bogus;", "\t", "<sym>accidentalFlat</sym>", "<sym>noSuchGlyph</sym>", "\xc3\xa9",
        "\xf0\x9d\x84\x9e", "<unknown>", "\n",
    };
    const int count = int(sizeof(pieces) / sizeof(pieces[0]));
    QString s;
    quint32 r = 12345;
    while (s.size() < n) {
        // Unsigned arithmetic wraps around by definition, so the sequence is the same on every
        // platform. The pick uses the upper bits, as the low bits of such a generator repeat
        // quickly.
        r = r * 1103515245u + 12345u;
        const int k = int((r >> 16) % quint32(count));
        // line feeds are rarer than the rest
        if (k == count - 1 && (r >> 8) % 8 != 0) {
            continue;
        }
        s += QString::fromUtf8(pieces[k]);
    }
    return s;
}

// Every line: its end flag, then per run its format and text.
QString describeLayout(const TextBase* t)
{
    QString d;
    for (int row = 0; row < t->rows(); ++row) {
        const TextBlock& b = t->textBlock(row);
        d += QString("line %1%2\n").arg(row).arg(b.eol() ? " eol" : "");
        for (const TextFragment& f : b.fragments()) {
            const CharFormat& c = f.format;
            // The text is written as hex so that no character in it can break the line-by-line
            // comparison; "ab" becomes 6162.
            d += QString("  %1%2%3 v%4 %5 %6: %7\n")
                 .arg(c.bold() ? "b" : "-", c.italic() ? "i" : "-", c.underline() ? "u" : "-")
                 .arg(int(c.valign())).arg(c.fontSize()).arg(c.fontFamily(), QString(f.text.toUtf8().toHex()));
        }
    }
    return d;
}

// A long text lays out to the lines and runs that it always did.
TEST_F(TextMarkup, longTextLaysOutAsBefore)
{
    parse(mixedMarkup(20000));
    const QStringList lines = describeLayout(text.get()).split('\n');
    QFile f(CANZO_TEST_DATA "/textlayout_medium.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(f.readAll()).split('\n');
    // Guards against a layout that collapsed into a few lines.
    ASSERT_GT(text->rows(), 10);
    // Lines are compared before their number, so a failure shows the first line that differs and
    // not just two counts.
    for (int i = 0; i < std::min(lines.size(), expected.size()); ++i) {
        ASSERT_EQ(lines[i], expected[i]) << "line " << i;
    }
    EXPECT_EQ(lines.size(), expected.size());
}

}  // namespace tst_textmarkup
