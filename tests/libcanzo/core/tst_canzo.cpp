/*
 * Checks the engine's global state after start-up, then its error texts, direction names, paint
 * device, fonts, registered value types and default style. Tests that need a started engine use a
 * fixture that runs init once for the suite; the plain tests must also pass when they run alone,
 * with no init before them. Most of what is checked lives in static members shared by the whole
 * test program, so a test that changes one saves the old value first and puts it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMetaEnum>
#include <QVariant>

#include "notes/beam.h"
#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "core/direction.h"
#include "notes/durationtype.h"
#include "core/fraction.h"
#include "core/spatium.h"
#include "style/style.h"
#include "testutil.h"

namespace tst_canzo {

using namespace Cv;

class CanzoInit : public ::testing::Test
{
protected:
    // Runs once, before the suite's first test, so the tests here share one started engine. Test
    // mode is set before init because init behaves differently under it: the null part style
    // checked below depends on this order.
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
    }
};

// Restores the error code that a test sets.
class ErrorCode
{
public:
    // The initializer copies the old code before the body overwrites it. The destructor puts it
    // back on every way out of the scope, so a table loop can create one object per row.
    explicit ErrorCode(int code) : _saved(Canzo::_error) { Canzo::_error = code; }
    ~ErrorCode() { Canzo::_error = _saved; }

private:
    int _saved;
};

// Reads the values init left, so it relies on the other tests restoring what they change.
// QColor::name() gives lower-case #rrggbb without alpha, which is the form the expected strings
// must have.
TEST_F(CanzoInit, SetsColoursAndPlaybackDefaults)
{
    const char* const voices[] = { "#0065bf", "#007f00", "#c53f00", "#c31989" };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Canzo::selectColor[i].name(), QString(voices[i])) << "voice " << i + 1;
    }
    EXPECT_EQ(Canzo::defaultColor, QColor(Qt::black));
    EXPECT_EQ(Canzo::dropColor.name(), "#1778db");
    EXPECT_EQ(Canzo::layoutBreakColor.name(), "#a0a0a4");
    EXPECT_EQ(Canzo::frameMarginColor.name(), "#a0a0a4");
    EXPECT_EQ(Canzo::bgColor.name(), "#dddddd");

    EXPECT_EQ(Canzo::defaultPlayDuration, 300);
    EXPECT_TRUE(Canzo::warnPitchRange);
    EXPECT_EQ(Canzo::pedalEventsMinTicks, 1);
    EXPECT_TRUE(Canzo::playRepeats);
    EXPECT_TRUE(Canzo::panPlayback);
    EXPECT_EQ(Canzo::playbackSpeedIncrement, 5);

    // Settings that init leaves alone.
    EXPECT_EQ(Canzo::division, 480);
    EXPECT_EQ(Canzo::sampleRate, 44100);
    EXPECT_DOUBLE_EQ(Canzo::pixelRatio, 0.8);
    EXPECT_DOUBLE_EQ(Canzo::nudgeStep, 0.0);
    // Stays 0 because each test that sets a code does so through ErrorCode.
    EXPECT_EQ(Canzo::_error, 0);
    EXPECT_EQ(Canzo::seq, nullptr);

    EXPECT_DOUBLE_EQ(DPI, 360.0);
    // Dots per millimetre follow from the dots per inch: 360 / 25.4 = 14.1732...
    EXPECT_DOUBLE_EQ(DPMM, 14.173228346456694);
}

TEST_F(CanzoInit, ShareFolderAndPartStyle)
{
    // The build puts the shared data beside the programs, where a program
    // run from the build tree takes it instead of the installed folder.
    const QString portable = QCoreApplication::applicationDirPath() + "/../share/canzo-portable-3.6/";
    ASSERT_TRUE(QDir(portable).exists());
    // cleanPath resolves the ".." and drops the final slash, so the slash is added again:
    // /b/bin/../share/canzo-portable-3.6/ becomes /b/share/canzo-portable-3.6/. The stored folder
    // must end in a slash.
    EXPECT_EQ(Canzo::_globalShare, QDir::cleanPath(QDir(portable).absolutePath()) + "/");
    EXPECT_TRUE(QString(CANZO_SHARE_DIR).endsWith("share/canzo-portable-3.6/"));
    // Test mode reads no part style file.
    EXPECT_EQ(Canzo::_defaultStyleForParts, nullptr);
}

// The fixture has already run init, so the call here is a repeat. The values planted before it
// differ from the ones init sets (123 against 300, red against #1778db), so any setting made a
// second time would show.
TEST_F(CanzoInit, SecondInitChangesNothing)
{
    const int savedDuration = Canzo::defaultPlayDuration;
    const QColor savedDrop = Canzo::dropColor;
    const QString savedShare = Canzo::_globalShare;

    Canzo::defaultPlayDuration = 123;
    Canzo::dropColor = Qt::red;
    Canzo::lastError = "kept";
    Canzo::_globalShare = "/elsewhere/";

    Canzo::init();

    EXPECT_EQ(Canzo::defaultPlayDuration, 123);
    EXPECT_EQ(Canzo::dropColor, QColor(Qt::red));
    EXPECT_EQ(Canzo::lastError, "kept");
    EXPECT_EQ(Canzo::_globalShare, "/elsewhere/");

    // The checks above are EXPECTs, which do not leave the function, so this restoring is reached
    // even when one of them fails.
    Canzo::defaultPlayDuration = savedDuration;
    Canzo::dropColor = savedDrop;
    Canzo::lastError.clear();
    Canzo::_globalShare = savedShare;
}

TEST(CanzoErrors, TableHasOneRowPerCode)
{
    // The 21 rows are the codes 0 to 20, which makes 21 the first unknown code in the next test. A
    // wrong size stops the test before the loop.
    ASSERT_EQ(Canzo::errorList.size(), 21u);
    for (size_t i = 0; i < Canzo::errorList.size(); ++i) {
        // Each row carries its own number, so a row inserted or moved without renumbering fails
        // here.
        EXPECT_EQ(Canzo::errorList[i].no, int(i));
    }
}

TEST(CanzoErrors, MessageAndGroupOfCode)
{
    const struct {
        int code;
        const char* group;
        const char* message;
    } cases[] = {
        { 1,  "s1", "No note selected:\nPlease select a note and retry" },
        { 5,  "s5", "No flippable element selected:\nPlease select an element that can be flipped and retry" },
        { 7,  "s7", "No note or figured bass selected:\nPlease select a note or figured bass and retry" },
        { 8,  "t1", "Cannot insert chord/rest in tuplet" },
        { 11, "m2", "Cannot split measure here:\nCannot split tuplet" },
        { 18, "p7", "Destination is not a chord or rest" },
        { 19, "l1", "Cannot change local time signature:\nMeasure is not empty" },
        { 20, "c1", "Cannot change time signature in front of a corrupted measure" },
        { 21, "",   "Unknown error" },
        { 1000, "", "Unknown error" },
        { -1, "",   "Unknown error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // errorGroup() and errorMessage() take no argument and read the current code. The object
        // lasts for one pass of the loop, so the old code is back before the next row.
        ErrorCode e(c.code);
        EXPECT_STREQ(Canzo::errorGroup(), c.group);
        EXPECT_STREQ(Canzo::errorMessage(), c.message);
    }
}

// Code 0 gives null pointers, unlike an unknown code, which gives an empty group and a message.
// Callers can tell the two apart only by testing for null.
TEST(CanzoErrors, NoErrorHasNoText)
{
    ErrorCode e(0);
    EXPECT_EQ(Canzo::errorMessage(), nullptr);
    EXPECT_EQ(Canzo::errorGroup(), nullptr);
}

// The exact lower-case words are matched; other text counts as a number, where 1 is UP and 2 is
// DOWN. Whatever is neither falls back to AUTO.
TEST(Direction, FromText)
{
    const struct {
        const char* text;
        Direction dir;
    } cases[] = {
        { "up", Direction::UP },
        { "down", Direction::DOWN },
        { "auto", Direction::AUTO },
        { "Up", Direction::AUTO },     // case matters; then not a number
        { "DOWN", Direction::AUTO },
        { "1", Direction::UP },
        { "2", Direction::DOWN },
        { "0", Direction::AUTO },
        { "", Direction::AUTO },
        { "sideways", Direction::AUTO },
        { "3", Direction::AUTO },      // out of range
        { "-1", Direction::AUTO },
        { "258", Direction::AUTO },    // would wrap to DOWN in a byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toDirection(c.text), c.dir) << "text \"" << c.text << "\"";
    }
}

TEST(Direction, ToText)
{
    const struct {
        Direction dir;
        const char* text;
        const char* user;
    } cases[] = {
        { Direction::AUTO, "auto", "Auto" },
        { Direction::UP, "up", "Up" },
        { Direction::DOWN, "down", "Down" },
        { Direction(3), "auto", "Auto" },
        { Direction(-1), "auto", "Auto" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.dir));
        EXPECT_STREQ(toString(c.dir), c.text);
        EXPECT_EQ(toUserString(c.dir), QString(c.user));
    }
    // Only the three real values survive the way to text and back. Direction(3) is written as
    // "auto" and would be read as AUTO.
    for (Direction d : { Direction::AUTO, Direction::UP, Direction::DOWN }) {
        EXPECT_EQ(toDirection(toString(d)), d);
    }
}

TEST(CvPaintDevice, MeasuresAt360DotsPerInchVertically)
{
    CvPaintDevice dev;
    EXPECT_EQ(dev.metric(QPaintDevice::PdmDpiY), 360);
    // Of the metrics asked for here, only the vertical resolution has a real value; the others
    // answer 1.
    EXPECT_EQ(dev.metric(QPaintDevice::PdmDpiX), 1);
    EXPECT_EQ(dev.metric(QPaintDevice::PdmWidth), 1);
    EXPECT_EQ(dev.metric(QPaintDevice::PdmPhysicalDpiY), 1);
    EXPECT_EQ(dev.metric(QPaintDevice::PdmDevicePixelRatio), 1);
    EXPECT_EQ(dev.paintEngine(), nullptr);
    // Qt's logicalDpiY() asks metric() for PdmDpiY, so this shows that the override is reached
    // through the base class.
    EXPECT_EQ(dev.logicalDpiY(), 360);
}

TEST_F(CanzoInit, SharedPaintDevice)
{
    CvPaintDevice* dev = Canzo::paintDevice();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(Canzo::paintDevice(), dev);

    // A 10 pt font is about 50 dots high at 360 dpi.
    QFont f("FreeSerif");
    f.setPointSizeF(10.0);
    // Passing the device makes Qt scale the font by its 360 dpi: 10 / 72 * 360 = 50. At a screen's
    // 96 dpi the size would be about 13, well below the lower bound. The range is wide because a
    // font's height includes ascent and descent.
    const QFontMetricsF fm(f, dev);
    EXPECT_GT(fm.height(), 40.0);
    EXPECT_LT(fm.height(), 70.0);
}

TEST_F(CanzoInit, TextFontsResolve)
{
    const struct {
        const char* family;
        const char* resolved;
    } cases[] = {
        { "FreeSans", "FreeSans" },
        { "FreeSerif", "FreeSerif" },
        { "TeX Gyre Schola", "TeX Gyre Schola" },
        { "Brisa", "TeX Gyre Schola" },
        { "Bravura Text", "Bravura" },
        { "Campania", "Bravura" },
        { "Petaluma Script", "Bravura" },
        { "canzoTab", "FreeSerif" },
        { "CanzoBC", "FreeSerif" },
    };
    for (const auto& c : cases) {
        QFont f(c.family);
        // QFont keeps the family that was asked for, while QFontInfo reports the one that was
        // matched, so this sees the substitutions.
        EXPECT_EQ(QFontInfo(f).family(), QString(c.resolved)) << c.family;
    }
    QFont bold("Brisa");
    bold.setBold(true);
    bold.setItalic(true);
    const QFontInfo info(bold);
    EXPECT_EQ(info.family(), "TeX Gyre Schola");
    EXPECT_TRUE(info.bold());
    EXPECT_TRUE(info.italic());
}

TEST_F(CanzoInit, RegisteredValueTypes)
{
    // The lookup by name works at run time and gives UnknownType for a name nobody registered, so
    // equal ids prove the registration.
    EXPECT_EQ(QMetaType::type("Spatium"), qMetaTypeId<Spatium>());
    EXPECT_DOUBLE_EQ(QVariant::fromValue(Spatium(1.5)).toDouble(), 1.5);
    QVariant d(2.25);
    // convert() changes the variant in place, from double to Spatium, the reverse of the
    // conversion above.
    ASSERT_TRUE(d.convert(qMetaTypeId<Spatium>()));
    EXPECT_EQ(d.value<Spatium>(), Spatium(2.25));

    EXPECT_EQ(QMetaType::type("Fraction"), qMetaTypeId<Fraction>());
    EXPECT_EQ(QMetaType::type("Cv::Fraction"), qMetaTypeId<Fraction>());
    // The text keeps the fraction unreduced, although the next check finds 2/4 equal to 1/2.
    EXPECT_EQ(QVariant::fromValue(Fraction(2, 4)).toString(), "2/4");
    // Property values compare by value once the engine has started.
    EXPECT_EQ(QVariant::fromValue(Fraction(2, 4)), QVariant::fromValue(Fraction(1, 2)));
    EXPECT_NE(QVariant::fromValue(Fraction(1, 3)), QVariant::fromValue(Fraction(1, 2)));
    // The two variants hold separate objects, so they are equal only if the values are compared.
    EXPECT_EQ(QVariant::fromValue(Spatium(1.5)), QVariant::fromValue(Spatium(1.5)));

    EXPECT_EQ(QMetaType::type("DirectionH"), qMetaTypeId<Canzo::DirectionH>());
    EXPECT_EQ(QMetaType::type("BeamMode"), qMetaTypeId<Beam::Mode>());
    EXPECT_EQ(QMetaType::type("ValueType"), qMetaTypeId<TDuration::DurationType>());
    EXPECT_NE(QMetaType::type("NoteHeadType"), int(QMetaType::UnknownType));

    const QMetaEnum dirH = QMetaEnum::fromType<Canzo::DirectionH>();
    EXPECT_STREQ(dirH.valueToKey(0), "AUTO");
    EXPECT_STREQ(dirH.valueToKey(1), "LEFT");
    EXPECT_STREQ(dirH.valueToKey(2), "RIGHT");
    const QMetaEnum orn = QMetaEnum::fromType<Canzo::OrnamentStyle>();
    EXPECT_STREQ(orn.valueToKey(0), "DEFAULT");
    EXPECT_STREQ(orn.valueToKey(1), "BAROQUE");
}

TEST_F(CanzoInit, ReadDefaultStyleRefusesMissingFiles)
{
    const QVariant before = Canzo::_defaultStyle.value(Sid::minNoteDistance);
    EXPECT_FALSE(Canzo::readDefaultStyle(""));
    EXPECT_FALSE(Canzo::readDefaultStyle(QString()));
    EXPECT_FALSE(Canzo::readDefaultStyle(CvTest::dataPath("no_such_style.cvs")));
    // The variant holds a Spatium, so this check relies on the comparison by value tested above.
    EXPECT_EQ(Canzo::_defaultStyle.value(Sid::minNoteDistance), before);
}

TEST_F(CanzoInit, ReadDefaultStyleKeepsValuesTheFileDoesNotName)
{
    // The whole style is copied, as reading the file may change any number of values.
    const CvStyle saved = Canzo::_defaultStyle;
    // A marker for a value the file does not name: it would be lost if reading began from a fresh
    // style.
    Canzo::_defaultStyle.set(Sid::staffLowerBorder, QVariant::fromValue(Spatium(3.5)));

    // The file has an older version: the default style reads it anyway.
    ASSERT_TRUE(Canzo::readDefaultStyle(CvTest::dataPath("canzo_default_style.cvs")));
    EXPECT_EQ(Canzo::_defaultStyle.value(Sid::minNoteDistance).value<Spatium>(), Spatium(0.75));
    EXPECT_EQ(Canzo::_defaultStyle.value(Sid::staffUpperBorder).value<Spatium>(), Spatium(9.0));
    EXPECT_EQ(Canzo::_defaultStyle.value(Sid::staffLowerBorder).value<Spatium>(), Spatium(3.5));

    // pvalue() is the distance in spatiums times the spatium. Taking the spatium from the style
    // keeps the check valid whatever size the file sets.
    const double sp = Canzo::_defaultStyle.value(Sid::spatium).toDouble();
    EXPECT_DOUBLE_EQ(Canzo::_defaultStyle.pvalue(Sid::minNoteDistance), 0.75 * sp);

    Canzo::_defaultStyle = saved;
}

}  // namespace tst_canzo
