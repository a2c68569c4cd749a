/*
 * Checks how bar line types map to names and values, how a bar line is written to and read from
 * its file form, and how setting a property affects it. The type lookups are static and need no
 * bar line. The other tests create bar lines on the score of the base fixture and lay none of them
 * out. The round trip writes one element, reads the text into a fresh one and compares both the
 * fields and the text written again.
 */
#include <gtest/gtest.h>

#include "marks/barline.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_barline {

using namespace Cv;

class BarLineTest : public CvTest::ElementTestBase
{
};

TEST_F(BarLineTest, TableRoundTripsByNameAndValue)
{
    // The rows follow the order of the table itself, because the loop fetches item i and compares
    // it with row i.
    const struct { BarLineType type; const char* name; const char* user; } rows[] = {
        { BarLineType::NORMAL, "normal", "Single barline" },
        { BarLineType::DOUBLE, "double", "Double barline" },
        { BarLineType::START_REPEAT, "start-repeat", "Left (start) repeat sign" },
        { BarLineType::END_REPEAT, "end-repeat", "Right (end) repeat sign" },
        { BarLineType::DASHED, "dashed", "Dashed barline" },
        { BarLineType::END, "end", "Final barline" },
        { BarLineType::END_START_REPEAT, "end-start-repeat", "Right and left repeat sign" },
        { BarLineType::DOTTED, "dotted", "Dotted barline" },
        { BarLineType::REVERSE_END, "reverse-end", "Reverse final barline" },
        { BarLineType::HEAVY, "heavy", "Heavy barline" },
        { BarLineType::DOUBLE_HEAVY, "double-heavy", "Heavy double barline" },
    };
    // A different size ends the test here, before the loop pairs rows with items that do not
    // match.
    ASSERT_EQ(BarLine::barLineTableSize(), 11u);
    for (unsigned i = 0; i < 11; ++i) {
        SCOPED_TRACE(rows[i].name);
        const BarLineTableItem* item = BarLine::barLineTableItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type, rows[i].type);
        EXPECT_EQ(BarLine::barLineTypeName(rows[i].type), rows[i].name);
        EXPECT_EQ(BarLine::barLineType(rows[i].name), rows[i].type);
        EXPECT_EQ(BarLine::userTypeName(rows[i].type), rows[i].user);
    }
    // The index one past the last row gives null, so a caller can walk the table until it gets no
    // item.
    EXPECT_EQ(BarLine::barLineTableItem(11), nullptr);
}

TEST_F(BarLineTest, UnknownNamesAndValuesGiveTheFallbacks)
{
    // Names match exactly: a capital letter, a trailing space or a number in text form is enough
    // to miss. Since the fallback is NORMAL, the result alone does not tell a failed lookup from
    // "normal".
    for (const char* name : { "", "Normal", "final", "end-repeat ", "32" }) {
        EXPECT_EQ(BarLine::barLineType(name), BarLineType::NORMAL) << name;
    }
    // 3 is NORMAL (1) and DOUBLE (2) combined, and such a combination has no row of its own.
    for (int v : { 0, 3, 2048, -1 }) {
        EXPECT_EQ(BarLine::barLineTypeName(BarLineType(v)), "??") << v;
        EXPECT_TRUE(BarLine::userTypeName(BarLineType(v)).isEmpty()) << v;
    }
    BarLine b(score.get());
    CvTest::readElement(b, "<BarLine><subtype>no-such-type</subtype></BarLine>");
    EXPECT_EQ(b.barLineType(), BarLineType::NORMAL);
}

TEST_F(BarLineTest, FileFormRoundTrip)
{
    BarLine b(score.get());
    b.setTrack(0);
    b.setBarLineType(BarLineType::END_START_REPEAT);
    b.setSpanStaff(2);
    b.setSpanFrom(-1);
    b.setSpanTo(-7);
    // Visibility is not specific to bar lines; it shows that the common element properties travel
    // with the bar line's own.
    b.setVisible(false);
    const QString xml = CvTest::writeElement(b);
    EXPECT_TRUE(xml.contains("<subtype>end-start-repeat</subtype>")) << qPrintable(xml);

    BarLine r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.barLineType(), BarLineType::END_START_REPEAT);
    EXPECT_EQ(r.spanStaff(), 2);
    EXPECT_EQ(r.spanFrom(), -1);
    EXPECT_EQ(r.spanTo(), -7);
    EXPECT_FALSE(r.visible());
    // Comparing the whole text also covers written properties that have no check of their own
    // above.
    EXPECT_EQ(CvTest::writeElement(r), xml);

    // a plain bar line writes its type only
    BarLine plain(score.get());
    const QString p = CvTest::writeElement(plain);
    EXPECT_TRUE(p.contains("<subtype>normal</subtype>"));
    EXPECT_FALSE(p.contains("span"));
}

TEST_F(BarLineTest, PropertiesClearTheGeneratedFlag)
{
    BarLine b(score.get());
    // The flag has to be set first, otherwise its absence after setProperty would prove nothing.
    b.setGenerated(true);
    EXPECT_TRUE(b.setProperty(Pid::BARLINE_TYPE, int(BarLineType::DOUBLE)));
    EXPECT_FALSE(b.generated());
    EXPECT_EQ(b.getProperty(Pid::BARLINE_TYPE).toInt(), 2);
    // The default stays 1, NORMAL, although the bar line itself is now DOUBLE.
    EXPECT_EQ(b.propertyDefault(Pid::BARLINE_TYPE).toInt(), 1);
    // without a staff the span defaults are 0
    EXPECT_EQ(b.propertyDefault(Pid::SPAN).toInt(), 0);
    EXPECT_EQ(b.propertyDefault(Pid::SPAN_TO_OFFSET).toInt(), 0);

    // The clone belongs to the caller, so the pointer is wrapped at once.
    std::unique_ptr<BarLine> c(b.clone());
    EXPECT_EQ(c->barLineType(), BarLineType::DOUBLE);
}

}  // namespace tst_barline
