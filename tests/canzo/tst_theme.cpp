// Preferences carried into the engine's globals, the widget theme with the
// user's overrides, and the window's preference-dependent state.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>

#include "core/canzo.h"
#include "shortcut.h"
#include "theme.h"
#include "windowtest.h"
#include "scoreview/zoombox.h"
#include "settingsfolder.h"

namespace tst_theme {

using namespace Cv;

// The tests set preferences, call updateExternalValuesFromPreferences() to copy them into the
// Canzo globals, and for the look also call Cantovia::updateUiStyleAndTheme(), which builds the
// style sheet and palette. The fixture turns HOME and the QSettings path to its own folder before
// the preferences are initialised, so paths and stored values come from there. Globals, style
// sheet, palette and style belong to the whole process, so TearDown puts them back for the next
// test. The ThemeWindow tests go another way: they change a preference and tell an open window
// through preferencesChanged().
class ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldHome = qgetenv("HOME");
        // The documents folder is looked up under HOME, so this must come before
        // preferences.init(): the default user folders are expected below this home, and
        // userThemeFile() writes there too.
        qputenv("HOME", dir.filePath("home").toUtf8());
        QDir(dir.path()).mkpath("home");
        // setPath() has no effect on QSettings objects that exist already, and it counts for the
        // INI format only. The next line therefore makes INI the default format, so that a plain
        // QSettings() lands in this folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        // Only the name is kept, because QApplication owns its style and deletes it when another
        // is set. TearDown creates a new one from the name.
        oldStyle = QApplication::style()->objectName();
        oldPalette = QApplication::palette();
    }
    void TearDown() override
    {
        // The stored values go first. Refreshing the globals before that would copy this test's
        // preferences into them once more.
        QSettings().clear();
        updateExternalValuesFromPreferences();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(oldPalette);
        QApplication::setStyle(QStyleFactory::create(oldStyle));
        qputenv("HOME", oldHome);
    }
    // Where the user's theme files go.
    QString userThemeFile(const QString& name) const
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/"
                               + QCoreApplication::applicationName();
        // QFile::open() creates a file but not its folder, and the home of the test starts out
        // empty.
        QDir().mkpath(folder);
        return folder + "/" + name;
    }
    // The size is passed as text, so "10.5" gives 10.5pt and "12" gives 12pt without a trailing
    // zero. The space at the end counts, since one test compares the whole sheet character by
    // character.
    static QString fontRule(const char* size, const char* family)
    {
        return QString("*, QSpinBox { font: %1pt \"%2\" } ").arg(size, family);
    }

    CvTest::SettingsFolder dir;
    QByteArray oldHome;
    QString oldStyle;
    QPalette oldPalette;
};

// A table of keys and values is set in one go, then each global is compared with its entry.
// Colours go in as text and must come out as QColor.
TEST_F(ThemeTest, EngineGlobalsTakeThePreferences)
{
    const struct {
        const char* key;
        QVariant value;
    } prefs[] = {
        { "ui/canvas/background/color", "#123456" },
        { "ui/score/note/dropColor", "#234567" },
        { "ui/score/defaultColor", "#345678" },
        { "score/note/defaultPlayDuration", 250 },
        { "application/playback/panPlayback", false },
        { "score/harmony/play/disableCompatibility", true },
        { "score/harmony/play/disableNew", true },
        { "application/playback/playRepeats", false },
        { "application/playback/speedIncrement", 7 },
        { "score/note/warnPitchRange", false },
        { "io/midi/pedalEventsMinTicks", 11 },
        { "ui/score/layoutBreakColor", "#456789" },
        { "ui/score/frameMarginColor", "#56789a" },
        { "ui/canvas/scroll/verticalOrientation", true },
        { "ui/score/voice3/color", "#6789ab" },
        { "ui/application/raster/horizontal", 4 },
        { "ui/application/raster/vertical", 6 },
    };
    for (const auto& p : prefs) {
        preferences.setPreference(p.key, p.value);
    }
    // These three have no entry in the table. They start at 5.0, a value that none of them should
    // keep, so the checks at the end prove that the update itself sets 0.1, 1.0 and 0.01.
    Canzo::nudgeStep = Canzo::nudgeStep10 = Canzo::nudgeStep50 = 5.0;
    updateExternalValuesFromPreferences();
    EXPECT_EQ(Canzo::bgColor, QColor("#123456"));
    EXPECT_EQ(Canzo::dropColor, QColor("#234567"));
    EXPECT_EQ(Canzo::defaultColor, QColor("#345678"));
    EXPECT_EQ(Canzo::defaultPlayDuration, 250);
    EXPECT_FALSE(Canzo::panPlayback);
    EXPECT_TRUE(Canzo::harmonyPlayDisableCompatibility);
    EXPECT_TRUE(Canzo::harmonyPlayDisableNew);
    EXPECT_FALSE(Canzo::playRepeats);
    EXPECT_EQ(Canzo::playbackSpeedIncrement, 7);
    EXPECT_FALSE(Canzo::warnPitchRange);
    EXPECT_EQ(Canzo::pedalEventsMinTicks, 11);
    EXPECT_EQ(Canzo::layoutBreakColor, QColor("#456789"));
    EXPECT_EQ(Canzo::frameMarginColor, QColor("#56789a"));
    EXPECT_TRUE(Canzo::_verticalOrientation);
    // The array counts voices from 0, so voice3 is found at index 2. Index 0 was not set and must
    // still hold its default.
    EXPECT_EQ(Canzo::selectColor[2], QColor("#6789ab"));
    EXPECT_EQ(Canzo::selectColor[0], QColor("#0065bf"));
    EXPECT_EQ(Canzo::_hRaster, 4);
    EXPECT_EQ(Canzo::_vRaster, 6);
    EXPECT_EQ(Canzo::nudgeStep, 0.1);
    EXPECT_EQ(Canzo::nudgeStep10, 1.0);
    EXPECT_EQ(Canzo::nudgeStep50, 0.01);
}

// Missing user folders are made, on the first start too.
TEST_F(ThemeTest, MissingUserFoldersAreMade)
{
    // The store is empty, so the flag has its default value here. The assertion makes sure that
    // the folders below are made in the state of a first start.
    ASSERT_TRUE(preferences.getBool("application/startup/firstStart"));
    preferences.setPreference("application/paths/myScores", dir.filePath("u/scores"));
    preferences.setPreference("application/paths/myPlugins", dir.filePath("u/plugins"));
    // This preference holds several folders separated by semicolons. The doubled one leaves an
    // empty entry that must not stop the folder after it from being made, and u/deep/sf2 also
    // needs its parent created.
    preferences.setPreference("application/paths/mySoundfonts",
                              dir.filePath("u/sf1") + ";;" + dir.filePath("u/deep/sf2"));
    updateExternalValuesFromPreferences();
    for (const char* folder : { "u/scores", "u/plugins", "u/sf1", "u/deep/sf2" }) {
        EXPECT_TRUE(QDir(dir.filePath(folder)).exists()) << folder;
    }
    // the folders of the defaults lie in the documents
    EXPECT_TRUE(QFileInfo(preferences.getString("application/paths/myStyles")).isDir());
    EXPECT_TRUE(preferences.getString("application/paths/myStyles").startsWith(dir.filePath("home")));
}

// No user files exist in this home, so the sheet comes from the program. The font rule has to
// stand at its very start.
TEST_F(ThemeTest, BuiltInSheetWithTheFontRuleFirst)
{
    preferences.setPreference("ui/theme/fontSize", 10.5);
    preferences.setPreference("ui/theme/fontFamily", "Sans");
    updateExternalValuesFromPreferences();
    Cantovia::updateUiStyleAndTheme();
    const QString css = qApp->styleSheet();
    EXPECT_TRUE(css.startsWith(fontRule("10.5", "Sans"))) << qPrintable(css.left(80));
    // One occurrence in all also shows that the built-in sheet has no such text of its own, which
    // lets the count further down detect a second font rule.
    EXPECT_EQ(css.count("font:"), 1);
    // This is the default colour of the first voice, the same value that selectColor[0] is checked
    // for above.
    EXPECT_TRUE(css.contains("#0065bf"));
    EXPECT_TRUE(css.contains(preferences.getString("ui/button/highlight/color/enabled/light/on")));
    // A dollar sign opens a placeholder such as $voice2-bgcolor. One left over would mean a name
    // that was not replaced.
    EXPECT_FALSE(css.contains('$'));
    // the light palette
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Window), QColor("#f2f2f2"));
    // again: the rule is not added twice
    Cantovia::updateUiStyleAndTheme();
    EXPECT_EQ(qApp->styleSheet().count("font:"), 1);
}

// Both files are written before the update, which reads them. The preferences then supply the font
// rule and the values of the placeholders.
TEST_F(ThemeTest, UserFilesReplaceTheBuiltInOnes)
{
    QFile css(userThemeFile("cv_style.css"));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    // The first placeholder stands twice in the rule, so replacing just its first occurrence would
    // fail the comparison below.
    css.write("QLabel { color: $voice2-bgcolor; border-color: $voice2-bgcolor; }\n"
              "QFrame { color: $buttonHighlightEnabledOn; background: $buttonHighlightDisabledOff; }\n");
    css.close();
    QFile palette(userThemeFile("cv_palette.json"));
    ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
    // Three cases in one file: a role with a good colour, a name that is no palette role, and a
    // role whose text is no colour.
    palette.write("{ \"Window\": \"#102030\", \"Bogus\": \"#ffffff\", \"Text\": \"nonsense\" }");
    palette.close();
    // Base is not named in the file. Its colour is noted before the update so that the last check
    // can show it unchanged.
    const QColor base = QApplication::palette().color(QPalette::Base);

    // With the value 1 the highlight colours are taken from the keys with "dark" in them, which is
    // why those are set below.
    preferences.setPreference("ui/application/globalStyle", 1);
    // Written in capitals here but expected as #abcdef, the lower-case form in which QColor gives
    // its name.
    preferences.setPreference("ui/score/voice2/color", "#ABCDEF");
    preferences.setPreference("ui/button/highlight/color/enabled/dark/on", "#123456");
    preferences.setPreference("ui/button/highlight/color/disabled/dark/off", "#654321");
    preferences.setPreference("ui/theme/fontSize", 12);
    preferences.setPreference("ui/theme/fontFamily", "Serif");
    updateExternalValuesFromPreferences();
    Cantovia::updateUiStyleAndTheme();
    EXPECT_EQ(qApp->styleSheet(), fontRule("12", "Serif")
                                      + "QLabel { color: #abcdef; border-color: #abcdef; }\n"
                                        "QFrame { color: #123456; background: #654321; }\n");
    const QPalette p = QApplication::palette();
    // The file names a role without a group, so its colour has to reach all three groups. The text
    // "nonsense" arrives as an invalid colour.
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        EXPECT_EQ(p.color(group, QPalette::Window), QColor("#102030"));
        EXPECT_FALSE(p.color(group, QPalette::Text).isValid());
    }
    EXPECT_EQ(p.color(QPalette::Base), base);
}

// Built on WindowTest, so the SetUp and TearDown of ThemeTest do not run for these tests.
class ThemeWindow : public CvTest::WindowTest
{
};

// Off and then on again, so that neither half can pass merely because of the state the window
// started in. isVisible() also needs the window itself to be shown.
TEST_F(ThemeWindow, StatusBarAndToggleFollowThePreference)
{
    QAction* toggle = getAction("toggle-statusbar");
    ASSERT_NE(toggle, nullptr);
    preferences.setPreference("ui/application/showStatusBar", false);
    window->preferencesChanged(false, false);
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    preferences.setPreference("ui/application/showStatusBar", true);
    window->preferencesChanged(false, false);
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(ThemeWindow, ZoomBoxTakesTheDefaultWithoutScores)
{
    ASSERT_NE(window->zoomBox(), nullptr);
    // 137 is none of the fixed steps of the box, so the index must be the free zoom and the number
    // appears in the text.
    preferences.setPreference("ui/canvas/zoomDefaultLevel", 137);
    preferences.setPreference("application/playback/playRepeats", false);
    window->preferencesChanged(false, false);
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomIndex::ZOOM_FREE));
    EXPECT_EQ(window->zoomBox()->currentText(), "137%");
    // The action is looked up by name and its check is skipped when there is none.
    if (QAction* repeat = getAction("repeat")) {
        EXPECT_FALSE(repeat->isChecked());
    }
    // with a score open the box shows the score's zoom
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    // The score is set to 200% before the default changes to 50, so a box that still followed the
    // default would show 50%.
    window->setZoom(ZoomIndex::ZOOM_200, 0.0);
    preferences.setPreference("ui/canvas/zoomDefaultLevel", 50);
    window->preferencesChanged(false, false);
    EXPECT_EQ(window->zoomBox()->currentText(), "200%");
    // Nothing is checked after this. It leaves the preference at true when the test ends.
    preferences.setPreference("application/playback/playRepeats", true);
    window->preferencesChanged(false, false);
}

}  // namespace tst_theme
