/*
 * Grabs the canvas as an image and judges the drawing by the colours of its pixels. The fixture
 * gives each test a fresh canvas of 200 x 100 with smoothing off; a test sets pitches or events,
 * takes a picture and counts pixels near a colour in a region. Pixel positions assume a device
 * pixel ratio of 1. A separate test checks the clicks of a label.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "clickablelabel.h"
#include "easeinoutcanvas.h"
#include "prefs/preferences.h"

namespace tst_easeinoutcanvas {

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Both edges of area are included, as QRect's right() and bottom() are its last pixels; area must
// lie inside the image.
int countNear(const QImage& img, const QRect& area, const QColor& c, int tolerance)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += near(img.pixelColor(x, y), c, tolerance);
        }
    }
    return n;
}

class EaseInOutCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cv::preferences.init(true);
        Cv::preferences.setPreference("ui/canvas/misc/antialiasedDrawing", false);
        canvas.resize(200, 100);
        canvas.show();
    }
    QImage picture() { return canvas.grab().toImage(); }

    Cv::EaseInOutCanvas canvas;
    const QColor lineColor = QColor::fromRgbF(0.125, 0.455, 0.741);
    // About (227, 238, 247) in 8 bits: a tolerance of 3 keeps it apart from white.
    const QColor barColor = QColor::fromRgbF(0.891, 0.932, 0.968);
    const QColor letterColor = QColor::fromRgbF(0.31, 0.157, 0.066);
};

TEST_F(EaseInOutCanvasTest, PitchRowsAndLetters)
{
    canvas.setPitchDelta(4);
    canvas.setBottomPitch(55);
    // one event: neither bars nor curves
    canvas.setEvents({ 0 });
    const QImage img = picture();
    const QColor background = img.pixelColor(190, 50);
    // the pitch lines: a faint grey across the canvas
    std::vector<int> lines;
    for (int y = 2; y < 98; ++y) {
        if (img.pixelColor(195, y) != background) {
            lines.push_back(y);
        }
    }
    // Delta 4 makes five rows of 98 / 5 = 19.6 pixels; the boundaries 19.6, 39.2, 58.8 and 78.4
    // show up at the next whole pixel.
    EXPECT_EQ(lines, (std::vector<int>{ 20, 40, 59, 79 }));

    // from the bottom: G, blank, A, blank, B, C; baselines h2 (1 - k / 5) + 4.6
    const bool expected[] = { true, false, true, false, true, true };
    for (int k = 0; k <= 5; ++k) {
        const int baseline = int(98.0 * (1.0 - k / 5.0) + 4.6);
        // The outer cells reach past the picture and are clipped: for k = 0 the baseline is 102
        // and rows 93 to 101 shrink to 93 to 98, for k = 5 it is 4 and rows -5 to 3 shrink to 0 to
        // 3.
        const QRect cell = QRect(2, baseline - 9, 12, 9) & QRect(0, 0, 200, 99);
        EXPECT_EQ(countNear(img, cell, letterColor, 60) > 0, expected[k]) << k;
    }
    // letters of 12 pixels: a capital is about 9 high
    int top = 100;
    int bottom = -1;
    const int baseA = int(98.0 * 0.6 + 4.6);
    for (int y = baseA - 14; y <= baseA + 1; ++y) {
        for (int x = 2; x < 14; ++x) {
            if (near(img.pixelColor(x, y), letterColor, 60)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // With no letter pixel found, top and bottom keep 100 and -1, the height comes out as -100 and
    // this check fails.
    EXPECT_GE(bottom - top + 1, 7);
    EXPECT_LE(bottom - top + 1, 11);
}

TEST_F(EaseInOutCanvasTest, EventsDrawBarsAndSteps)
{
    canvas.setPitchDelta(4);
    canvas.setEvents({});
    QImage img = picture();
    // without events the curve itself
    EXPECT_GT(countNear(img, img.rect(), lineColor, 8), 50);

    canvas.setEvents({ 0 });
    img = picture();
    EXPECT_EQ(countNear(img, img.rect(), lineColor, 8), 0);
    // The region starts at x = 20, right of the letters' cells, which end at x = 13.
    EXPECT_EQ(countNear(img, QRect(20, 2, 170, 96), barColor, 3), 0);

    canvas.setEvents({ 0, 2, 4 });
    img = picture();
    EXPECT_GT(countNear(img, img.rect(), lineColor, 8), 100);
    EXPECT_GT(countNear(img, QRect(20, 2, 170, 96), barColor, 3), 1000);
}

TEST(ClickableLabel, AnyButtonClicks)
{
    Cv::ClickableLabel l;
    l.setText("Option");
    l.show();
    QSignalSpy clicked(&l, &Cv::ClickableLabel::clicked);
    for (Qt::MouseButton b : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        QTest::mousePress(&l, b);
        QTest::mouseRelease(&l, b);
    }
    // The spy is not cleared between the buttons, so their clicks add up.
    EXPECT_EQ(clicked.count(), 3);
}

}  // namespace tst_easeinoutcanvas
