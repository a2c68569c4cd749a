/*
 * Checks the lookups and number helpers shared by MusicXML import and export. Accidentals are
 * translated between type, symbol and MusicXML name from one table, which the tests walk in both
 * directions and then probe for values outside it. The number tests cover durations from text to
 * fraction, with the result for bad input spelled out in each case. The rest covers placement
 * flags, laissez vibrer marks and the messages about unexpected XML elements.
 */
#include <cmath>
#include <iterator>

#include <gtest/gtest.h>

#include <QDomDocument>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "musicxmlsupport.h"
#include "mxmlexportfixture.h"
#include "text/stafftext.h"
#include "core/canzo.h"

namespace tst_musicxmlsupport {

using namespace Cv;

// One accidental in its three forms: the type used in the score, the symbol that draws it and the
// name in MusicXML.
struct AccidentalRow {
    AccidentalType type;
    SymId sym;
    const char* text;
};

// Every accidental MusicXML names, both ways.
const AccidentalRow accidentalRows[] = {
    { AccidentalType::FLAT, SymId::accidentalFlat, "flat" },
    { AccidentalType::NATURAL, SymId::accidentalNatural, "natural" },
    { AccidentalType::SHARP, SymId::accidentalSharp, "sharp" },
    { AccidentalType::SHARP2, SymId::accidentalDoubleSharp, "double-sharp" },
    { AccidentalType::FLAT2, SymId::accidentalDoubleFlat, "flat-flat" },
    { AccidentalType::SHARP3, SymId::accidentalTripleSharp, "triple-sharp" },
    { AccidentalType::FLAT3, SymId::accidentalTripleFlat, "triple-flat" },
    { AccidentalType::NATURAL_FLAT, SymId::accidentalNaturalFlat, "natural-flat" },
    { AccidentalType::NATURAL_SHARP, SymId::accidentalNaturalSharp, "natural-sharp" },
    { AccidentalType::FLAT_ARROW_UP, SymId::accidentalQuarterToneFlatArrowUp, "flat-up" },
    { AccidentalType::FLAT_ARROW_DOWN, SymId::accidentalThreeQuarterTonesFlatArrowDown, "flat-down" },
    { AccidentalType::NATURAL_ARROW_UP, SymId::accidentalQuarterToneSharpNaturalArrowUp, "natural-up" },
    { AccidentalType::NATURAL_ARROW_DOWN, SymId::accidentalQuarterToneFlatNaturalArrowDown, "natural-down" },
    { AccidentalType::SHARP_ARROW_UP, SymId::accidentalThreeQuarterTonesSharpArrowUp, "sharp-up" },
    { AccidentalType::SHARP_ARROW_DOWN, SymId::accidentalQuarterToneSharpArrowDown, "sharp-down" },
    { AccidentalType::SHARP2_ARROW_UP, SymId::accidentalFiveQuarterTonesSharpArrowUp, "double-sharp-up" },
    { AccidentalType::SHARP2_ARROW_DOWN, SymId::accidentalThreeQuarterTonesSharpArrowDown, "double-sharp-down" },
    { AccidentalType::FLAT2_ARROW_UP, SymId::accidentalThreeQuarterTonesFlatArrowUp, "flat-flat-up" },
    { AccidentalType::FLAT2_ARROW_DOWN, SymId::accidentalFiveQuarterTonesFlatArrowDown, "flat-flat-down" },
    { AccidentalType::ARROW_DOWN, SymId::accidentalArrowDown, "arrow-down" },
    { AccidentalType::ARROW_UP, SymId::accidentalArrowUp, "arrow-up" },
    { AccidentalType::MIRRORED_FLAT, SymId::accidentalQuarterToneFlatStein, "quarter-flat" },
    { AccidentalType::MIRRORED_FLAT2, SymId::accidentalThreeQuarterTonesFlatZimmermann, "three-quarters-flat" },
    { AccidentalType::SHARP_SLASH, SymId::accidentalQuarterToneSharpStein, "quarter-sharp" },
    { AccidentalType::SHARP_SLASH4, SymId::accidentalThreeQuarterTonesSharpStein, "three-quarters-sharp" },
    { AccidentalType::FLAT_SLASH2, SymId::accidentalBuyukMucennebFlat, "double-slash-flat" },
    { AccidentalType::FLAT_SLASH, SymId::accidentalBakiyeFlat, "slash-flat" },
    { AccidentalType::SHARP_SLASH3, SymId::accidentalKucukMucennebSharp, "slash-quarter-sharp" },
    { AccidentalType::SHARP_SLASH2, SymId::accidentalBuyukMucennebSharp, "slash-sharp" },
    { AccidentalType::SORI, SymId::accidentalSori, "sori" },
    { AccidentalType::KORON, SymId::accidentalKoron, "koron" },
};

TEST(MxmlAccidentalNames, TableBothWays)
{
    for (const AccidentalRow& row : accidentalRows) {
        // Names the row in a failure message, since each row goes through the same four checks.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(accidentalType2MxmlString(row.type), row.text);
        EXPECT_EQ(accSymId2MxmlString(row.sym), row.text);
        EXPECT_EQ(mxmlString2accSymId(row.text), row.sym);
        // The way back is not one to one for types. A natural-sharp is read as a plain sharp and a
        // natural-flat as a plain flat, while their symbols survive both ways.
        if (row.type == AccidentalType::NATURAL_SHARP) {
            EXPECT_EQ(mxmlString2accidentalType(row.text), AccidentalType::SHARP);
        } else if (row.type == AccidentalType::NATURAL_FLAT) {
            EXPECT_EQ(mxmlString2accidentalType(row.text), AccidentalType::FLAT);
        } else {
            EXPECT_EQ(mxmlString2accidentalType(row.text), row.type);
        }
    }
}

TEST(MxmlAccidentalNames, OutsideTheTable)
{
    // Every type the table does not name writes nothing.
    int named = 0;
    // Goes through the whole enum and counts the types that have a name. If the count equals the
    // number of rows, and the rows themselves pass above, no type outside the table has one. A new
    // accidental with a MusicXML name therefore needs a row in the table as well.
    for (size_t i = 0; i < size_t(AccidentalType::END); ++i) {
        if (!accidentalType2MxmlString(AccidentalType(i)).isEmpty()) {
            ++named;
        }
    }
    EXPECT_EQ(named, int(std::size(accidentalRows)));
    EXPECT_TRUE(accidentalType2MxmlString(AccidentalType::NONE).isEmpty());
    EXPECT_TRUE(accidentalType2MxmlString(AccidentalType::SHARP_SHARP).isEmpty());
    EXPECT_TRUE(accSymId2MxmlString(SymId::noSym).isEmpty());
    EXPECT_TRUE(accSymId2MxmlString(SymId::accidentalSharpSharp).isEmpty());

    // "sharp-sharp" is read as the double sharp; lookups are exact.
    EXPECT_EQ(mxmlString2accidentalType("sharp-sharp"), AccidentalType::SHARP2);
    // A second spelling for reading alone: the double sharp is written as "double-sharp".
    EXPECT_EQ(mxmlString2accSymId("sharp-sharp"), SymId::accidentalDoubleSharp);
    // An upper-case letter or a trailing blank is enough to miss. Unknown names give the empty
    // values NONE and noSym, not an error.
    for (const char* text : { "", "Sharp", "sharp ", "double-flat", "slash-quarter-flat" }) {
        EXPECT_EQ(mxmlString2accidentalType(text), AccidentalType::NONE) << text;
        EXPECT_EQ(mxmlString2accSymId(text), SymId::noSym) << text;
    }
}

TEST(MxmlAccidentalNames, MicrotonalGuess)
{
    // A value matches when it lies less than 0.001 from a multiple of 0.5 between -2 and 2. So
    // 1.0005 and 0.9995 are still a sharp, while 1.001 lies on the edge and is not. A value in
    // between such as 0.3, or beyond the ends such as 3.0, gives NONE. So does NaN, because every
    // comparison with it is false.
    const struct {
        double value;
        AccidentalType type;
    } cases[] = {
        { -2.0, AccidentalType::FLAT2 },
        { -1.5, AccidentalType::MIRRORED_FLAT2 },
        { -1.0, AccidentalType::FLAT },
        { -0.5, AccidentalType::MIRRORED_FLAT },
        { 0.0, AccidentalType::NATURAL },
        { 0.0005, AccidentalType::NATURAL },
        { 0.5, AccidentalType::SHARP_SLASH },
        { 1.0005, AccidentalType::SHARP },
        { 0.9995, AccidentalType::SHARP },
        { 1.5, AccidentalType::SHARP_SLASH4 },
        { 2.0, AccidentalType::SHARP2 },
        { 0.3, AccidentalType::NONE },
        { 1.001, AccidentalType::NONE },  // the intervals are open
        { 3.0, AccidentalType::NONE },
        { -2.5, AccidentalType::NONE },
        { std::nan(""), AccidentalType::NONE },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(microtonalGuess(c.value), c.type) << c.value;
    }
}

struct MxmlLaissezVibrer : CvTest::MxmlExportFixture {
};

TEST_F(MxmlLaissezVibrer, FoundAmongTheArticulations)
{
    // Both the form above and the form below the note count.
    EXPECT_TRUE(isLaissezVibrer(SymId::articLaissezVibrerAbove));
    EXPECT_TRUE(isLaissezVibrer(SymId::articLaissezVibrerBelow));
    EXPECT_FALSE(isLaissezVibrer(SymId::articStaccatoAbove));
    EXPECT_FALSE(isLaissezVibrer(SymId::noSym));

    // A chord with no articulations is a valid input and gives false.
    Chord chord(score.get());
    EXPECT_FALSE(hasLaissezVibrer(&chord));
    // An accent goes in first, so the search has to tell articulations apart and must go on past
    // the first one.
    chord.articulations().push_back(new Articulation(SymId::articAccentAbove, score.get()));
    EXPECT_FALSE(hasLaissezVibrer(&chord));
    chord.articulations().push_back(new Articulation(SymId::articLaissezVibrerBelow, score.get()));
    EXPECT_TRUE(hasLaissezVibrer(&chord));
}

struct MxmlPlacement : CvTest::MxmlExportFixture {
};

// A placement from the file holds its own value; none follows the style.
TEST_F(MxmlPlacement, StyleFlagFollowsTheAttribute)
{
    StaffText text(score.get());
    // The text has to start out styled, or the change to unstyled below would prove nothing.
    ASSERT_EQ(text.propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);
    setPlacementStyleFlag(&text, Pid::PLACEMENT, "above");
    EXPECT_EQ(text.propertyFlags(Pid::PLACEMENT), PropertyFlags::UNSTYLED);
    // An empty attribute also undoes an earlier value: the flag goes back to styled.
    setPlacementStyleFlag(&text, Pid::PLACEMENT, "");
    EXPECT_EQ(text.propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);
}

TEST(MxmlSupportNumbers, StringToInt)
{
    // A single ".0" after the digits is accepted and dropped, so "3.0" is 3. Anything else behind
    // the point fails, even "3.00", and ".0" has no digits in front. A failure gives the value 0,
    // so a caller that needs to tell it from a real 0 must look at ok.
    const struct {
        const char* text;
        int value;
        bool ok;
    } cases[] = {
        { "3", 3, true }, { "3.0", 3, true }, { "-12.0", -12, true }, { "3.5", 0, false },
        { "3.00", 0, false }, { ".0", 0, false }, { "abc", 0, false }, { "", 0, false },
    };
    for (const auto& c : cases) {
        // Starts out as the opposite of what is expected, so the check also fails when the
        // function leaves the flag untouched.
        bool ok = !c.ok;
        EXPECT_EQ(MxmlSupport::stringToInt(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // The flag may be left out.
    EXPECT_EQ(MxmlSupport::stringToInt("7.0"), 7);
}

TEST(MxmlSupportNumbers, NoteTypeToFraction)
{
    // Covers the note types from 1024th to maxima. Those longer than a whole note have numerators
    // above 1, up to 8/1 for the maxima.
    const struct {
        const char* type;
        Fraction value;
    } cases[] = {
        { "1024th", Fraction(1, 1024) }, { "512th", Fraction(1, 512) }, { "256th", Fraction(1, 256) },
        { "128th", Fraction(1, 128) }, { "64th", Fraction(1, 64) }, { "32nd", Fraction(1, 32) },
        { "16th", Fraction(1, 16) }, { "eighth", Fraction(1, 8) }, { "quarter", Fraction(1, 4) },
        { "half", Fraction(1, 2) }, { "whole", Fraction(1, 1) }, { "breve", Fraction(2, 1) },
        { "long", Fraction(4, 1) }, { "maxima", Fraction(8, 1) },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(MxmlSupport::noteTypeToFraction(c.type).identical(c.value)) << c.type;
    }
    // Names must match exactly in case and without blanks. An unknown one gives 0/0, which is not
    // a valid fraction and so differs from a duration of zero.
    for (const char* bad : { "Quarter", "", "8th", "quarter " }) {
        EXPECT_TRUE(MxmlSupport::noteTypeToFraction(bad).identical(Fraction(0, 0))) << bad;
    }
}

TEST(MxmlSupportNumbers, CalculateFraction)
{
    // Each dot adds half of what was added before: a quarter with two dots is 1/4 + 1/8 + 1/16 =
    // 7/16. The result is then multiplied by normal / actual, so a 16th at 4 in the time of 5 is
    // 1/16 * 4/5 = 1/20. With either count 0 the ratio is left out, which also avoids a division
    // by zero.
    const struct {
        const char* type;
        int dots;
        int normal;
        int actual;
        Fraction value;
    } cases[] = {
        { "eighth", 1, 2, 3, Fraction(1, 8) },  // 3/16 * 2/3
        { "quarter", 0, 0, 0, Fraction(1, 4) },
        { "quarter", 2, 0, 0, Fraction(7, 16) },
        { "half", 3, 0, 0, Fraction(15, 16) },
        { "eighth", 0, 2, 3, Fraction(1, 12) },
        { "eighth", 0, 2, 0, Fraction(1, 8) },  // a ratio needs both counts
        { "16th", 0, 4, 5, Fraction(1, 20) },
        { "whole", 0, 4, 4, Fraction(1, 1) },
    };
    for (const auto& c : cases) {
        const Fraction f = MxmlSupport::calculateFraction(c.type, c.dots, c.normal, c.actual);
        EXPECT_TRUE(f.identical(c.value)) << c.type << " " << c.dots << ": " << qPrintable(f.toString());
    }
    // The invalid fraction of an unknown type stays invalid through dots and ratio, so a caller
    // can check the final result alone.
    EXPECT_FALSE(MxmlSupport::calculateFraction("crotchet", 1, 2, 3).isValid());
}

TEST(MxmlSupportNumbers, DurationAsFraction)
{
    // One element for each case: a plain number, a number ending in ".0", text that is no number,
    // and an element of another name whose content would be a good number.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString("<note><duration>6</duration><duration>2.0</duration>"
                                       "<duration>x</duration><voice>6</voice></note>")));
    const QDomElement d6 = doc.documentElement().firstChildElement("duration");
    const QDomElement d2 = d6.nextSiblingElement("duration");
    const QDomElement bad = d2.nextSiblingElement("duration");
    const QDomElement voice = doc.documentElement().firstChildElement("voice");

    // Divisions count the parts of a quarter note, so the value is duration / (4 * divisions): 6 /
    // 8 = 3/4, and below 2 / 16 = 1/8.
    EXPECT_TRUE(MxmlSupport::durationAsFraction(2, d6).identical(Fraction(3, 4)));
    EXPECT_TRUE(MxmlSupport::durationAsFraction(4, d2).identical(Fraction(1, 8)));
    EXPECT_TRUE(MxmlSupport::durationAsFraction(4, bad).identical(Fraction(0, 1)));
    // The content is 6, but the element is a voice and not a duration, so it counts as zero.
    EXPECT_TRUE(MxmlSupport::durationAsFraction(4, voice).identical(Fraction(0, 1)));
    // With divisions of 0 the denominator would be 0. The result is invalid, in contrast to the
    // 0/1 for unreadable text.
    EXPECT_FALSE(MxmlSupport::durationAsFraction(0, d6).isValid());
}

TEST(MxmlDomMessages, UnexpectedElements)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString("<score-partwise>\n<part>\n  <measure><bogus>some text</bogus><empty/></measure>\n</part>\n</score-partwise>")));
    const QDomElement measure = doc.documentElement().firstChildElement("part").firstChildElement("measure");
    const QDomElement bogus = measure.firstChildElement("bogus");
    const QDomElement empty = measure.firstChildElement("empty");
    // The path runs from the parent outwards to the root. Type 1 is the DOM number for an element
    // node, and the text part appears just for an element that holds text. The column is taken
    // from the node itself because the exact place is up to the parser.
    EXPECT_EQ(domError(bogus), QString("line:3 col:%1 measure:part:score-partwise: Unknown Node <bogus>, type 1  text node <some text>")
                               .arg(bogus.columnNumber()));
    // The message above is built from the same column, so this is what shows that there is a real
    // one.
    EXPECT_GT(bogus.columnNumber(), 0);
    EXPECT_EQ(domError(empty), QString("line:3 col:%1 measure:part:score-partwise: Unknown Node <empty>, type 1").arg(empty.columnNumber()));
    // a root element made by hand has no place and no ancestors
    QDomDocument made;
    QDomElement root = made.createElement("container");
    made.appendChild(root);
    EXPECT_EQ(domError(root), QString(": Unknown Node <container>, type 1"));

    // The flag is shared by the whole program. It is saved here and put back at the end so that
    // other tests see it unchanged; the checks in between do not end the test when they fail, so
    // the last line is reached.
    const bool debug = Canzo::debugMode;
    Canzo::debugMode = false;
    EXPECT_EQ(domNotImplemented(bogus), QString());
    Canzo::debugMode = true;
    // In debug mode the message is the same as for an unexpected element; otherwise it is empty.
    EXPECT_EQ(domNotImplemented(bogus), domError(bogus));
    Canzo::debugMode = debug;
}

}  // namespace tst_musicxmlsupport
