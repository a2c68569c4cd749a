/*
 * Checks the small writers that turn the look and place of a score element into MusicXML
 * attributes, and the one that writes an accidental element. Elements are built directly on the
 * fixture's score, given their properties and passed to the function under test. The attribute
 * functions return text that begins with a blank, ready to be put behind a tag name, and return an
 * empty string when there is nothing to say. The accidental writer needs an output to write to, so
 * its text is captured through an exporter.
 */
#include "mxmlexportfixture.h"
#include "mxmlwritercapture.h"

#include "notes/accidental.h"
#include "exportsupport.h"
#include "spanners/hairpin.h"
#include "prefs/preferences.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "style/style.h"

using namespace Cv;
using namespace CvTest;

namespace tst_exportsupport {

// Sets a preference for the lifetime of the object.
class TemporaryPreference
{
public:
    // The key is kept because the destructor needs it to take the value back.
    TemporaryPreference(const QString& key, const QVariant& value) : _key(key)
    {
        preferences.setTemporaryPreference(key, value);
    }
    // An invalid QVariant drops the temporary value. Doing this in the destructor covers a test
    // that a failed assertion leaves early, so that later tests do not run with the changed
    // setting.
    ~TemporaryPreference() { preferences.setTemporaryPreference(_key, QVariant()); }

private:
    QString _key;
};

class MxmlExportSupport : public MxmlExportFixture
{
protected:
    // Positions in the score are in absolute units. Multiplying by this lets the tables be written
    // in staff spaces, each of which is ten tenths in MusicXML.
    double sp() const { return score->spatium(); }
};

TEST_F(MxmlExportSupport, ColorAttributeOnlyForColoursOtherThanTheDefault)
{
    // The default colour gives no attribute. Others are written as two upper-case hex digits for
    // each of red, green and blue, as 0xab becomes AB.
    struct Case {
        QColor color;
        const char* expected;
    } const cases[] = {
        { Canzo::defaultColor, "" },
        { QColor(255, 0, 0), " color=\"#FF0000\"" },
        { QColor(0x12, 0xab, 0xcd), " color=\"#12ABCD\"" },
    };
    StaffText text(score.get());
    for (const Case& c : cases) {
        text.setColor(c.color);
        EXPECT_EQ(colorAttribute(&text), QString(c.expected)) << c.color.name().toStdString();
    }
}

TEST_F(MxmlExportSupport, PositionOfAPlainElementIsItsPositionAndOffsetInTenths)
{
    // One staff space is 10 tenths and the vertical axis is turned round, so a y of 3 becomes
    // -30.00 and an offset of -2 becomes 20.00. Each part is left out when it is next to nothing:
    // 0.005 spaces are 0.05 tenths and vanish, 0.011 are 0.11 and stay.
    struct Case {
        QPointF pos;     // spatium
        QPointF offset;  // spatium
        const char* expected;
    } const cases[] = {
        { { 0, 0 }, { 0.005, 0 }, "" },
        { { 0, 0 }, { 0.011, 0 }, " relative-x=\"0.11\"" },
        { { 0, 0 }, { 1, 0 }, " relative-x=\"10.00\"" },
        { { 2, 3 }, { 0, 0.5 }, " default-x=\"20.00\" default-y=\"-30.00\" relative-y=\"-5.00\"" },
        { { -1.5, -0.25 }, { -0.75, -2 },
          " default-x=\"-15.00\" default-y=\"2.50\" relative-x=\"-7.50\" relative-y=\"20.00\"" },
    };
    StaffText text(score.get());
    for (const Case& c : cases) {
        text.setPos(c.pos * sp());
        text.setOffset(c.offset * sp());
        EXPECT_EQ(positioningAttributes(&text), QString(c.expected));
    }
}

TEST_F(MxmlExportSupport, NoPositionWhenLayoutIsNotExported)
{
    StaffText text(score.get());
    text.setPos(QPointF(2, 3) * sp());
    text.setOffset(QPointF(1, 1) * sp());
    // Shows that this text does have a position to write, so the empty result further down comes
    // from the preference.
    ASSERT_FALSE(positioningAttributes(&text).isEmpty());
    TemporaryPreference off("export/musicXML/exportLayout", false);
    EXPECT_EQ(positioningAttributes(&text), QString());
}

TEST_F(MxmlExportSupport, LinePositionComesFromItsFirstOrLastSegment)
{
    Hairpin hp(score.get());
    hp.setPos(QPointF(5, 5) * sp());
    hp.setOffset(QPointF(0, 1) * sp());
    // without segments the line is placed like any element
    EXPECT_EQ(positioningAttributes(&hp, true),
              QString(" default-x=\"50.00\" default-y=\"-50.00\" relative-y=\"-10.00\""));

    // For the start the y values of position and offset are added, (2 + 0.5) * -10 = -25. The x is
    // the offset of 1 alone, giving 10, and the segment's own x of 4 does not appear.
    auto* first = new HairpinSegment(&hp, score.get());
    first->setPos(QPointF(4, 2) * sp());
    first->setOffset(QPointF(1, 0.5) * sp());
    first->setOffset2(QPointF(3, 0) * sp());
    hp.add(first);
    // For the end the x values of both offsets count, (0.5 - 2) * 10 = -15; the y values and the
    // position are not written. The order of the add calls decides which segment is first and
    // which last.
    auto* last = new HairpinSegment(&hp, score.get());
    last->setPos(QPointF(7, 1) * sp());
    last->setOffset(QPointF(0.5, 1) * sp());
    last->setOffset2(QPointF(-2, 4) * sp());
    hp.add(last);

    // start: y of the first segment with its offset, x of its offset only
    EXPECT_EQ(positioningAttributes(&hp, true), QString(" default-y=\"-25.00\" relative-x=\"10.00\""));
    // end: the last segment's horizontal offset and end-point offset
    EXPECT_EQ(positioningAttributes(&hp, false), QString(" relative-x=\"-15.00\""));
}

TEST_F(MxmlExportSupport, LineTypeOfSlurs)
{
    // Types 0 and 3 have no line-type to write and give nothing.
    struct Case {
        int lineType;
        const char* expected;
    } const cases[] = {
        { 0, "" },
        { 1, " line-type=\"dotted\"" },
        { 2, " line-type=\"dashed\"" },
        { 3, "" },
    };
    Slur slur(score.get());
    for (const Case& c : cases) {
        slur.setLineType(c.lineType);
        EXPECT_EQ(lineTypeAttribute(&slur), QString(c.expected)) << c.lineType;
    }
}

TEST_F(MxmlExportSupport, FontStyleAttributesInOrderAndUnderlineOnlyWhenAllowed)
{
    const FontStyle all = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline;
    EXPECT_EQ(fontStyleAttributes(all, true),
              QString(" font-weight=\"bold\" font-style=\"italic\" underline=\"1\""));
    // The underline is set in the style but dropped, because the caller does not allow it.
    EXPECT_EQ(fontStyleAttributes(all, false), QString(" font-weight=\"bold\" font-style=\"italic\""));
    EXPECT_EQ(fontStyleAttributes(FontStyle::Italic, true), QString(" font-style=\"italic\""));
    EXPECT_EQ(fontStyleAttributes(FontStyle::Normal, true), QString());
}

TEST_F(MxmlExportSupport, DefaultCharFormatFollowsTheStaffTextStyle)
{
    // The style is changed before the format is asked for. Face and size have to follow it, while
    // the remaining values are the plain ones expected for unformatted text.
    score->style().set(Sid::staffTextFontFace, QString("FreeSerif"));
    score->style().set(Sid::staffTextFontSize, 11.5);
    const CharFormat fmt = styleCharFormat(score.get());
    EXPECT_EQ(fmt.fontFamily(), QString("FreeSerif"));
    EXPECT_DOUBLE_EQ(fmt.fontSize(), 11.5);
    EXPECT_EQ(fmt.style(), FontStyle::Normal);
    EXPECT_EQ(fmt.valign(), VerticalAlignment::AlignNormal);
    EXPECT_DOUBLE_EQ(fmt.lineSpacing(), 1.0);
}

TEST_F(MxmlExportSupport, AccidentalElementByItsMusicXmlName)
{
    // MusicXML is given just one form of enclosure here: parentheses, brackets and braces all come
    // out as parentheses="yes". A type without a MusicXML name writes no element at all.
    struct Case {
        AccidentalType type;
        AccidentalBracket bracket;
        const char* expected;
    } const cases[] = {
        { AccidentalType::SHARP2, AccidentalBracket::NONE, "<accidental>double-sharp</accidental>\n" },
        { AccidentalType::FLAT, AccidentalBracket::PARENTHESIS,
          "<accidental parentheses=\"yes\">flat</accidental>\n" },
        { AccidentalType::NATURAL, AccidentalBracket::BRACKET,
          "<accidental parentheses=\"yes\">natural</accidental>\n" },
        { AccidentalType::SHARP, AccidentalBracket::BRACE, "<accidental parentheses=\"yes\">sharp</accidental>\n" },
        // no MusicXML name
        { AccidentalType::SHARP_SHARP, AccidentalBracket::NONE, "" },
        { AccidentalType::NONE, AccidentalBracket::NONE, "" },
    };
    // Takes a pointer so that the null case can go through the same path as the others.
    auto written = [&](const Accidental* acc) {
        return mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { writeAccidental(exp.xml(), "accidental", acc); });
    };
    for (const Case& c : cases) {
        Accidental acc(score.get());
        acc.setAccidentalType(c.type);
        acc.setBracket(c.bracket);
        EXPECT_EQ(written(&acc), QString(c.expected)) << int(c.type);
    }
    // A missing accidental is allowed and writes nothing, so a caller need not check first.
    EXPECT_EQ(written(nullptr), QString());
}

}  // namespace tst_exportsupport
