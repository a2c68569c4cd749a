// The start-up window's picture.

#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "startup/cvsplashscreen.h"
#include "prefs/preferences.h"
#include "startup.h"
#include "settingsfolder.h"

namespace tst_splashscreen {

using Cv::CvSplashScreen;

// Checks the start-up window's geometry, the logotype it picks for a date, its painted pixels and
// whether start-up shows it at all. Screens built directly get a fixed date, so the results do not
// depend on the day of the run. The painting tests compare images pixel by pixel, allowing for the
// noise in the gradient. The last test goes through the start-up functions instead and steers them
// by the preferences and the global noGui flag, which it puts back.
void expectRect(const QRectF& r, const QRectF& want, double tolerance)
{
    EXPECT_NEAR(r.x(), want.x(), tolerance);
    EXPECT_NEAR(r.y(), want.y(), tolerance);
    EXPECT_NEAR(r.width(), want.width(), tolerance);
    EXPECT_NEAR(r.height(), want.height(), tolerance);
}

TEST(SplashScreen, LayoutAtTheDesignSize)
{
    Cv::initAppResources();
    CvSplashScreen s(QDate(2026, 6, 1));
    EXPECT_EQ(s.size(), QSize(720, 405));
    EXPECT_EQ(s.windowTitle(), "Cantovia Startup");
    // Centred across the 720 px width: 168.06 + 383.88 / 2 = 360, and likewise 341 + 38 / 2 = 360
    // for the icon.
    expectRect(s.logotypeRect(), QRectF(168.06, 153, 383.88, 74), 0.01);
    expectRect(s.devBuildIconRect(), QRectF(341, 51, 38, 38), 1e-9);
    EXPECT_TRUE(s.miscText().startsWith("Version 3.6.2\n"));

    struct Case {
        QDate date;
        const char* logotype;
    };
    // The other logotype runs from 24 to 27 December: both ends are tested with the day just
    // outside each, and 25 November shows that the month counts too.
    const Case cases[] = {
        { QDate(2026, 12, 23), ":/data/cantovia-logotype.svg" },
        { QDate(2026, 12, 24), ":/data/cantovia-logotype-c.svg" },
        { QDate(2026, 12, 25), ":/data/cantovia-logotype-c.svg" },
        { QDate(2026, 12, 27), ":/data/cantovia-logotype-c.svg" },
        { QDate(2026, 12, 28), ":/data/cantovia-logotype.svg" },
        { QDate(2026, 11, 25), ":/data/cantovia-logotype.svg" },
    };
    for (const Case& c : cases) {
        CvSplashScreen d(c.date);
        EXPECT_EQ(d.logotypeFile(), c.logotype) << c.date.toString().toStdString();
        // Both logotypes must fill the same rectangle.
        expectRect(d.logotypeRect(), QRectF(168.06, 153, 383.88, 74), 0.01);
    }
}

TEST(SplashScreen, BackgroundBandAndDither)
{
    const CvSplashScreen::Band band = CvSplashScreen::backgroundBand(720, 405);
    // These follow from 720 x 405: the diagonal is 826.09, rounded up to 827; 2 * 720 * 405 /
    // 826.09 = 705.98 gives 706; and atan(405 / 720) is 29.36 degrees. The top left corner centres
    // the band: (720 - 827) / 2 = -53.5 and (405 - 706) / 2 = -150.5, cut to -53 and -150.
    EXPECT_EQ(band.size, QSize(827, 706));
    EXPECT_NEAR(band.degrees, -29.36, 0.01);
    EXPECT_EQ(band.topLeft, QPoint(-53, -150));

    // the same pixels every time
    const QImage a = CvSplashScreen::createBackgroundImage(720, 405, CvSplashScreen::stableBuildGradientColors);
    const QImage b = CvSplashScreen::createBackgroundImage(720, 405, CvSplashScreen::stableBuildGradientColors);
    // Noise drawn from a changing seed would fail here.
    EXPECT_EQ(a, b);

    // rows run from the first colour to the second, with a little noise
    QImage strip(200, 50, QImage::Format_ARGB32);
    CvSplashScreen::drawVerticalGradient(strip, CvSplashScreen::stableBuildGradientColors, 0.25);
    const QColor top(0x08, 0x85, 0xDD);
    const QColor bottom(0x0C, 0x70, 0xB6);
    for (int x = 0; x < 200; x += 17) {
        EXPECT_NEAR(strip.pixelColor(x, 0).blue(), top.blue(), 1);
        EXPECT_NEAR(strip.pixelColor(x, 0).green(), top.green(), 1);
        EXPECT_NEAR(strip.pixelColor(x, 49).blue(), bottom.blue(), 1);
        EXPECT_EQ(strip.pixelColor(x, 49).alpha(), 255);
    }
    // Without noise a vertical gradient gives a whole row one colour, so a single differing pixel
    // in row 10 is proof enough.
    bool varies = false;
    for (int x = 1; x < 200; ++x) {
        varies = varies || strip.pixel(x, 10) != strip.pixel(0, 10);
    }
    EXPECT_TRUE(varies);
}

TEST(SplashScreen, ReleaseBuildShowsNoMaintenanceSign)
{
    Cv::initAppResources();
    CvSplashScreen s(QDate(2026, 6, 1));
    s.showMessage("Loading");
    const QImage shown = s.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage& background = s.backgroundImage();
    // the icon's rectangle and the text band below it are bare background
    const QRect bare(25, 51, 670, 90);
    // QRect's bottom() and right() are the last pixels inside, hence <=: rows 51 to 140 and
    // columns 25 to 694. ASSERT stops at the first difference instead of reporting up to 60300 of
    // them.
    for (int y = bare.top(); y <= bare.bottom(); ++y) {
        for (int x = bare.left(); x <= bare.right(); ++x) {
            ASSERT_EQ(shown.pixel(x, y), background.pixel(x, y)) << x << "," << y;
        }
    }
    // the logotype and the message are drawn
    bool logotype = false;
    for (int x = 170; x < 550 && !logotype; ++x) {
        // Row 200 crosses the logotype, which spans 153 to 227.
        logotype = shown.pixel(x, 200) != background.pixel(x, 200);
    }
    EXPECT_TRUE(logotype);
    bool message = false;
    for (int y = 270; y < 300 && !message; ++y) {
        for (int x = 300; x < 420 && !message; ++x) {
            message = shown.pixel(x, y) != background.pixel(x, y);
        }
    }
    EXPECT_TRUE(message);
}

}  // namespace tst_splashscreen

namespace tst_splashscreen {

// Start-up with a window shows the screen only when the preference wants it;
// its steps appear as the screen's message.
TEST(SplashScreen, StartupFollowsThePreference)
{
    CvTest::SettingsFolder dir;
    // The path counts for QSettings objects made afterwards, so it is set before the preferences
    // are read and keeps the test out of the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    Cv::preferences.init(false);
    Cv::initAppResources();
    const bool noGui = Cv::Canzo::noGui;
    Cv::Canzo::noGui = false;

    // The caller owns the returned screen.
    std::unique_ptr<CvSplashScreen> splash(Cv::showStartupSplash());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    Cv::showStartupMessage(splash.get(), "Initializing main window…");
    EXPECT_EQ(splash->message(), "Initializing main window…");

    Cv::preferences.setPreference("ui/application/startup/showSplashScreen", false);
    EXPECT_EQ(Cv::showStartupSplash(), nullptr);
    // Wanted again before noGui is set, so that the next null can come from noGui alone.
    Cv::preferences.setPreference("ui/application/startup/showSplashScreen", true);
    Cv::Canzo::noGui = true;
    EXPECT_EQ(Cv::showStartupSplash(), nullptr);
    Cv::Canzo::noGui = noGui;
    QSettings().clear();
}

}  // namespace tst_splashscreen
