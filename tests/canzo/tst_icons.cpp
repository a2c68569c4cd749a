// The icon table, the recolouring icon engine and the tool buttons' icons.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "appglobals.h"
#include "controls/cviconengine.h"
#include "icons.h"
#include "shortcut.h"
#include "startup.h"
#include "windowtest.h"
#include "settingsfolder.h"

namespace tst_icons {

using namespace Cv;

// Preferences in a folder of their own, the icons from the resources.
class IconTest : public ::testing::Test
{
protected:
    // QSettings::setPath only affects QSettings objects made after the call, so the path and
    // format are set before the preferences are initialised. The pixmap cache is shared by the
    // whole process; emptying it keeps pictures drawn in an earlier test out of this one.
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        preferences.init(false);
        initAppResources();
        iconPath = ":/data/icons/";
        QPixmapCache::clear();
    }
    // The default constructor uses the format and path set in SetUp, so this empties the test's
    // own store.
    void TearDown() override { QSettings().clear(); }

    // Returns the full path of the new file. The check is EXPECT because gtest's ASSERT can't be
    // used in a function that returns a value. The QFile closes as the function ends, so the bytes
    // are on disk before the caller uses the path.
    QString write(const QString& name, const QByteArray& svg)
    {
        const QString p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(svg);
        return p;
    }
    void setDark(bool dark)
    {
        preferences.setCustomPreference("ui/application/globalStyle",
                                        dark ? CantoviaPreferredStyleType::Dark : CantoviaPreferredStyleType::Light);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_EQ(preferences.isThemeDark(), dark);
    }

    CvTest::SettingsFolder dir;
};

// Three bands in the three spellings of the placeholder and one in red.
const QByteArray fixture = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
                           "<rect x=\"0\" y=\"0\" width=\"40\" height=\"10\" fill=\"#3b3f45\"/>"
                           "<rect x=\"0\" y=\"10\" width=\"40\" height=\"10\" fill=\"#3B3F45\"/>"
                           "<rect x=\"0\" y=\"20\" width=\"40\" height=\"10\" fill=\"rgb(59,63,69)\"/>"
                           "<rect x=\"0\" y=\"30\" width=\"40\" height=\"10\" fill=\"#ff0000\"/></svg>";

TEST_F(IconTest, TableHasEveryIcon)
{
    genIcons();
    for (int i = 0; i < ICONS_COUNT; ++i) {
        ASSERT_NE(icons[i], nullptr) << i;
    }
    for (int i = 0; i < ICONS_FILE_COUNT; ++i) {
        const QPixmap pm = icons[i]->pixmap(QSize(24, 24));
        ASSERT_FALSE(pm.isNull()) << iconFileNames[i];
        // The window's icon only has to exist and show something; its size is left open, since a
        // plain picture may come at its own size, as canzo.png does in SizesOfSvgAndPixmap.
        if (i != int(Icons::canzoIcon)) {
            EXPECT_EQ(pm.size(), QSize(24, 24)) << iconFileNames[i];
        }
        // something is drawn
        const QImage img = pm.toImage();
        // Both loops stop at the first pixel that isn't fully transparent; a wholly transparent
        // picture leaves this false and fails.
        bool drawn = false;
        for (int y = 0; y < img.height() && !drawn; ++y) {
            for (int x = 0; x < img.width() && !drawn; ++x) {
                drawn = qAlpha(img.pixel(x, y)) > 0;
            }
        }
        EXPECT_TRUE(drawn) << iconFileNames[i];
    }
    // The enum and the name table are matched by position. A name added or dropped ahead of these
    // entries in just one of the two lists would shift the pairing and show here.
    EXPECT_STREQ(iconFileNames[int(Icons::defaultBeam)], "default.svg");
    EXPECT_STREQ(iconFileNames[int(Icons::arrowsMoveToBottom)], "arrowsMoveToBottom.svg");

    struct Case {
        int height;
        QSize voice;
    };
    // Both sizes fit a width of two thirds of the height, rounded down: 24 gives 16, and 25 gives
    // 16.67 and so 16. Rounding to the nearest would give 17.
    for (const Case& c : { Case{ 24, QSize(16, 24) }, Case{ 25, QSize(16, 25) } }) {
        preferences.setPreference("ui/theme/iconHeight", c.height);
        // The table has to be built again for a new height to show. The last round leaves it at
        // 25, which the 16x25 requests after the loop rely on.
        genIcons();
        for (int k = 0; k < 4; ++k) {
            // Counts on the four voice entries standing next to each other in the enum.
            const QIcon* icon = icons[int(Icons::voice1) + k];
            EXPECT_EQ(icon->availableSizes(QIcon::Normal, QIcon::Off), QList<QSize>{ c.voice }) << c.height;
            EXPECT_EQ(icon->availableSizes(QIcon::Normal, QIcon::On), QList<QSize>{ c.voice }) << c.height;
        }
    }
    // the voice's own colour, lighter when on
    const QImage off = icons[int(Icons::voice1)]->pixmap(QSize(16, 25), QIcon::Normal, QIcon::Off).toImage();
    const QImage on = icons[int(Icons::voice1)]->pixmap(QSize(16, 25), QIcon::Normal, QIcon::On).toImage();
    // A larger factor gives a paler colour, so off (180) is paler than on (140). Comparing rgb()
    // values looks at 8 bits per channel and ignores how each QColor stores its colour.
    EXPECT_EQ(off.pixelColor(1, 1).rgb(), Canzo::selectColor[0].lighter(180).rgb());
    EXPECT_EQ(on.pixelColor(1, 1).rgb(), Canzo::selectColor[0].lighter(140).rgb());
}

// A disabled button still shows what it is: every drawn icon keeps a figure
// in the disabled mode, off and on, in both themes.
TEST_F(IconTest, DisabledIconsKeepTheirFigure)
{
    for (const bool dark : { false, true }) {
        setDark(dark);
        // Built again after each theme change, so that the icons checked belong to the theme just
        // set.
        genIcons();
        // the drawn icons; the voices' generated icons are colour swatches in every mode
        for (int i = 0; i < ICONS_FILE_COUNT; ++i) {
            if (i == int(Icons::canzoIcon)) {
                continue;  // the window's icon, on no button
            }
            for (const QIcon::State state : { QIcon::Off, QIcon::On }) {
                const QImage img = icons[i]->pixmap(QSize(24, 24), QIcon::Disabled, state).toImage();
                // Has to stop the test here, because the next line reads a pixel that a null image
                // doesn't have.
                ASSERT_FALSE(img.isNull()) << i;
                // The corner pixel is the reference, alpha included. An empty picture and a square
                // of one flat colour both fail; a single differing pixel is enough to pass.
                const QRgb first = img.pixel(0, 0);
                bool varies = false;
                for (int y = 0; y < img.height() && !varies; ++y) {
                    for (int x = 0; x < img.width() && !varies; ++x) {
                        varies = img.pixel(x, y) != first;
                    }
                }
                EXPECT_TRUE(varies) << iconFileNames[i] << " #" << i
                                    << (dark ? " dark" : " light") << (state == QIcon::On ? " on" : " off");
            }
        }
    }
}

TEST_F(IconTest, PlaceholderTakesTheThemeColour)
{
    const QString file = write("bands.svg", fixture);
    struct Case {
        bool dark;
        QIcon::Mode mode;
        QIcon::State state;
        const char* key;
    };
    // Active has no colour of its own: it is expected to take the enabled entry, like Normal.
    const Case cases[] = {
        { true, QIcon::Disabled, QIcon::Off, "ui/button/highlight/color/disabled/dark/off" },
        { true, QIcon::Normal, QIcon::On, "ui/button/highlight/color/enabled/dark/on" },
        { false, QIcon::Active, QIcon::Off, "ui/button/highlight/color/enabled/light/off" },
        { false, QIcon::Disabled, QIcon::On, "ui/button/highlight/color/disabled/light/on" },
    };
    for (const Case& c : cases) {
        setDark(c.dark);
        CvIconEngine engine;
        // The file is registered for Normal and Off only, yet is asked for in other modes and
        // states. The engine has to fall back to this one entry and still colour it for the mode
        // and state requested.
        engine.addFile(file, QSize(), QIcon::Normal, QIcon::Off);
        const QImage img = engine.pixmap(QSize(40, 40), c.mode, c.state).toImage();
        const QColor want = preferences.getColor(c.key);
        // At 40x40 the drawing is 1:1 and each band is 10 rows high, so 5, 15 and 25 are the
        // middles of the placeholder bands, clear of blended edges. Row 35 is in the red band,
        // which must keep its colour.
        for (int y : { 5, 15, 25 }) {
            EXPECT_EQ(img.pixelColor(20, y), want) << c.key << " " << y;
        }
        EXPECT_EQ(img.pixelColor(20, 35), QColor(Qt::red)) << c.key;
    }
    // the disabled dark colour is not the enabled one: each mode and state has its own entry
    setDark(true);
    // One engine serves all three requests in a row, so a picture kept from one mode or state must
    // not be handed out for another.
    CvIconEngine engine;
    engine.addFile(file, QSize(), QIcon::Normal, QIcon::Off);
    const QColor normal = engine.pixmap(QSize(40, 40), QIcon::Normal, QIcon::Off).toImage().pixelColor(20, 5);
    const QColor disabled = engine.pixmap(QSize(40, 40), QIcon::Disabled, QIcon::Off).toImage().pixelColor(20, 5);
    const QColor on = engine.pixmap(QSize(40, 40), QIcon::Normal, QIcon::On).toImage().pixelColor(20, 5);
    EXPECT_EQ(normal, preferences.getColor("ui/button/highlight/color/enabled/dark/off"));
    EXPECT_EQ(disabled, preferences.getColor("ui/button/highlight/color/disabled/dark/off"));
    EXPECT_EQ(on, preferences.getColor("ui/button/highlight/color/enabled/dark/on"));
    EXPECT_EQ(engine.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off).size(), QSize(20, 20));

    // capitals still make an SVG: recoloured and drawn at the size asked for
    const QString upper = write("BANDS.SVG", fixture);
    CvIconEngine capital;
    capital.addFile(upper, QSize(), QIcon::Normal, QIcon::Off);
    const QImage img = capital.pixmap(QSize(20, 20), QIcon::Disabled, QIcon::Off).toImage();
    EXPECT_EQ(img.size(), QSize(20, 20));
    // At 20x20 each band is 5 rows high, so row 2 is the middle of the first.
    EXPECT_EQ(img.pixelColor(10, 2), preferences.getColor("ui/button/highlight/color/disabled/dark/off"));
    EXPECT_EQ(capital.key(), "cvicon-svg");
}

TEST_F(IconTest, SizesOfSvgAndPixmap)
{
    const QString wide = write("wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"16\" "
                                           "viewBox=\"0 0 32 16\"><rect width=\"32\" height=\"16\" fill=\"#00ff00\"/></svg>");
    CvIconEngine engine;
    engine.addFile(wide, QSize(), QIcon::Normal, QIcon::Off);
    // The 32x16 drawing keeps its proportions: scaled by 0.75 it is 24x12, centred with (24 - 12)
    // / 2 = 6 clear rows above and below. Rows 6 to 17 are green, and 5 and 18 are the first
    // transparent ones.
    const QImage img = engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).toImage();
    ASSERT_EQ(img.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(img.pixel(12, 5)), 0);
    EXPECT_EQ(img.pixelColor(12, 6), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(0, 17), QColor(Qt::green));
    EXPECT_EQ(qAlpha(img.pixel(12, 18)), 0);
    // The size reported is the whole square, clear rows included, not the 24x12 of the drawing.
    EXPECT_EQ(engine.actualSize(QSize(24, 24), QIcon::Normal, QIcon::Off), QSize(24, 24));

    // the picture comes at its own size and paint scales it
    CvIconEngine png;
    png.addFile(":/data/icons/canzo.png", QSize(), QIcon::Normal, QIcon::Off);
    EXPECT_EQ(png.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).size(), QSize(64, 64));
    EXPECT_EQ(png.actualSize(QSize(24, 24), QIcon::Normal, QIcon::Off), QSize(64, 64));
    EXPECT_EQ(png.actualSize(QSize(64, 64), QIcon::Normal, QIcon::Off), QSize(64, 64));
    QImage target(24, 24, QImage::Format_ARGB32);
    // Starts fully transparent, so the corner check below can tell that nothing was painted there.
    target.fill(0);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&target);
        png.paint(&p, QRect(0, 0, 24, 24), QIcon::Normal, QIcon::Off);
    }
    // the blue disc of the picture, scaled into the whole rectangle
    const QColor blue = target.pixelColor(12, 2);
    // The tolerance leaves room for the blending that scaling 64 pixels down to 24 brings.
    EXPECT_NEAR(blue.red(), 36, 12);
    EXPECT_NEAR(blue.blue(), 170, 12);
    EXPECT_EQ(qAlpha(target.pixel(0, 0)), 0);

    // an empty name and a broken file register nothing
    CvIconEngine empty;
    empty.addFile("", QSize(), QIcon::Normal, QIcon::Off);
    empty.addFile(write("broken.svg", "<svg"), QSize(), QIcon::Normal, QIcon::Off);
    EXPECT_TRUE(empty.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).isNull());
    // QSize() is the invalid size, -1 by -1, not 0 by 0.
    EXPECT_EQ(empty.actualSize(QSize(24, 24), QIcon::Normal, QIcon::Off), QSize());
}

// Records the sizes asked of it.
class RecordingEngine : public CvIconEngine
{
public:
    // Sees the request only because paint() fetches its picture through this virtual method;
    // passing it on keeps the drawing real.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        asked << size;
        return CvIconEngine::pixmap(size, mode, state);
    }
    QList<QSize> asked;
};

TEST_F(IconTest, PaintAsksForDevicePixels)
{
    RecordingEngine engine;
    engine.addFile(write("bands.svg", fixture), QSize(), QIcon::Normal, QIcon::Off);
    QImage target(32, 32, QImage::Format_ARGB32);
    // Set before the painter is made: 32x32 device pixels at ratio 2 are 16x16 in painter units.
    // The 16x16 rectangle therefore fills the image and must lead to exactly one request, for
    // 32x32.
    target.setDevicePixelRatio(2);
    target.fill(0);
    {
        QPainter p(&target);
        engine.paint(&p, QRect(0, 0, 16, 16), QIcon::Normal, QIcon::Off);
    }
    EXPECT_EQ(engine.asked, QList<QSize>{ QSize(32, 32) });
    // Image pixels are device pixels: four bands in 32 rows are 8 rows each, so row 30 is in the
    // red one, rows 24 to 31.
    EXPECT_EQ(target.pixelColor(16, 30), QColor(Qt::red));
}

// Not derived from IconTest, so its tests set iconPath themselves.
class IconWindowTest : public CvTest::WindowTest
{
};

// The colour of the most frequent opaque pixel of a button's picture.
QColor glyphColor(QToolButton* b)
{
    const QImage img = b->icon().pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Half-transparent edge pixels are left out, so only the solid figure counts.
            if (qAlpha(img.pixel(x, y)) == 255) {
                ++counts[img.pixel(x, y)];
            }
        }
    }
    // Without any opaque pixel this stays 0 and the result is transparent black, which matches no
    // opaque theme colour.
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

TEST_F(IconWindowTest, ToolButtonsShowThemedIcons)
{
    iconPath = ":/data/icons/";
    Cantovia::updateUiStyleAndTheme();
    int withIcon = 0;
    QToolButton* play = nullptr;
    for (const char* bar : { "file-operations", "transport-tools", "entry-tools" }) {
        auto* toolBar = window->findChild<QToolBar*>(bar);
        ASSERT_NE(toolBar, nullptr) << bar;
        for (QToolButton* b : toolBar->findChildren<QToolButton*>()) {
            QAction* a = b->defaultAction();
            // Buttons without an action, or whose action has no shortcut entry with an icon, have
            // nothing to check.
            if (!a) {
                continue;
            }
            const Shortcut* s = Shortcut::getShortcut(a->data().toByteArray().constData());
            if (!s || s->icon() < 0) {
                continue;
            }
            ++withIcon;
            EXPECT_FALSE(b->icon().isNull()) << a->data().toString().toStdString();
            EXPECT_FALSE(b->icon().pixmap(QSize(24, 24)).isNull()) << a->data().toString().toStdString();
            if (a->data().toString() == "play") {
                play = b;
            }
        }
    }
    // Guards against the loop passing because it skipped nearly everything.
    EXPECT_GT(withIcon, 10);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(glyphColor(play), preferences.getColor("ui/button/highlight/color/enabled/light/off"));

    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Dark);
    Cantovia::updateUiStyleAndTheme();
    // The same button is read again without a new search, so the theme change has to reach buttons
    // that already exist.
    EXPECT_EQ(glyphColor(play), preferences.getColor("ui/button/highlight/color/enabled/dark/off"));
    // The preferences are global, so the light theme is put back for the tests that follow.
    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Light);
    Cantovia::updateUiStyleAndTheme();
}

// Pixels of a widget, as its window draws it, darker than a grey of 0x70.
int darkPixels(QWidget* w)
{
    // Grabs from the window rather than the widget, so that the background behind a flat button is
    // in the picture; mapTo gives the button's place in the window.
    const QImage img = w->window()->grab(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())).toImage();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            dark += qGray(img.pixel(x, y)) < 0x70 ? 1 : 0;
        }
    }
    return dark;
}

// The reset buttons of the style dialog, tool buttons with a themed icon:
// a disabled one is flat with a light grey icon, never a dark square; an
// enabled one shows its icon in the button colour.
TEST_F(IconWindowTest, DisabledToolButtonsAreNotDark)
{
    iconPath = ":/data/icons/";
    Cantovia::updateUiStyleAndTheme();
    genIcons();
    QWidget panel;
    auto layout = new QHBoxLayout(&panel);
    QToolButton* buttons[2];
    for (QToolButton*& b : buttons) {
        b = new QToolButton(&panel);
        b->setIcon(*icons[int(Icons::editReset)]);
        layout->addWidget(b);
    }
    buttons[0]->setEnabled(false);
    panel.show();
    // The sizes and positions read below are only settled once the layout has run for the shown
    // panel.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QSize size = buttons[0]->size();
    EXPECT_EQ(darkPixels(buttons[0]), 0) << "of " << size.width() * size.height();
    // Also shows that the count can see a drawn icon, so the 0 for the disabled button means
    // something.
    EXPECT_GT(darkPixels(buttons[1]), 10) << "the enabled icon is not drawn in the button colour";
}

}  // namespace tst_icons
