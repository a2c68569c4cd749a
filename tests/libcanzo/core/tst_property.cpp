/*
 * Checks how a property id is found from its XML name and how values travel between QVariant,
 * plain text and XML. The fixture prepares the library once, and the tests then follow values out
 * through propertyToString and XmlWriter and back in through propertyFromString and readProperty.
 * The two directions are not mirror images: several types are written by name but read back as
 * integers or not at all. Text that cannot be read yields an invalid QVariant or a default value,
 * depending on the type, while asking for the text of a type that has none ends the process.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QPointF>
#include <QSizeF>

#include "core/align.h"
#include "marks/barline.h"
#include "marks/bracketitem.h"
#include "core/canzo.h"
#include "maps/changemap.h"
#include "signatures/clef.h"
#include "core/direction.h"
#include "marks/dynamic.h"
#include "core/fraction.h"
#include "spanners/ottava.h"
#include "core/property.h"
#include "core/spatium.h"
#include "symbols/sym.h"
#include "text/textstyle.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "spanners/vibrato.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_property {

using namespace Cv;

class PropertyTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once, before the first test of the suite, so the tests share the state
    // it sets up. The order counts: testMode is already set when init runs.
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
        registerPropertyTypes();
    }
};

// Several table rows share one XML name, so the order of the rows decides which id a name gives.
// Putting a new row with a used name ahead of the present first match would change what that name
// is read as.
TEST_F(PropertyTest, lookupByXmlNameTakesFirstExactMatch)
{
    const struct { const char* name; Pid pid; } cases[] = {
        { "subtype", Pid::SUBTYPE },        // thirteen rows share it
        { "color", Pid::COLOR },            // not the staff's colour (193)
        { "velocity", Pid::VELO_OFFSET },   // 19, not 106
        { "lineWidth", Pid::LINE_WIDTH },   // 127, not 128
        { "offset", Pid::OFFSET },
        { "preferSharpFlat", Pid::PREFER_SHARP_FLAT },
        { "Subtype", Pid::END },            // case matters
        { "subtype ", Pid::END },
        { "++end++", Pid::END },            // the end row is not searched
        { "nonsense", Pid::END },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propertyId(QString(c.name)), c.pid) << c.name;
    }
    // Pins the numbers behind the ids. A failed lookup returns Pid::END, so inserting or removing
    // a row before the end shifts 270 and breaks these lines.
    EXPECT_EQ(int(propertyId(QString("velocity"))), 19);
    EXPECT_EQ(int(propertyId(QString("Subtype"))), 270);
    EXPECT_EQ(int(Pid::END), 270);

    // The reference covers the nine letters of lineWidth inside a longer string, with the closing
    // bracket right behind them. The lookup has to respect the length of the reference, or it
    // would compare against "lineWidth>" and find nothing.
    const QString line("<lineWidth>");
    EXPECT_EQ(propertyId(line.midRef(1, 9)), Pid::LINE_WIDTH);
}

TEST_F(PropertyTest, tableRowsCarryTypeLinkAndNames)
{
    EXPECT_EQ(int(Pid::STAFF_COLOR), 193);
    // Going from id to name and back need not return the same id: this row is named "color", and
    // looking up "color" gives Pid::COLOR.
    EXPECT_STREQ(propertyName(Pid::STAFF_COLOR), "color");
    EXPECT_EQ(propertyType(Pid::OFFSET), PropertyValueType::POINT_SP_MM);
    EXPECT_EQ(propertyType(Pid::TEXT_STYLE), PropertyValueType::TEXT_STYLE);
    EXPECT_EQ(int(Pid::TEXT_STYLE), 206);
    EXPECT_TRUE(propertyLink(Pid::PITCH));
    EXPECT_FALSE(propertyLink(Pid::COLOR));
    EXPECT_TRUE(propertyLink(Pid::TREMOLO_TYPE));
    // A row can have no XML name at all, which gives a null pointer, or an empty one, as in the
    // next check. Callers must test for null before using the result as a string.
    EXPECT_EQ(propertyName(Pid::TIMESIG_NOMINAL), nullptr);
    EXPECT_STREQ(propertyName(Pid::STAFF_SHOW_BARLINES), "");

    EXPECT_EQ(propertyUserName(Pid::STEM_DIRECTION), "stem direction");
    EXPECT_EQ(propertyUserName(Pid::LEADING_SPACE), "leading space");
    EXPECT_EQ(propertyUserName(Pid::TPC1), "tonal pitch class");
    EXPECT_EQ(propertyUserName(Pid::PLAYBACK_VOICE1), "playback voice 1");
    EXPECT_EQ(propertyUserName(Pid::END), "<invalid property>");
    EXPECT_TRUE(propertyUserName(Pid::ACTION).isNull());
    EXPECT_TRUE(propertyUserName(Pid::UNNAMED_66).isEmpty());
}

TEST_F(PropertyTest, textIsParsedByValueType)
{
    // A minus sign in the denominator moves to the numerator, so "3/-4" becomes -3 over 4 and the
    // denominator stays positive.
    const QVariant f = propertyFromString(Pid::SPANNER_TICK, "3/-4");
    ASSERT_TRUE(f.canConvert<Fraction>());
    EXPECT_EQ(f.value<Fraction>().numerator(), -3);
    EXPECT_EQ(f.value<Fraction>().denominator(), 4);
    // A lone number gets the denominator 1. The checks go through toString because Fraction
    // compares by value, so comparing fractions would not show whether 6/8 had been reduced to
    // 3/4.
    EXPECT_EQ(propertyFromString(Pid::SPANNER_TICK, "6").value<Fraction>().toString(), "6/1");
    EXPECT_EQ(propertyFromString(Pid::SPANNER_TICK, "6/8").value<Fraction>().toString(), "6/8");

    EXPECT_EQ(propertyFromString(Pid::P1, "1.5;-2"), QVariant(QPointF(1.5, -2)));
    EXPECT_EQ(propertyFromString(Pid::SIZE, "3x4"), QVariant(QSizeF(3, 4)));
    EXPECT_EQ(propertyFromString(Pid::COLOR, "#ff0000"), QVariant(QColor(Qt::red)));
    // A direction is accepted as a word or as its number, here 1 for UP.
    EXPECT_EQ(propertyFromString(Pid::DIRECTION, "down").value<Direction>(), Direction::DOWN);
    EXPECT_EQ(propertyFromString(Pid::DIRECTION, "1").value<Direction>(), Direction::UP);

    // BOOL takes integers only
    EXPECT_EQ(propertyFromString(Pid::VISIBLE, "true"), QVariant(false));
    // A non-zero integer is normalised to the bool true, so the 2 itself is not kept.
    EXPECT_EQ(propertyFromString(Pid::VISIBLE, "2"), QVariant(true));

    // An alignment needs exactly two words, horizontal first and vertical second. One word, three
    // words or an unknown word such as "middle" makes the whole value invalid; no half of it is
    // kept.
    EXPECT_EQ(propertyFromString(Pid::ALIGN, "center,baseline").value<Align>(), Align::HCENTER | Align::BASELINE);
    EXPECT_FALSE(propertyFromString(Pid::ALIGN, "center").isValid());
    EXPECT_FALSE(propertyFromString(Pid::ALIGN, "left,middle").isValid());
    EXPECT_FALSE(propertyFromString(Pid::ALIGN, "left,top,top").isValid());

    // closed enumerations: an unknown word is invalid
    EXPECT_EQ(propertyFromString(Pid::MIRROR, "left"), QVariant(1));
    // The number is taken as well as the word, so 2 here is the same kind of value as the 1 that
    // "left" gives above.
    EXPECT_EQ(propertyFromString(Pid::MIRROR, "2"), QVariant(2));
    EXPECT_EQ(propertyFromString(Pid::MIRROR, "auto"), QVariant(0));
    EXPECT_FALSE(propertyFromString(Pid::MIRROR, "up").isValid());
    EXPECT_EQ(propertyFromString(Pid::PLACEMENT, "below"), QVariant(1));
    EXPECT_FALSE(propertyFromString(Pid::PLACEMENT, "Below").isValid());
    EXPECT_EQ(propertyFromString(Pid::LAYOUT_BREAK, "nobreak"), QVariant(3));
    EXPECT_EQ(propertyFromString(Pid::BEGIN_TEXT_PLACE, "left"), QVariant(3));
    EXPECT_FALSE(propertyFromString(Pid::ORIENTATION, "diagonal").isValid());
    // ... while these fall back to 0
    EXPECT_EQ(propertyFromString(Pid::ORNAMENT_STYLE, "baroque"), QVariant(1));
    // The fallback 0 is a valid QVariant, so a caller cannot tell a misspelt word from a real 0 by
    // calling isValid.
    EXPECT_EQ(propertyFromString(Pid::ORNAMENT_STYLE, "rococo"), QVariant(0));
    EXPECT_EQ(propertyFromString(Pid::GLISSANDO_STYLE, "portamento"), QVariant(4));
    EXPECT_EQ(propertyFromString(Pid::GLISSANDO_STYLE, "Chromatic"), QVariant(0));
    EXPECT_EQ(propertyFromString(Pid::GLISSANDO_STYLE, "bogus"), QVariant(0));
    EXPECT_EQ(propertyFromString(Pid::BEAM_MODE, "begin"), QVariant(0));
    // Digits after a leading letter are not picked out: "x12" gives 0, not 12.
    EXPECT_EQ(propertyFromString(Pid::VELO_OFFSET, "x12"), QVariant(0));

    // types without a text form
    EXPECT_FALSE(propertyFromString(Pid::LASSO_POSITION, "1;2").isValid());
    EXPECT_FALSE(propertyFromString(Pid::DURATION_TYPE, "quarter").isValid());
    EXPECT_FALSE(propertyFromString(Pid::ENDINGS, "1 2").isValid());
    // Key modes do have names when written, as "locrian" in valuesBecomeText shows, but this
    // function does not parse them back.
    EXPECT_FALSE(propertyFromString(Pid::KEYSIG_MODE, "major").isValid());
}

TEST_F(PropertyTest, valuesBecomeText)
{
    // Reals are written with six significant digits, so 1234567 loses its last digit, and the
    // rounding error in 0.1 + 0.2 disappears from the text. A value read back may therefore differ
    // slightly from the one written.
    EXPECT_EQ(propertyToString(Pid::MAG, 1234567.0, true), "1.23457e+06");
    EXPECT_EQ(propertyToString(Pid::MAG, 0.1 + 0.2, true), "0.3");
    EXPECT_EQ(propertyToString(Pid::LEADING_SPACE, QVariant::fromValue(Spatium(1.5)), true), "1.5");
    EXPECT_EQ(propertyToString(Pid::VISIBLE, true, true), "1");
    EXPECT_EQ(propertyToString(Pid::SPANNER_TICK, QVariant::fromValue(Fraction(2, 4)), true), "2/4");
    EXPECT_EQ(propertyToString(Pid::DIRECTION, QVariant::fromValue(Direction::UP), true), "up");
    EXPECT_EQ(propertyToString(Pid::PLACEMENT, 1, true), "below");
    EXPECT_EQ(propertyToString(Pid::KEYSIG_MODE, 9, true), "locrian");
    EXPECT_EQ(propertyToString(Pid::KEYSIG_MODE, 10, true), "unknown");
    // The text is returned as it stands; escaping the "<" for XML is not done at this level.
    EXPECT_EQ(propertyToString(Pid::TEXT, QString("a<b"), true), "a<b");
    EXPECT_EQ(propertyToString(Pid::COLOR, QVariant(), false), "");

    // Align is a set of bits: 18 is 2 for the horizontal centre plus 16 for the baseline. Left and
    // top have no bit of their own and are what is named when no other bit of their direction is
    // set.
    EXPECT_EQ(propertyToString(Pid::ALIGN, QVariant::fromValue(Align(18)), true), "center,baseline");
    EXPECT_EQ(propertyToString(Pid::ALIGN, QVariant::fromValue(Align::LEFT), true), "left,top");
    EXPECT_EQ(propertyToString(Pid::ALIGN, QVariant::fromValue(Align::RIGHT | Align::BOTTOM), true), "right,bottom");
    // bottom wins over centre, centre over baseline
    EXPECT_EQ(propertyToString(Pid::ALIGN, QVariant::fromValue(Align(12)), true), "left,bottom");
    // 24 is 8 for the vertical centre plus 16 for the baseline, and the centre is tested first.
    EXPECT_EQ(propertyToString(Pid::ALIGN, QVariant::fromValue(Align(24)), true), "left,center");

    // an integer without a name: empty for files (the writer then writes the number), else the number
    EXPECT_EQ(propertyToString(Pid::MIRROR, 3, true), "");
    EXPECT_EQ(propertyToString(Pid::MIRROR, 3, false), "3");

    // generic types: the held type decides
    EXPECT_EQ(propertyToString(Pid::USER_LEN, 2.5, true), "2.5");
    EXPECT_EQ(propertyToString(Pid::COLOR, QColor(Qt::red), false), "#ff0000");
    // With the last argument true, colours, points, sizes and generic strings give empty text,
    // while the same values give readable text with false. An empty result therefore does not mean
    // that the property has no value.
    EXPECT_EQ(propertyToString(Pid::COLOR, QColor(Qt::red), true), "");
    EXPECT_EQ(propertyToString(Pid::P1, QPointF(1.5, -2), false), "1.5;-2");
    EXPECT_EQ(propertyToString(Pid::P1, QPointF(1.5, -2), true), "");
    EXPECT_EQ(propertyToString(Pid::SIZE, QSizeF(3, 4), false), "3x4");
    EXPECT_EQ(propertyToString(Pid::FONT_FACE, QString("FreeSerif"), false), "FreeSerif");
    EXPECT_EQ(propertyToString(Pid::FONT_FACE, QString("FreeSerif"), true), "");
}

TEST_F(PropertyTest, namedValuesOfOtherTables)
{
    EXPECT_EQ(propertyToString(Pid::TEXT_STYLE, QVariant::fromValue(Tid::STAFF), true), "Staff");
    EXPECT_EQ(propertyFromString(Pid::TEXT_STYLE, "Staff").value<Tid>(), Tid::STAFF);
    // An alternative name is accepted on reading and mapped to another style, so a style name read
    // from a file need not be the one written back.
    EXPECT_EQ(propertyFromString(Pid::TEXT_STYLE, "Technique").value<Tid>(), Tid::EXPRESSION);
    EXPECT_EQ(propertyFromString(Pid::TEXT_STYLE, "No such style").value<Tid>(), Tid::DEFAULT);

    EXPECT_EQ(propertyToString(Pid::SYMBOL, int(SymId::noteheadBlack), true), "noteheadBlack");
    EXPECT_EQ(propertyFromString(Pid::SYMBOL, "noteheadBlack").toInt(), int(SymId::noteheadBlack));
    // An unknown glyph name gives symbol number 0, still a valid QVariant, where an unknown style
    // name gives Tid::DEFAULT.
    EXPECT_EQ(propertyFromString(Pid::SYMBOL, "noSuchGlyph").toInt(), 0);

    EXPECT_EQ(propertyToString(Pid::CONCERT_CLEF_TYPE, int(ClefType::F), true), "F");
    EXPECT_FALSE(propertyFromString(Pid::CONCERT_CLEF_TYPE, "F").isValid());
}

TEST_F(PropertyTest, elementClassNamesOfBarLinesBracketsAndTremolos)
{
    EXPECT_EQ(propertyToString(Pid::BARLINE_TYPE, int(BarLineType::END_REPEAT), true), "end-repeat");
    EXPECT_EQ(propertyToString(Pid::BARLINE_TYPE, int(BarLineType::NORMAL), false), "normal");
    EXPECT_EQ(propertyFromString(Pid::BARLINE_TYPE, "double"), QVariant(int(BarLineType::DOUBLE)));
    EXPECT_EQ(propertyFromString(Pid::BARLINE_TYPE, "32"), QVariant(32));   // a number as such
    // The same names must also work when the text comes from an element. The reader has to be
    // moved onto the start tag before readProperty is called.
    XmlReader e(QByteArray("<subtype>end-start-repeat</subtype>"));
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(readProperty(Pid::BARLINE_TYPE, e), QVariant(int(BarLineType::END_START_REPEAT)));

    // named by their element class whatever the table type; read back as integers
    EXPECT_EQ(propertyToString(Pid::SYSTEM_BRACKET, int(BracketType::BRACE), true), "Brace");
    EXPECT_EQ(propertyToString(Pid::TREMOLO_TYPE, int(TremoloType::R16), true), "r16");
    EXPECT_EQ(propertyFromString(Pid::TREMOLO_TYPE, "2"), QVariant(2));
}

// Change methods, change speeds and dynamic types are written by name; only
// a change method is parsed back here, the others by their elements.
TEST_F(PropertyTest, namesOfPlaybackChanges)
{
    const std::pair<ChangeMethod, const char*> methods[] = {
        { ChangeMethod::NORMAL, "normal" }, { ChangeMethod::EXPONENTIAL, "exponential" },
        { ChangeMethod::EASE_IN, "ease-in" }, { ChangeMethod::EASE_OUT, "ease-out" },
        { ChangeMethod::EASE_IN_OUT, "ease-in-out" },
    };
    for (const auto& m : methods) {
        // Both ids must use the same names in both directions, so each method makes the round trip
        // twice.
        for (Pid pid : { Pid::VELO_CHANGE_METHOD, Pid::CHANGE_METHOD }) {
            const QString text = propertyToString(pid, int(m.first), true);
            EXPECT_EQ(text, m.second);
            EXPECT_EQ(propertyFromString(pid, text), QVariant(int(m.first))) << m.second;
        }
    }
    // names are compared exactly; an unknown one is the normal curve
    EXPECT_EQ(propertyFromString(Pid::VELO_CHANGE_METHOD, "Ease-in"), QVariant(0));
    EXPECT_EQ(propertyFromString(Pid::VELO_CHANGE_METHOD, "linear"), QVariant(0));

    const std::pair<Dynamic::Speed, const char*> speeds[] = {
        { Dynamic::Speed::SLOW, "slow" }, { Dynamic::Speed::NORMAL, "normal" }, { Dynamic::Speed::FAST, "fast" },
    };
    for (const auto& sp : speeds) {
        const QString text = propertyToString(Pid::VELO_CHANGE_SPEED, int(sp.first), true);
        EXPECT_EQ(text, sp.second);
        EXPECT_EQ(Dynamic::nameToSpeed(text), sp.first);
        // Speeds are written by name, but the way back is Dynamic::nameToSpeed; propertyFromString
        // returns an invalid value even for a correct name.
        EXPECT_FALSE(propertyFromString(Pid::VELO_CHANGE_SPEED, text).isValid());
    }
    EXPECT_EQ(Dynamic::nameToSpeed("quick"), Dynamic::Speed::NORMAL);

    const std::pair<Dynamic::Type, const char*> dynamics[] = {
        { Dynamic::Type::OTHER, "other-dynamics" }, { Dynamic::Type::PPPPPP, "pppppp" },
        { Dynamic::Type::MF, "mf" }, { Dynamic::Type::SFZ, "sfz" }, { Dynamic::Type::N, "n" },
    };
    for (const auto& d : dynamics) {
        // held as the enumeration or as its number
        EXPECT_EQ(propertyToString(Pid::DYNAMIC_TYPE, QVariant::fromValue(d.first), true), d.second);
        const QString text = propertyToString(Pid::DYNAMIC_TYPE, int(d.first), true);
        EXPECT_EQ(text, d.second);
        EXPECT_FALSE(propertyFromString(Pid::DYNAMIC_TYPE, text).isValid());
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is compared.
        XmlWriter xml(nullptr, &buffer);
        xml.tag(Pid::VELO_CHANGE_METHOD, int(ChangeMethod::EASE_OUT), int(ChangeMethod::NORMAL));
        // The third argument is the default value. A value equal to it writes no element, which is
        // why the expected text has a single veloChangeMethod line.
        xml.tag(Pid::VELO_CHANGE_METHOD, int(ChangeMethod::NORMAL), int(ChangeMethod::NORMAL));
        xml.tag(Pid::VELO_CHANGE_SPEED, int(Dynamic::Speed::FAST), int(Dynamic::Speed::NORMAL));
        xml.tag(Pid::DYNAMIC_TYPE, QVariant::fromValue(Dynamic::Type::PP));
    }
    EXPECT_EQ(buffer.data().toStdString(),
              "<veloChangeMethod>ease-out</veloChangeMethod>\n"
              "<veloChangeSpeed>fast</veloChangeSpeed>\n"
              "<subtype>pp</subtype>\n");
}

// Ottava, trill and vibrato types are named by their classes and read back
// as integers.
TEST_F(PropertyTest, lineTypesNamedByTheirClasses)
{
    // Numbers outside the known types, such as trill 4 and vibrato -1, give "?" instead of an
    // empty string or an abort.
    const struct {
        Pid pid;
        int value;
        const char* text;
    } cases[] = {
        { Pid::OTTAVA_TYPE, 0, "8va" },           { Pid::OTTAVA_TYPE, 3, "15mb" },
        { Pid::OTTAVA_TYPE, 5, "22mb" },          { Pid::TRILL_TYPE, 0, "trill" },
        { Pid::TRILL_TYPE, 2, "downprall" },      { Pid::TRILL_TYPE, 3, "prallprall" },
        { Pid::TRILL_TYPE, 4, "?" },              { Pid::VIBRATO_TYPE, 1, "guitarVibratoWide" },
        { Pid::VIBRATO_TYPE, 3, "vibratoSawtoothWide" }, { Pid::VIBRATO_TYPE, -1, "?" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(propertyToString(c.pid, c.value, true), c.text) << c.text;
    }
    EXPECT_EQ(propertyFromString(Pid::OTTAVA_TYPE, "2"), QVariant(2));
    // The word is not looked up: text that is no integer gives 0, which is also the number of the
    // trill type.
    EXPECT_EQ(propertyFromString(Pid::TRILL_TYPE, "trill"), QVariant(0));
    EXPECT_EQ(Ottava::ottavaTypeName(OttavaType::OTTAVA_15MA), std::string("15ma"));
}

TEST_F(PropertyTest, noTextFormIsAProgrammingError)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // EXPECT_DEATH runs the call in a child process and matches its error output against the
    // pattern. The message names the value type, not the property: LASSO_SIZE below is reported as
    // SIZE_MM.
    EXPECT_DEATH(propertyToString(Pid::TEMPO, 2.0, true), "unknown: TEMPO");
    EXPECT_DEATH(propertyToString(Pid::LASSO_SIZE, QSizeF(1, 1), false), "unknown: SIZE_MM");
    // A change method out of range aborts, unlike MIRROR, where an unnamed number gives empty text
    // or the number.
    EXPECT_DEATH(propertyToString(Pid::VELO_CHANGE_METHOD, 9, true), "Unrecognised change method!");
}

TEST_F(PropertyTest, readingFromXml)
{
    struct Case {
        Pid pid;
        const char* xml;
        QVariant expected;
    };
    // Points, sizes and colours come from attributes, the other types from the element's text.
    // Beam modes are not parsed by name here, so "mid" gives 0.
    const Case cases[] = {
        { Pid::VISIBLE, "<visible/>", QVariant(false) },   // unlike XmlReader::readBool
        { Pid::VISIBLE, "<visible>1</visible>", QVariant(true) },
        { Pid::VELO_OFFSET, "<velocity>abc</velocity>", QVariant(0) },
        { Pid::MAG, "<mag>0.75</mag>", QVariant(0.75) },
        { Pid::OFFSET, "<offset x=\"1\" y=\"-2.5\"/>", QVariant(QPointF(1, -2.5)) },
        { Pid::SIZE, "<size w=\"3\" h=\"4\"/>", QVariant(QSizeF(3, 4)) },
        { Pid::COLOR, "<color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/>", QVariant(QColor(Qt::red)) },
        { Pid::TEXT, "<text>x &amp; y</text>", QVariant(QString("x & y")) },
        { Pid::PLACEMENT, "<placement>above</placement>", QVariant(0) },
        { Pid::ALIGN, "<align>right,center</align>", QVariant::fromValue(Align::RIGHT | Align::VCENTER) },
        { Pid::BEAM_MODE, "<BeamMode>mid</BeamMode>", QVariant(0) },
    };
    for (const Case& c : cases) {
        XmlReader e(QByteArray(c.xml));
        ASSERT_TRUE(e.readNextStartElement()) << c.xml;
        EXPECT_EQ(readProperty(c.pid, e), c.expected) << c.xml;
    }

    XmlReader f(QByteArray("<tick>3/8</tick>"));
    ASSERT_TRUE(f.readNextStartElement());
    EXPECT_EQ(readProperty(Pid::SPANNER_TICK, f).value<Fraction>().toString(), "3/8");
    // Reading a value consumes the element up to its end tag, so the caller can go straight on to
    // the next element.
    EXPECT_TRUE(f.isEndElement());

    // types that are not read leave the reader on the start tag
    XmlReader g(QByteArray("<lasso x=\"1\" y=\"2\"/>"));
    ASSERT_TRUE(g.readNextStartElement());
    EXPECT_FALSE(readProperty(Pid::LASSO_POSITION, g).isValid());
    // The caller still has to read or skip this element itself. Treating the invalid result as
    // already consumed would leave the reader one element behind.
    EXPECT_TRUE(g.isStartElement());
}

TEST_F(PropertyTest, equalValuesCompareEqualAsVariants)
{
    // QVariant compares custom types by value only if a comparison is known for them; the
    // alignment row in readingFromXml relies on this too. Fractions are equal by value, so 2/4
    // matches 1/2 although their texts differ.
    EXPECT_EQ(QVariant::fromValue(Fraction(2, 4)), QVariant::fromValue(Fraction(1, 2)));
    EXPECT_NE(QVariant::fromValue(Fraction(3, 4)), QVariant::fromValue(Fraction(1, 2)));
    EXPECT_EQ(QVariant::fromValue(Spatium(1.5)), QVariant::fromValue(Spatium(1.5)));
    EXPECT_NE(QVariant::fromValue(Spatium(1.5)), QVariant::fromValue(Spatium(2.0)));
    EXPECT_EQ(QVariant::fromValue(Align::HCENTER), QVariant::fromValue(Align::HCENTER));
    EXPECT_NE(QVariant::fromValue(Direction::UP), QVariant::fromValue(Direction::DOWN));
}

}  // namespace tst_property
