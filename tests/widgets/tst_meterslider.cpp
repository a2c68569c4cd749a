/*
 * Drives Rir::MeterSlider with synthetic events and checks the result in grabbed images, recorded
 * paint rectangles and signal counts. Widgets are 214 pixels high, which leaves 200 meter rows, 7
 * to 206, and the expected rows in the tests are counted from there. The two helpers at namespace
 * level split colours by blue: isMeter accepts colours without any, whiteRows finds the white peak
 * line. Each test builds its own slider, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include "meterslider.h"

namespace tst_meterslider {

// Counts the paint events of a widget and keeps their rectangles.
class PaintCounter : public QObject
{
public:
    // In order of delivery; a test clears it between steps, so that each check sees only the
    // paints since the last one.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            rects << static_cast<QPaintEvent*>(e)->rect();
        }
        // False passes the event on, so the widget still paints itself while it is watched.
        return false;
    }
};

// Meter colours have no blue; the scale and any background have.
bool isMeter(const QColor& c)
{
    // Dark red (128, 0, 0) of an unlit row counts, white (255, 255, 255) and black do not.
    return c.alpha() == 255 && c.blue() == 0 && (c.red() > 0 || c.green() > 0);
}

TEST(MeterSlider, OnlyChangedLevelsRepaintTheMeterStrip)
{
    Rir::MeterSlider m;
    m.resize(60, 214);
    m.show();
    // Delivers the first paint of the shown widget before the filter goes in; otherwise it could
    // be counted as a repaint of the meter.
    QApplication::processEvents();
    PaintCounter counter;
    m.installEventFilter(&counter);
    m.setMeterVal(0, 0.5, 0.7);
    QApplication::processEvents();
    ASSERT_EQ(counter.rects.size(), 1);
    // Only the strip, not the whole 60 by 214 widget: 214 less 7 rows at either end leaves 200.
    EXPECT_EQ(counter.rects.at(0), QRect(18, 7, 20, 200));
    counter.rects.clear();
    m.setMeterVal(0, 0.5, 0.7);
    // Gives a queued repaint the chance to arrive; without it an empty list would prove nothing.
    QApplication::processEvents();
    EXPECT_TRUE(counter.rects.isEmpty());
    // a channel beyond the count is ignored
    m.setMeterVal(1, 0.9, 0.9);
    m.setMeterVal(-1, 0.9, 0.9);
    QApplication::processEvents();
    EXPECT_TRUE(counter.rects.isEmpty());
    m.removeEventFilter(&counter);
}

TEST(MeterSlider, LevelsLightTheColumn)
{
    Rir::MeterSlider m;
    m.resize(60, 214);
    m.show();
    const int x = 25;

    m.setMeterVal(0, 1.0, 0.0);
    QImage img = m.grab().toImage();
    // lit from kh/2 to h - kh/2: red at the top, green at the bottom
    EXPECT_GE(img.pixelColor(x, 7).red(), 240);
    EXPECT_LE(img.pixelColor(x, 7).green(), 20);
    // Row 206 is the last of the strip, 7 + 200 - 1.
    EXPECT_GT(img.pixelColor(x, 206).green(), 200);
    EXPECT_LT(img.pixelColor(x, 206).red(), 60);

    m.setMeterVal(0, 0.0, 0.0);
    img = m.grab().toImage();
    // An unlit row keeps its hue at about half strength, so the top is still red, near 128 instead
    // of at least 240.
    EXPECT_NEAR(img.pixelColor(x, 7).red(), 128, 4);
    EXPECT_LE(img.pixelColor(x, 7).green(), 20);
    EXPECT_LT(img.pixelColor(x, 206).green(), 140);
    // no peak line: nothing white in the column
    for (int y = 0; y < img.height(); ++y) {
        ASSERT_NE(img.pixelColor(x, y), QColor(Qt::white)) << y;
    }
    // a peak at -20 dB draws its line
    m.setMeterVal(0, 0.0, 0.1);
    img = m.grab().toImage();
    int white = 0;
    for (int y = 0; y < img.height(); ++y) {
        white += img.pixelColor(x, y) == QColor(Qt::white);
    }
    EXPECT_GT(white, 0);
}

// The rows of a column that show the peak line.
std::vector<int> whiteRows(const QImage& img, int x)
{
    // Filled from the top down, so front() is the upper edge of the line and back() the lower one.
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y) {
        if (img.pixelColor(x, y) == QColor(Qt::white)) {
            rows.push_back(y);
        }
    }
    return rows;
}

TEST(MeterSlider, ResetPeaksPutsThemOnTheLevel)
{
    Rir::MeterSlider m;
    m.resize(60, 214);
    m.show();
    // -20 dB lights 150 of 200 rows, -6 dB 185
    m.setMeterVal(0, 0.1, 0.5);
    // The peak 0.5 is about -6 dB and fills 185 of 200 rows, so its line lies at row 7 + 200 - 185
    // = 22.
    std::vector<int> rows = whiteRows(m.grab().toImage(), 25);
    // front() and back() are undefined on an empty vector, so the test has to stop here if no line
    // was drawn.
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), 22);
    EXPECT_GE(rows.back(), 21);
    m.resetPeaks();
    const QImage img = m.grab().toImage();
    rows = whiteRows(img, 25);
    ASSERT_FALSE(rows.empty());
    // The level 0.1 is -20 dB and fills 150 rows: 7 + 200 - 150 = 57. The peak line has dropped
    // from 22 to there.
    EXPECT_LE(rows.front(), 57);
    EXPECT_GE(rows.back(), 57);
    EXPECT_LE(rows.back(), 58);
    // the lit bar starts right there
    EXPECT_TRUE(isMeter(img.pixelColor(25, 59)));
}

TEST(MeterSlider, ColumnsAndScaleLayout)
{
    struct Case {
        int channels;
        int firstMeterX;
        int lastMeterX;
        int scaleX;
    };
    // In both layouts the scale begins five pixels right of the last meter column: 38 + 5 = 43 for
    // one channel, 37 + 5 = 42 for two.
    const Case cases[] = {{1, 18, 38, 43}, {2, 18, 37, 42}};
    for (const Case& c : cases) {
        Rir::MeterSlider m;
        m.setChannel(c.channels);
        // A colour made of blue alone can't pass isMeter, so scale and meter can't be mistaken for
        // each other at the sampled points.
        m.setScaleColor(QColor(0, 0, 200));
        m.setValue(0.0);
        m.resize(70, 214);
        m.show();
        const QImage img = m.grab().toImage();
        const int y = 100;
        EXPECT_TRUE(isMeter(img.pixelColor(c.firstMeterX, y))) << c.channels;
        EXPECT_TRUE(isMeter(img.pixelColor(c.lastMeterX, y))) << c.channels;
        EXPECT_FALSE(isMeter(img.pixelColor(c.lastMeterX + 1, y))) << c.channels;
        EXPECT_NE(img.pixelColor(c.scaleX - 1, y), QColor(0, 0, 200)) << c.channels;
        EXPECT_EQ(img.pixelColor(c.scaleX, y), QColor(0, 0, 200)) << c.channels;
        // Seven pixels on from the left edge, counting it, the scale must still have its colour; a
        // thinner scale would fail.
        EXPECT_EQ(img.pixelColor(c.scaleX + 6, y), QColor(0, 0, 200)) << c.channels;
    }
}

TEST(MeterSlider, PressOnTheMetersIsNoDrag)
{
    Rir::MeterSlider m;
    m.resize(60, 214);
    m.show();
    QSignalSpy clicked(&m, &Rir::MeterSlider::meterClicked);
    QSignalSpy pressed(&m, &Rir::Slider::sliderPressed);
    QSignalSpy changed(&m, &Rir::AbstractSlider::valueChanged);
    // x = 10 lies left of the first meter column at 18 and still counts as a press on the meters.
    QTest::mousePress(&m, Qt::LeftButton, {}, QPoint(10, 100));
    // 80 pixels up with the button held: a slider drag would change the value, which the count of
    // valueChanged rules out.
    QTest::mouseMove(&m, QPoint(10, 20));
    QTest::mouseRelease(&m, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    // x = 45 is on the scale, which starts at 43 with one channel. Here the press begins a slider
    // drag and adds no meter click.
    QTest::mousePress(&m, Qt::LeftButton, {}, QPoint(45, 100));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseRelease(&m, Qt::LeftButton, {}, QPoint(45, 100));
}

}  // namespace tst_meterslider
