/*
 * Checks the tables that tie each text style to the style values its properties read. A text style
 * is a list of pairs of property id and style id; sidFor looks up one pair, and expectedType says
 * which kind of value a property needs, so that whole tables can be walked and compared. Further
 * tests turn names into styles and back and pin the contents and order of the style lists.
 * Warnings about unknown names are caught by a message handler that one test installs and then
 * removes again.
 */
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <algorithm>

#include "style/style.h"
#include "text/textstyle.h"

namespace tst_styletext {

using namespace Cv;

// Global because a Qt message handler is a plain function pointer and cannot capture a list from
// the test. The test that uses it clears it first.
QStringList warnings;

// Other kinds of message are dropped while this handler is installed.
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtWarningMsg)
        warnings << msg;
}

// Returns the first pair that matches, or NOSTYLE when the text style has no value for the
// property. The test of the range style relies on the second case.
Sid sidFor(Tid tid, Pid pid)
{
    for (const StyledProperty& p : *textStyle(tid)) {
        if (p.pid == pid)
            return p.sid;
    }
    return Sid::NOSTYLE;
}

// The kind of style value that each text property reads.
const char* expectedType(Pid pid)
{
    // Enumerations such as the font style and frame type are stored as int, while an alignment has
    // a type of its own. The begin texts of lines share the kinds of the ordinary text properties.
    switch (pid) {
    case Pid::FONT_FACE:
    case Pid::BEGIN_FONT_FACE:
        return "QString";
    case Pid::FONT_SIZE:
    case Pid::BEGIN_FONT_SIZE:
    case Pid::TEXT_LINE_SPACING:
    case Pid::FRAME_PADDING:
    case Pid::FRAME_WIDTH:
        return "double";
    case Pid::SIZE_SPATIUM_DEPENDENT:
        return "bool";
    case Pid::FONT_STYLE:
    case Pid::BEGIN_FONT_STYLE:
    case Pid::FRAME_TYPE:
    case Pid::FRAME_ROUND:
        return "int";
    case Pid::COLOR:
    case Pid::FRAME_FG_COLOR:
    case Pid::FRAME_BG_COLOR:
        return "QColor";
    case Pid::ALIGN:
    case Pid::BEGIN_TEXT_ALIGN:
        return "Cv::Align";
    case Pid::OFFSET:
    case Pid::BEGIN_TEXT_OFFSET:
        return "QPointF";
    default:
        // Matches no type name, so a property added to a text style without a case here makes the
        // comparison fail.
        return "?";
    }
}

TEST(TextStyle, EveryStyleReadsValuesOfTheRightKind)
{
    // TEXT_STYLES counts the usable styles, 0 to 56, and ends the loops in this file. A new style
    // changes these numbers.
    EXPECT_EQ(int(Tid::TEXT_STYLES), 57);
    EXPECT_EQ(int(Tid::IGNORED_STYLES), 58);
    for (int i = 0; i < int(Tid::TEXT_STYLES); ++i) {
        const Tid tid = Tid(i);
        const TextStyle& ts = *textStyle(tid);
        // The multimeasure rest range has no pair for line spacing, hence one entry less.
        EXPECT_EQ(ts.size(), tid == Tid::MMREST_RANGE ? 13u : 14u) << textStyleName(tid);
        for (const StyledProperty& p : ts) {
            // Ends the test before an id without a style value is used to look up a type and a
            // name.
            ASSERT_NE(p.sid, Sid::NOSTYLE);
            EXPECT_STREQ(CvStyle::valueType(p.sid), expectedType(p.pid))
                << textStyleName(tid) << " " << CvStyle::valueName(p.sid);
        }
    }
    EXPECT_EQ(sidFor(Tid::MMREST_RANGE, Pid::TEXT_LINE_SPACING), Sid::NOSTYLE);
}

TEST(TextStyle, PrefixesAndOverriddenIds)
{
    // The style ids cannot be derived from a prefix alone. A volta's begin alignment is voltaAlign
    // but an ottava's is ottavaTextAlign, odd and even lyrics share one position, and an offset is
    // tied to the position above or below depending on the style: dynamics and lyrics take the
    // lower one.
    const struct {
        Tid tid;
        Pid pid;
        Sid sid;
    } cases[] = {
        { Tid::TITLE, Pid::FONT_FACE, Sid::titleFontFace },
        { Tid::TITLE, Pid::ALIGN, Sid::titleAlign },
        { Tid::TITLE, Pid::OFFSET, Sid::titleOffset },
        { Tid::TITLE, Pid::FRAME_BG_COLOR, Sid::titleFrameBgColor },
        { Tid::HAIRPIN, Pid::BEGIN_FONT_FACE, Sid::hairpinFontFace },
        { Tid::HAIRPIN, Pid::BEGIN_TEXT_ALIGN, Sid::hairpinTextAlign },
        { Tid::HAIRPIN, Pid::BEGIN_TEXT_OFFSET, Sid::hairpinPosAbove },
        { Tid::DYNAMICS, Pid::OFFSET, Sid::dynamicsPosBelow },
        { Tid::LYRICS_ODD, Pid::OFFSET, Sid::lyricsPosBelow },
        { Tid::LYRICS_EVEN, Pid::OFFSET, Sid::lyricsPosBelow },
        { Tid::MEASURE_NUMBER, Pid::OFFSET, Sid::measureNumberPosAbove },
        { Tid::MMREST_RANGE, Pid::OFFSET, Sid::mmRestRangePosAbove },
        { Tid::REPEAT_LEFT, Pid::OFFSET, Sid::markerPosAbove },
        { Tid::REPEAT_RIGHT, Pid::OFFSET, Sid::jumpPosAbove },
        { Tid::SYSTEM, Pid::FONT_FACE, Sid::systemTextFontFace },
        { Tid::STAFF, Pid::OFFSET, Sid::staffTextPosAbove },
        { Tid::TEXTLINE, Pid::BEGIN_FONT_SIZE, Sid::textLineFontSize },
        { Tid::TEXTLINE, Pid::ALIGN, Sid::textLineTextAlign },
        { Tid::TEXTLINE, Pid::OFFSET, Sid::textLinePosAbove },
        { Tid::VOLTA, Pid::BEGIN_TEXT_ALIGN, Sid::voltaAlign },
        { Tid::VOLTA, Pid::BEGIN_TEXT_OFFSET, Sid::voltaOffset },
        { Tid::OTTAVA, Pid::BEGIN_TEXT_ALIGN, Sid::ottavaTextAlign },
        { Tid::OTTAVA, Pid::OFFSET, Sid::ottavaPosAbove },
        { Tid::BEND, Pid::FONT_FACE, Sid::bendFontFace },
        { Tid::BEND, Pid::BEGIN_TEXT_ALIGN, Sid::bendAlign },
        { Tid::BEND, Pid::BEGIN_TEXT_OFFSET, Sid::bendOffset },
        { Tid::PALM_MUTE, Pid::BEGIN_TEXT_OFFSET, Sid::palmMutePosAbove },
        { Tid::USER12, Pid::FONT_FACE, Sid::user12FontFace },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sidFor(c.tid, c.pid), c.sid) << textStyleName(c.tid) << " " << CvStyle::valueName(c.sid);
}

TEST(TextStyle, NameLookups)
{
    warnings.clear();
    // The previous handler is kept and put back after the last lookup whose warnings are checked.
    const QtMessageHandler old = qInstallMessageHandler(collect);
    // Lookup goes by the display name, which may differ from the identifier: "Technique" is
    // EXPRESSION and "Lyricist" is POET. "Default" is a known name too, so its result comes
    // without a warning.
    const std::pair<const char*, Tid> cases[] = {
        { "Technique", Tid::EXPRESSION }, { "Lyricist", Tid::POET }, { "User-12", Tid::USER12 },
        { "Default", Tid::DEFAULT }, { "Instrument Name (Part)", Tid::INSTRUMENT_EXCERPT },
        { "Multimeasure Rest Range", Tid::MMREST_RANGE }, { "Palm Mute", Tid::PALM_MUTE },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textStyleFromName(c.first), c.second) << c.first;
    EXPECT_TRUE(warnings.isEmpty());
    // Names are case sensitive: "title" is unknown, falls back to DEFAULT and leaves one warning.
    EXPECT_EQ(textStyleFromName("title"), Tid::DEFAULT);
    qInstallMessageHandler(old);
    EXPECT_EQ(warnings, QStringList { "text style <title> not known" });

    // Compares addresses: both lookups must lead to the same table, and an unknown name to the
    // default one.
    EXPECT_EQ(textStyle("Hairpin"), textStyle(Tid::HAIRPIN));
    EXPECT_EQ(textStyle("hairpin"), textStyle(Tid::DEFAULT));
    EXPECT_STREQ(textStyleName(Tid::HARMONY_B), "Chord Symbol (Alternate)");
    EXPECT_EQ(textStyleUserName(Tid::INSTRUMENT_EXCERPT), "Instrument Name (Part)");
    // The way there and back works for all 57 styles only if no two share a name.
    for (int i = 0; i < int(Tid::TEXT_STYLES); ++i)
        EXPECT_EQ(textStyleFromName(textStyleName(Tid(i))), Tid(i));

    const QMetaEnum me = QMetaEnum::fromType<Tid>();
    // Fixes the numeric values, which a style inserted further up would shift.
    EXPECT_EQ(me.keyToValue("HAIRPIN"), 24);
    EXPECT_STREQ(me.valueToKey(56), "USER12");
}

TEST(TextStyle, Lists)
{
    const std::vector<Tid>& all = allTextStyles();
    // All 57 styles without DEFAULT.
    EXPECT_EQ(all.size(), 56u);
    EXPECT_EQ(all.front(), Tid::TITLE);
    EXPECT_EQ(all.back(), Tid::USER12);
    EXPECT_EQ(std::count(all.begin(), all.end(), Tid::HAIRPIN), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), Tid::DEFAULT), 0);
    // Each call returns the same vector, not a new copy.
    EXPECT_EQ(&allTextStyles(), &all);

    const std::vector<Tid>& primary = primaryTextStyles();
    EXPECT_EQ(primary.size(), 40u);
    for (Tid t : { Tid::FINGERING, Tid::TUPLET, Tid::DEFAULT })
        EXPECT_EQ(std::count(primary.begin(), primary.end(), t), 0) << textStyleName(t);
    // Positions are pinned as well as the count, so reordering the list fails here.
    EXPECT_EQ(primary[11], Tid::MMREST_RANGE);
    EXPECT_EQ(primary[27], Tid::STICKING);
}

}  // namespace tst_styletext
