/*
 * Checks how runs of formatted text become MusicXML text elements, and how such runs are stripped,
 * measured and cut. Small helpers build fragments, run the writer into a memory buffer and join
 * fragment texts into one string, so most expectations are plain string comparisons. The write
 * tests make a new converter for each output they compare, while the plain text, length and split
 * tests call static functions and need none.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "canzotexttomxml.h"
#include "file/xmlwriter.h"

using namespace Cv;

namespace tst_canzotexttomxml {

// The defaults match defaultFormat(), so a fragment made from its text alone differs from the
// converter's default in nothing and gets no font attributes.
TextFragment frag(const QString& text, bool bold = false, double size = 10.0, const QString& family = "Serif")
{
    TextFragment f(text);
    f.format.setBold(bold);
    f.format.setFontSize(size);
    f.format.setFontFamily(family);
    return f;
}

// Size and family must stay equal to the defaults of frag(); if they drift apart, first elements
// gain font attributes that the expected strings lack.
CharFormat defaultFormat()
{
    CharFormat f;
    f.setFontSize(10.0);
    f.setFontFamily("Serif");
    return f;
}

// The writer is flushed before the buffer is read, so that text it still holds is part of the
// result.
QString written(CanzoTextToMXML& conv, const QList<TextFragment>& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(nullptr, &buffer);
    conv.writeTextFragments(list, xml);
    xml.flush();
    return QString::fromUtf8(buffer.data());
}

// The bar makes fragment borders visible: "c|DE" is two fragments, "cDE" would be one. An empty
// list gives an empty string.
QString texts(const QList<TextFragment>& list)
{
    QStringList parts;
    for (const TextFragment& f : list) {
        parts << f.text;
    }
    return parts.join('|');
}

TEST(CanzoTextToMxmlWrite, FormatAttributesOnlyWhereTheFormatChanges)
{
    CanzoTextToMXML conv("words", " enclosure=\"rectangle\"", defaultFormat(), "Musical");
    // The extra enclosure attribute goes on the first element only. After that each element names
    // just what differs from the one before: bold on, bold off as "normal", then the size going
    // from 10 to 10.2.
    const QString out = written(conv, { frag("Allegro "), frag("molto", true), frag(" e <b>&"), frag("x", false, 10.2) });
    EXPECT_EQ(out,
              "<words enclosure=\"rectangle\">Allegro </words>\n"
              "<words font-weight=\"bold\">molto</words>\n"
              "<words font-weight=\"normal\"> e &lt;b&gt;&amp;</words>\n"
              "<words font-size=\"10.2\">x</words>\n");
}

TEST(CanzoTextToMxmlWrite, FirstElementCarriesStylesThatAreOnAndDifferencesFromTheDefault)
{
    CharFormat def = defaultFormat();
    def.setBold(true);  // the default's styles do not count as written
    CanzoTextToMXML conv("credit-words", "", def, "Musical");
    TextFragment f = frag("Title", true, 24.0, "Sans");
    f.format.setItalic(true);
    f.format.setUnderline(true);
    // Bold is written although the default is bold too, whereas family and size appear because
    // they differ from Serif and 10. The size 24.0 is printed without decimals.
    EXPECT_EQ(written(conv, { f }), "<credit-words font-weight=\"bold\" font-style=\"italic\" underline=\"1\" "
                                    "font-family=\"Sans\" font-size=\"24\">Title</credit-words>\n");
}

TEST(CanzoTextToMxmlWrite, ScoreTextFamilyIsWrittenAsTheMusicalTextFont)
{
    CanzoTextToMXML conv("words", "", defaultFormat(), "Orvane Text");
    // The family name ScoreText is replaced by the converter's last argument. The second fragment
    // has the same family as the first, so its element stays bare.
    EXPECT_EQ(written(conv, { frag("a", false, 10.0, "ScoreText"), frag("b", false, 10.0, "ScoreText") }),
              "<words font-family=\"Orvane Text\">a</words>\n<words>b</words>\n");
}

TEST(CanzoTextToMxmlWrite, SmallSizeChangesAreIgnored)
{
    struct Case {
        double size;
        bool written;
    };
    // A difference of 0.05 from the default 10 is dropped and one of 0.2 is written, in both
    // directions. The exact limit between them is not pinned here.
    for (const Case& c : { Case{ 10.05, false }, Case{ 9.95, false }, Case{ 10.2, true }, Case{ 9.8, true } }) {
        CanzoTextToMXML conv("words", "", defaultFormat(), "M");
        EXPECT_EQ(written(conv, { frag("a", false, c.size) }).contains("font-size"), c.written) << c.size;
    }
}

TEST(CanzoTextToMxmlPlainText, TagsAreRemovedWithoutDecodingEntities)
{
    // A lone ">" is ordinary text, but a "<" that is never closed swallows the rest of the string.
    EXPECT_EQ(CanzoTextToMXML::toPlainText("<b><i>word</i></b>"), "word");
    EXPECT_EQ(CanzoTextToMXML::toPlainText("a &amp; b"), "a &amp; b");
    EXPECT_EQ(CanzoTextToMXML::toPlainText("x > y"), "x > y");
    EXPECT_EQ(CanzoTextToMXML::toPlainText("left<no end"), "left");
    EXPECT_EQ(CanzoTextToMXML::toPlainTextPlusSymbols({ frag("a "), frag(QString(QChar(0xECA5)), true) }),
              QString("a ") + QChar(0xECA5));
}

TEST(CanzoTextToMxmlSplit, CutsAtCharacterPositionsKeepingFormats)
{
    const QList<TextFragment> in = { frag("abc"), frag("DEF", true), frag("gh") };
    struct Case {
        int pos, len;
        const char* left;
        const char* mid;
        const char* right;
    };
    // The input has 8 characters. Position 2 with length 3 takes "c" from the first fragment and
    // "DE" from the second, leaving "F" and "gh". Length 0 still cuts at the position, a start at
    // or past the end puts everything on the left, and a length running past the end is clipped.
    const Case cases[] = {
        { 0, 3, "", "abc", "DEF|gh" },
        { 2, 3, "ab", "c|DE", "F|gh" },
        { 3, 3, "abc", "DEF", "gh" },
        { 1, 0, "a", "", "bc|DEF|gh" },
        { 8, 2, "abc|DEF|gh", "", "" },
        { 20, 1, "abc|DEF|gh", "", "" },
        { 4, 20, "abc|D", "EF|gh", "" },
    };
    for (const Case& c : cases) {
        QList<TextFragment> l, m, r;
        ASSERT_TRUE(CanzoTextToMXML::split(in, c.pos, c.len, l, m, r));
        EXPECT_EQ(texts(l), c.left) << c.pos << "," << c.len;
        EXPECT_EQ(texts(m), c.mid) << c.pos << "," << c.len;
        EXPECT_EQ(texts(r), c.right) << c.pos << "," << c.len;
    }
    // The same cut again, now for formats: both halves of the divided bold fragment, "DE" in the
    // middle and "F" on the right, must still be bold.
    QList<TextFragment> l, m, r;
    ASSERT_TRUE(CanzoTextToMXML::split(in, 2, 3, l, m, r));
    EXPECT_FALSE(m.at(0).format.bold());
    EXPECT_TRUE(m.at(1).format.bold());
    EXPECT_TRUE(r.at(0).format.bold());
}

TEST(CanzoTextToMxmlSplit, SurrogatePairsCountAsOneCharacter)
{
    // This character lies outside the 16-bit range and takes two QChars, so the text holds 6 code
    // units but 4 characters. Cutting by code units would tear the first pair apart at position 1.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QList<TextFragment> in = { frag(clef + "x" + clef + "y") };
    EXPECT_EQ(CanzoTextToMXML::totalTextLength(in), 4);
    QList<TextFragment> l, m, r;
    ASSERT_TRUE(CanzoTextToMXML::split(in, 1, 2, l, m, r));
    EXPECT_EQ(texts(l), clef);
    EXPECT_EQ(texts(m), "x" + clef);
    EXPECT_EQ(texts(r), "y");
}

TEST(CanzoTextToMxmlSplit, NegativePositionsLeaveTheOutputsAlone)
{
    const QList<TextFragment> in = { frag("abc") };
    // The left list is filled beforehand to show that a refused split neither clears nor appends
    // to its outputs.
    QList<TextFragment> l = { frag("keep") }, m, r;
    EXPECT_FALSE(CanzoTextToMXML::split(in, -1, 2, l, m, r));
    EXPECT_FALSE(CanzoTextToMXML::split(in, 1, -2, l, m, r));
    EXPECT_EQ(texts(l), "keep");
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(r.isEmpty());
}

}  // namespace tst_canzotexttomxml
