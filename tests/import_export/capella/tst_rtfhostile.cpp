// Hostile RTF texts must end, without reading outside the input, in time linear in their size.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rtfhtml.h"

namespace tst_rtfhostile {

using rtfhtml::convertBody;
using rtfhtml::plainPar;
using rtfhtml::span;

// Feeds the converter input of extreme depth, size, parameter value or randomness. Where the
// result can be predicted, the tests compare the body that convertBody returns; for random input
// only the outer frame is checked, which may be a whole document or nothing at all. No test
// measures time, so work that grows faster than the input shows only as a very long run.
bool isDocumentOrEmpty(const QString& html)
{
    return html.isEmpty() || (html.startsWith("<html><head>") && html.endsWith("</body></html>"));
}

TEST(RtfHostile, DeepNesting)
{
    const std::string braces(1000000, '{');
    EXPECT_EQ(convertBody(braces + "a\\par" + std::string(1000000, '}') + "b\\par"), plainPar("a") + plainPar("b"));
    // as many closing braces with nothing open
    EXPECT_EQ(convertBody(std::string(1000000, '}') + "c\\par"), plainPar("c"));

    // a hundred thousand nested changes, each with text: every one opens a span
    std::string changes;
    for (int i = 1; i <= 100000; ++i) {
        // Odd i gives 2i + 1 and even i gives 2i, so the half-point sizes run 3, 4, 7, 8, 11 and
        // halve to 1, 2, 3, 4, 5 points. No size repeats, so there is never an outer span to
        // return to.
        changes += "{\\fs" + std::to_string(i % 2 ? 2 * i : 2 * i + 1) + " x";
    }
    const std::string body = convertBody(changes + "\\par");
    EXPECT_EQ(body.rfind("<p>" + span("font-size:1pt;") + "x", 0), 0u);
    std::size_t closing = 0;
    for (std::size_t at = body.find("</span>"); at != std::string::npos; at = body.find("</span>", at + 1)) {
        ++closing;
    }
    // The groups stay open to the end of the input, so it is the paragraph end that closes all the
    // spans.
    EXPECT_EQ(closing, 100000u);

    // alternating changes inside groups, closed again: the group stack unwinds
    std::string alternating;
    for (int i = 0; i < 100000; ++i) {
        // The last i is 99999, so the innermost group is bold. Spans are written only when text
        // arrives, hence one for y and one for z.
        alternating += i % 2 ? "{\\b " : "{\\b0 ";
    }
    EXPECT_EQ(convertBody(alternating + "y" + std::string(100000, '}') + "z\\par"),
              "<p>" + span("font-weight:bold;") + "y" + span("font-weight:normal;") + "z&nbsp;</span></span></p>\n");
}

TEST(RtfHostile, HugeParameters)
{
    // Inside a picture the count runs past the end of the input and swallows the closing brace and
    // the paragraph; outside one, as in the next case, the word skips nothing.
    EXPECT_EQ(convertBody("{\\pict\\bin2147483647 abc}a\\par"), "");
    EXPECT_EQ(convertBody("\\bin2147483647 a\\par"), plainPar("a"));
    EXPECT_EQ(convertBody("{\\pict\\bin-2147483649 }a\\par"), plainPar("a"));
    // Numbers beyond the range of an int stop at its limits instead of wrapping round.
    EXPECT_EQ(convertBody("\\u1234567890123456789012345 \\u-1234567890123456789012345 \\par"),
              plainPar("&#2147483647;&#-2147483648;"));
    EXPECT_EQ(convertBody("\\fs1234567890123456789012345 x\\par"),
              "<p>" + span("font-size:1073741823pt;") + "x&nbsp;</span></p>\n");
    // Superscript takes seven tenths of the size, cut to a whole number: 2147483647 gives
    // 1503238552, which halves to 751619276.
    EXPECT_EQ(convertBody("\\super\\fs1234567890123456789012345 x\\par"),
              "<p>" + span("font-size:751619276pt;vertical-align:super;") + "x&nbsp;</span></p>\n");
    // The sign is turned for a raise, and the lowest int has no positive counterpart; the result
    // stops at 2147483647, half of which is 1073741823.
    EXPECT_EQ(convertBody("\\up-1234567890123456789012345 x\\par"),
              "<p>" + span("position:relative;top:1073741823pt;") + "x&nbsp;</span></p>\n");
    // Left and right edges lie at opposite limits, so their difference does not fit an int either.
    for (const char* rtf : { "\\li-1234567890123456789012345\\ri1234567890123456789012345 x\\par",
                             "\\margl-1234567890123456789012345\\paperw1234567890123456789012345 x\\par",
                             "\\trowd\\trleft-1234567890123456789012345\\cellx1234567890123456789012345\\intbl x"
                             "\\cell\\row\\pard\\par",
                             "{\\colortbl;\\red-99999999999999;}\\cf1\\highlight-99999999999 x\\par" }) {
        EXPECT_TRUE(isDocumentOrEmpty(Cv::rtf2html(rtf))) << rtf;
        EXPECT_NE(convertBody(rtf).find("x&nbsp;"), std::string::npos) << rtf;
    }
}

TEST(RtfHostile, RandomBytesAndTokens)
{
    std::mt19937 random(112);
    // Several words come without a delimiter, so a following "-", "9" or "1440" becomes their
    // parameter.
    const char* const tokens[] = { "{", "}", "\\", "\\'", "\\*", "\\par ", "\\cell ", "\\row ", "\\trowd ",
                                   "\\cellx", "\\clvmgf ", "\\clvmrg ", "\\intbl ", "\\pard ", "\\fonttbl",
                                   "\\colortbl", "\\info", "\\title ", "\\pict", "\\bin", "\\f", "\\cf",
                                   "\\super ", "\\sub ", "\\plain ", "\\u", "-", "9", "1440", ";", "x", "\xc3\xa9" };
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        if (round % 2) {
            std::uniform_int_distribution<int> byte(1, 255);
            for (int i = 0; i < 4000; ++i) {
                bytes += char(byte(random));
            }
        } else {
            std::uniform_int_distribution<std::size_t> token(0, sizeof(tokens) / sizeof(tokens[0]) - 1);
            for (int i = 0; i < 2000; ++i) {
                bytes += tokens[token(random)];
            }
        }
        // The explicit length and Latin-1 turn each byte into one character. The fixed seed lets a
        // failing round be repeated with the same standard library.
        EXPECT_TRUE(isDocumentOrEmpty(Cv::rtf2html(QString::fromLatin1(bytes.data(), int(bytes.size())))))
            << "round " << round;
    }
}

TEST(RtfHostile, WideMergedRows)
{
    // every cell of a wide row starts a merge that the row below continues
    const int cells = 20000;
    std::string first = "\\trowd";
    std::string second = "\\trowd";
    std::string texts;
    for (int i = 1; i <= cells; ++i) {
        first += "\\clbrdrl\\clbrdrr\\clvmgf\\cellx" + std::to_string(i * 20);
        second += "\\clbrdrl\\clbrdrr\\clvmrg\\cellx" + std::to_string(i * 20);
        texts += "x\\cell ";
    }
    const std::string body = convertBody(first + "\\intbl " + texts + "\\row" + second + "\\intbl " + texts
                                         + "\\row\\pard\\par");
    std::size_t merged = 0;
    // Both borders survive on each merged cell because its neighbours in both rows have the facing
    // border too.
    const std::string cell = "<td style=\"border-left:1px solid black;border-right:1px solid black;\" rowspan=2 valign=top>";
    for (std::size_t at = body.find(cell); at != std::string::npos; at = body.find(cell, at + 1)) {
        ++merged;
    }
    EXPECT_EQ(merged, std::size_t(cells));
}

TEST(RtfHostile, TenMegabytesOfText)
{
    const std::string text(10 * 1024 * 1024, 'a');
    const std::string body = convertBody(text + "\\par " + text);
    ASSERT_EQ(body.size(), plainPar(text).size());
    // Compared as a bool, since a failing EXPECT_EQ would print both texts of ten megabytes.
    EXPECT_TRUE(body == plainPar(text));
}

}  // namespace tst_rtfhostile
