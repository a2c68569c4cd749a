// The reading side of the RTF conversion: tokens, groups, tables of the header, paragraphs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "rtf/rtf_reader.h"
#include "rtfhtml.h"

namespace tst_rtfreader {

using namespace Cv::Rtf;
using rtfhtml::cls;
using rtfhtml::convertBody;
using rtfhtml::plainPar;
using rtfhtml::span;

// reads the input through and keeps the reader for a look at its tables
struct Read {
    // The conversion runs in the constructor, so options() shows the formatting as it stands at
    // the end of the input. Tests that look at it leave their groups open, as a closing brace
    // would bring back the earlier formatting.
    explicit Read(const std::string& rtf) : reader(rtf), html(reader.convert()) {}
    // Must stay declared before html: members are initialised in the order of declaration, and
    // html calls convert() on this one.
    rtf_reader reader;
    QString html;
};

// The first conversion of a process numbers its classes from 0; the child process runs it.
TEST(RtfFreshProcess, FirstClassesAreClsZeroAndOne)
{
    if (std::getenv("CV_RTF_FRESH_CHILD")) {
        GTEST_SKIP();
    }
    // Class numbers are given out once per process, and other tests in this program take some of
    // them. Only a new process can show where they start.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CV_RTF_FRESH_CHILD", "1");
    child.setProcessEnvironment(env);
    // Puts standard error into the same text, so a failure message shows all that the child wrote.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=RtfFreshProcess.Child" });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(out);
    // An exit code of 0 is not enough, as a run that skips the test or matches no test also ends
    // with 0.
    EXPECT_TRUE(out.contains("[       OK ] RtfFreshProcess.Child")) << qPrintable(out);
}

TEST(RtfFreshProcess, Child)
{
    // In an ordinary run other tests may already have registered classes, and the fixed numbers
    // below would not hold.
    if (!std::getenv("CV_RTF_FRESH_CHILD")) {
        GTEST_SKIP() << "runs in the child of FirstClassesAreClsZeroAndOne";
    }
    EXPECT_EQ(Cv::rtf2html("{\\rtf1 {\\b Hello} world\\par}"),
              "<html><head><STYLE type=\"text/css\">body {padding-left:90pt;width: 612pt} "
              "p {margin-top:0pt;margin-bottom:0pt}</STYLE><title></title></head>\n"
              "<body><p><span class=\"cls0\">Hello<span class=\"cls1\"> world&nbsp;</span></span></p>\n"
              "</body></html>");
    // A text new to the registry would get a number after those used above, so these lines tie
    // each class to its style.
    EXPECT_EQ(cls("font-weight:bold;"), "cls0");
    EXPECT_EQ(cls("font-weight:normal;"), "cls1");
}

TEST(RtfDocument, Margins)
{
    struct Case {
        std::string rtf;
        std::string margin;
        std::string width;
    };
    // Twips are divided by 20 and cut toward zero: 11906 gives 595, 1010 gives 50 and -30 gives
    // -1, not -2. The first case shows the values used when the document sets none.
    for (const Case& c : { Case{ "a\\par", "padding-left:90pt", "width: 612pt" },
                           Case{ "\\margl1000\\paperw11906 a\\par", "padding-left:50pt", "width: 595pt" },
                           Case{ "\\margl1010 a\\par", "padding-left:50pt", "width: 612pt" },
                           Case{ "\\margl-30 a\\par", "padding-left:-1pt", "width: 612pt" } }) {
        const std::string html = Cv::rtf2html(QString::fromStdString(c.rtf)).toStdString();
        EXPECT_NE(html.find("{" + c.margin + ";" + c.width + "}"), std::string::npos) << c.rtf << "\n" << html;
    }
}

TEST(RtfDocument, Bodies)
{
    struct Case {
        std::string rtf;
        std::string body;
    };
    // Some rows rest on fine points. The hex escape 3f gives no text, while a question mark typed
    // after a Unicode character stays. After bin3 and its space three braces are skipped as data
    // and the fourth ends the picture. Escaped braces do not count toward the depth of a skipped
    // group. The plain word keeps a raised position, so a and b share one span. Declarations
    // appear in a fixed order, whatever the order of the words.
    const std::vector<Case> cases = {
        { "one\\par two", plainPar("one") },
        { "no paragraph mark", "" },
        { "a\\par\r\nb\\sect", plainPar("a") + plainPar("b") },
        { "a<b>&\"c\\par", plainPar("a&lt;b&gt;&\"c") },
        { "\\'93x\\'94\\'3f\\'41\\par", plainPar("&ldquo;x&rdquo;A") },
        { "\\'a7\\'bc\\par", plainPar("&sect;&frac14;") },
        { "\\u8364?\\par", plainPar("&#8364;?") },
        { "\\u-4064 \\par", plainPar("&#-4064;") },
        { "\\\\\\{\\}\\~\\-\\_\\:\\|\\par", plainPar("\\{}&nbsp;") },
        { "a\\line b\\tab c\\emspace\\bullet\\emdash\\endash\\par",
          plainPar("a<br>b&nbsp;&nbsp;c&nbsp;&bull;&mdash;&ndash;") },
        { "\\ldblquote\\rdblquote\\lquote\\rquote\\par", plainPar("&ldquo;&rdquo;&lsquo;&rsquo;") },
        { "{\\foo shown}\\par", plainPar("shown") },
        { "{\\*\\foo hidden}\\par", "<p>&nbsp;</p>\n" },
        { "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt result}}\\par", plainPar("result") },
        { "{\\header h}{\\footer f}{\\stylesheet{s}}{\\pict\\bin3 }}}}x\\par", plainPar("x") },
        { "{\\object {\\{ \\} }}x\\par", plainPar("x") },
        { "{\\b x\\b0 y}\\par", "<p>" + span("font-weight:bold;") + "x" + span("font-weight:normal;") + "y&nbsp;</span></span></p>\n" },
        { "{\\b {\\pict abc} x} y\\par",
          "<p>" + span("font-weight:bold;") + " x" + span("font-weight:normal;") + " y&nbsp;</span></span></p>\n" },
        { "\\fs24x\\par", "<p>" + span("font-size:12pt;") + "x&nbsp;</span></p>\n" },
        { "\\li-720\\qc a\\par", "<p class=\"" + cls("text-align:center;margin-left:-36pt;") + "\">" + span("") + "a&nbsp;</span></p>\n" },
        { "\\ri20\\sb40\\sa60\\qj a\\par",
          "<p class=\"" + cls("text-align:justify;margin-right:1pt;margin-top:2pt;margin-bottom:3pt;") + "\">" + span("")
              + "a&nbsp;</span></p>\n" },
        { "{\\up6 a\\plain b}\\par", "<p>" + span("position:relative;top:-3pt;") + "ab&nbsp;</span></p>\n" },
        { "\\i\\ul\\caps\\sub a\\nosupersub\\super0\\ulnone\\i0\\caps0 b\\par",
          "<p>" + span("text-transform:uppercase;font-style:italic;text-decoration:underline;font-size:8pt;vertical-align:sub;")
              + "a</span>" + span("") + "b&nbsp;</span></p>\n" },
        { "\\highlight3 a\\par", "<p>" + span("background-color:aqua;") + "a&nbsp;</span></p>\n" },
        // the spans of a paragraph are closed at its end and opened anew in the next
        { "\\b a\\par b\\par", "<p>" + span("font-weight:bold;") + "a&nbsp;</span></p>\n<p>" + span("font-weight:bold;") + "b&nbsp;</span></p>\n" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertBody(c.rtf), c.body) << c.rtf;
    }
}

TEST(RtfDocument, TokensAndOptions)
{
    Read fs("\\fs24x\\par");
    // Options keep the size in half-points; it is halved only when the style is written, here to
    // 12.
    EXPECT_EQ(fs.reader.options().font_size, 24);
    Read spaced("\\fs 24\\par");
    // The space ends the word, so it has no parameter, which is stored as -1. The digits are then
    // text, and half of -1 cuts to the 0pt below.
    EXPECT_EQ(spaced.reader.options().font_size, -1);
    EXPECT_EQ(rtfhtml::body(spaced.html), "<p>" + span("font-size:0pt;") + "24&nbsp;</span></p>\n");
    Read li("\\li-720 ");
    // Indents are stored in points already: -720 twips are -36.
    EXPECT_EQ(li.reader.options().left_indent, -36);
    // A minus sign without digits reads as 0. The second sign ends the number of the left indent,
    // leaving "-5" as text; 40 twips give 2 points and "-3" is text again.
    Read minus("\\fs-\\li--5\\ri40-3 ");
    EXPECT_EQ(minus.reader.options().font_size, 0);
    EXPECT_EQ(minus.reader.options().left_indent, 0);
    EXPECT_EQ(minus.reader.options().right_indent, 2);
    Read plain("\\up6\\b\\i\\fs30\\cf1\\highlight2\\plain ");
    const formatting_options& o = plain.reader.options();
    // The plain word resets weight, slant, size and highlight but leaves the shift. Raised text
    // has a negative shift, in half-points.
    EXPECT_EQ(o.shift, -6);
    EXPECT_FALSE(o.bold || o.italic);
    EXPECT_EQ(o.font_size, 0);
    EXPECT_EQ(o.highlight, 0);
    Read dn("\\dn\\b ");
    // Without a parameter the shift is 6 half-points, positive for lowered text.
    EXPECT_EQ(dn.reader.options().shift, 6);
    Read b0("\\b\\b0 ");
    EXPECT_FALSE(b0.reader.options().bold);
}

TEST(RtfDocument, ColourTable)
{
    Read r("{\\colortbl;\\red255\\green0\\blue0;\\blue255;}\\cf1 a\\cf2\\cb1 b\\par");
    ASSERT_EQ(r.reader.colors().size(), 3u);
    // The semicolon right at the start ends an entry in which no component was given, and that is
    // the unset colour.
    EXPECT_EQ(r.reader.colors()[0], (color{ -1, -1, -1 }));
    EXPECT_EQ(r.reader.colors()[1], (color{ 255, 0, 0 }));
    // Components carry over from the entry before: only blue is named here, and red 255 and green
    // 0 remain.
    EXPECT_EQ(r.reader.colors()[2], (color{ 255, 0, 255 }));
    EXPECT_EQ(rtfhtml::body(r.html), "<p>" + span("color:#ff0000;") + "a" + span("color:#ff00ff;background-color:#ff0000;")
                                         + "b&nbsp;</span></span></p>\n");
    // indices the table does not hold give the unset colour
    for (const char* word : { "\\cf5", "\\cf-1", "\\cf", "\\cb3", "\\cb-7" }) {
        // Both colours are set first, so that a reset can be seen and the colour the word does not
        // name can be shown to stay.
        Read out(std::string("{\\colortbl;\\red1;\\red2;}\\cf1\\cb1") + word + " ");
        const formatting_options& o = out.reader.options();
        // The third character tells the words apart: f for the foreground, b for the background.
        const bool fg = word[2] == 'f';
        EXPECT_TRUE(fg ? o.fg.is_unset() : o.bg.is_unset()) << word;
        EXPECT_FALSE(fg ? o.bg.is_unset() : o.fg.is_unset()) << word;
    }
}

TEST(RtfDocument, FontTable)
{
    // The first font stored under a number wins, so Other does not replace Times New Roman. The
    // ignorable group inside the second entry adds nothing to its name.
    Read grouped("{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss{\\*\\panose 0}Arial;}{\\f0 Other;}"
                 // no \f: the last number read, taken already
                 "{\\fmodern Courier;}}\\f1 a\\par");
    ASSERT_EQ(grouped.reader.fonts().size(), 2u);
    EXPECT_EQ(grouped.reader.fonts().at(0), (font{ font::family_type::roman, "Times New Roman" }));
    EXPECT_EQ(grouped.reader.fonts().at(1), (font{ font::family_type::swiss, "Arial" }));
    EXPECT_EQ(rtfhtml::body(grouped.html), "<p>" + span("font-family:'Arial', sans-serif;") + "a&nbsp;</span></p>\n");

    // With no number read yet the font is stored under 0.
    Read first("{\\fonttbl{\\fscript Brush;}}");
    EXPECT_EQ(first.reader.fonts().at(0), (font{ font::family_type::script, "Brush" }));

    // Entries without a group of their own are not kept one by one: what remains is a single
    // default font under the last number, 1. Selecting it therefore gives no family.
    Read bare("{\\fonttbl\\f0\\froman Times;\\f1\\fdecor Deco;}\\f1 ");
    ASSERT_EQ(bare.reader.fonts().size(), 1u);
    EXPECT_EQ(bare.reader.fonts().at(1), font());
    EXPECT_EQ(bare.reader.options().font, font());
}

TEST(RtfDocument, InformationGroupKeepsTheTitle)
{
    const std::string html = Cv::rtf2html("{\\info{\\title My \\'93Song\\'94 <1>}{\\author Someone}}a\\par").toStdString();
    EXPECT_NE(html.find("<title>My &ldquo;Song&rdquo; &lt;1&gt;</title>"), std::string::npos) << html;
    // Only the title is taken from the group; the author appears neither in the head nor in the
    // body.
    EXPECT_EQ(html.find("Someone"), std::string::npos);
    // several title groups are joined; a "%" does not take the body's place
    const std::string two = Cv::rtf2html("{\\info{\\title A %4 }{\\title B}}x%1\\par").toStdString();
    EXPECT_NE(two.find("<title>A %4 B</title>"), std::string::npos) << two;
    EXPECT_NE(two.find(plainPar("x%1")), std::string::npos) << two;
}

TEST(RtfDocument, WindowsCodePage)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    // Escapes follow Windows code page 1252. Codes it leaves undefined, the null code and digits
    // that are not hexadecimal give no text. In 4g only the 4 counts, which makes the control
    // character 4. Letters beyond ASCII that stand in the input directly pass through unchanged.
    for (const Case& c : { Case{ "\\'e9\\'e8", "éè" }, Case{ "\\'80", "€" }, Case{ "\\'9f\\'a0", "Ÿ\u00a0" },
                           Case{ "\\'81\\'8d\\'00\\'zz", "" }, Case{ "\\'4g", "\x04" },
                           Case{ "grüße", "grüße" } }) {
        // The literals are UTF-8, so they are decoded as such before the conversion.
        const QString html = Cv::rtf2html(QString::fromUtf8(c.rtf) + "\\par");
        EXPECT_EQ(QString::fromStdString(rtfhtml::body(html)), QString::fromStdString(plainPar(c.text)))
            << c.rtf;
    }
}

TEST(RtfDocument, EndOfInputAndStrayBraces)
{
    struct Case {
        std::string rtf;
        std::string body;
    };
    // In the rows that begin with a finished paragraph, what follows is cut off in the middle of
    // an escape, a header table or a skipped group, and only the finished part is written. A
    // binary count of 999 stops at the end of the input. In the last rows closing braces with no
    // open group are passed over and do not disturb the formatting.
    const std::vector<Case> cases = {
        { "a\\par b\\", plainPar("a") },
        { "a\\par\\'4", plainPar("a") },
        { "a\\par{\\fonttbl{\\f0 Times", plainPar("a") },
        { "a\\par{\\colortbl;\\red1", plainPar("a") },
        { "a\\par{\\info{\\title T", plainPar("a") },
        { "a\\par{\\pict\\bin999 x\\par", plainPar("a") },
        { "a\\par{\\*\\foo b\\par", plainPar("a") },
        { "}}a}\\par", plainPar("a") },
        { "{\\b a}}}b\\par", "<p>" + span("font-weight:bold;") + "a" + span("font-weight:normal;") + "b&nbsp;</span></span></p>\n" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertBody(c.rtf), c.body) << c.rtf;
    }
}

TEST(RtfTables, RowsCellsAndTheParagraphAfter)
{
    const std::string cell = "<p>" + span("") + "A&nbsp;</span></p>\n";
    // Table widths are twips divided by 15: 1440 gives 96 and 2880 gives 192. The row of height 0
    // fixes the column widths.
    EXPECT_EQ(convertBody("\\trowd\\trleft0\\cellx1440\\cellx2880 \\intbl A\\cell B\\cell\\row\\pard after\\par"),
              "<table border=0 width=192 style=\"margin-left:0;border-collapse: collapse;\">"
              "<tr height=0><td width=96></td><td width=96></td></tr>\n<tr><td valign=top>"
                  + cell + "</td><td valign=top>" + plainPar("B") + "</td></tr></table>" + plainPar("after"));
    // paragraphs inside a cell, and a second row that takes the last offset
    const std::string two = convertBody("\\trowd\\trleft-108\\clbrdrt\\clbrdrl\\brdrnone\\clvertalc\\cellx1440\\intbl "
                                        "x\\par y\\cell\\row\\trowd\\cellx1440\\intbl z\\cell\\row\\pard\\par");
    EXPECT_EQ(two, "<table border=0 width=103 style=\"margin-left:-7;border-collapse: collapse;\">"
                   "<tr height=0><td width=103></td></tr>\n<tr><td style=\"border-top:1px solid black;\">"
                       + plainPar("x") + plainPar("y") + "</td></tr><tr><td valign=top>" + plainPar("z")
                       + "</td></tr></table><p>&nbsp;</p>\n");
}

TEST(RtfTables, VerticalMergeThroughTheReader)
{
    // Continuation cells still need a cell mark of their own, because the number of cells in a row
    // must equal the number of its definitions.
    const std::string rtf = "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                            "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row"
                            "\\trowd\\clvmrg\\cellx1000\\clvmgf\\cellx2000\\intbl\\cell d\\cell\\row\\pard\\par";
    const std::string html = convertBody(rtf);
    EXPECT_NE(html.find("<tr><td rowspan=3 valign=top>"), std::string::npos) << html;
    // The first column of the last row is covered by the cell from above, so d stands alone. Its
    // merge has no row below to go on in and still gets a rowspan, of 1.
    EXPECT_NE(html.find("<tr><td rowspan=1 valign=top>" + plainPar("d") + "</td></tr>"), std::string::npos) << html;
}

TEST(RtfTables, InconsistentTablesGiveNothing)
{
    // One bad table empties the whole result, the good paragraph before it included. The first
    // text has three cells for two definitions.
    for (const char* rtf : {
             "a\\par\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell c\\cell\\row\\pard\\par",
             "a\\par\\trowd\\pard\\par",
             // cells before any table definition, then a row that defines none
             "x\\cell\\trowd\\pard\\par",
         }) {
        EXPECT_EQ(Cv::rtf2html(rtf), QString()) << rtf;
    }
}

TEST(RtfTables, WordsBeforeAnyRowDefinitionAreIgnored)
{
    EXPECT_EQ(convertBody("\\cellx100\\row a\\par"), plainPar("a"));
    // Were the early edge kept, the table would be 333 wide, from 5000 / 15, instead of 96.
    const std::string html = convertBody("\\cellx5000\\trowd\\cellx1440\\intbl x\\cell\\row\\pard\\par");
    EXPECT_NE(html.find("<table border=0 width=96 "), std::string::npos) << html;
    // a table that no paragraph end finishes is not written
    EXPECT_EQ(convertBody("a\\par\\trowd\\cellx1440\\intbl x\\cell\\row"), plainPar("a"));
}

}  // namespace tst_rtfreader
