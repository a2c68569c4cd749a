// The zoom box, its validator, the default zoom and the main window's zoom
// operations on the current view.

#include <cmath>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "scoreview/scoreview.h"
#include "windowtest.h"
#include "scoreview/zoombox.h"
#include "scoreview/zoomvalidator.h"

namespace tst_zoom {

using namespace Cv;

TEST(ZoomValidator, TypedTexts)
{
    const struct {
        const char* text;
        int percent;
        ZoomIndex index;
        QValidator::State state;
    } cases[] = {
        { "", 0, ZoomIndex::ZOOM_FREE, QValidator::Intermediate },
        { "%", 0, ZoomIndex::ZOOM_FREE, QValidator::Intermediate },
        { "abc", 0, ZoomIndex::ZOOM_FREE, QValidator::Invalid },
        { "12.5", 0, ZoomIndex::ZOOM_FREE, QValidator::Invalid },
        { "6", 6, ZoomIndex::ZOOM_FREE, QValidator::Intermediate },
        { "7", 7, ZoomIndex::ZOOM_FREE, QValidator::Acceptable },
        { "150", 150, ZoomIndex::ZOOM_150, QValidator::Acceptable },
        { "150%", 150, ZoomIndex::ZOOM_150, QValidator::Acceptable },
        { "137", 137, ZoomIndex::ZOOM_FREE, QValidator::Acceptable },
        { "40001", 40001, ZoomIndex::ZOOM_FREE, QValidator::Intermediate },
        { "40000%", 40000, ZoomIndex::ZOOM_FREE, QValidator::Acceptable },
    };
    for (const auto& c : cases) {
        const ZoomValidator::Result r = ZoomValidator::validationHelper(c.text);
        EXPECT_EQ(r.percent, c.percent) << c.text;
        EXPECT_EQ(r.index, c.index) << c.text;
        EXPECT_EQ(r.state, c.state) << c.text;
    }
}

class ZoomBoxAlone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }
    QTemporaryDir dir;
};

TEST_F(ZoomBoxAlone, DefaultZoomOfThePreferences)
{
    const struct {
        int type;
        int level;
        ZoomIndex index;
        const char* freeText;
    } cases[] = {
        { 0, 137, ZoomIndex::ZOOM_FREE, "137%" },
        { 0, 400, ZoomIndex::ZOOM_400, "400%" },
        { 0, 100, ZoomIndex::ZOOM_100, "100%" },
        { 1, 50, ZoomIndex::ZOOM_PAGE_WIDTH, "100%" },
        { 2, 50, ZoomIndex::ZOOM_WHOLE_PAGE, "100%" },
        { 3, 50, ZoomIndex::ZOOM_TWO_PAGES, "100%" },
        { 9, 50, ZoomIndex::ZOOM_100, "100%" },
    };
    for (const auto& c : cases) {
        preferences.setPreference("ui/canvas/zoomDefaultType", c.type);
        preferences.setPreference("ui/canvas/zoomDefaultLevel", c.level);
        ZoomBox box;
        EXPECT_EQ(box.currentIndex(), int(c.index)) << c.type << " " << c.level;
        EXPECT_EQ(box.itemText(int(ZoomIndex::ZOOM_FREE)), c.freeText) << c.type << " " << c.level;
        EXPECT_EQ(box.count(), 13);
        EXPECT_EQ(box.itemData(int(ZoomIndex::ZOOM_150)).value<ZoomIndex>(), ZoomIndex::ZOOM_150);
    }
}

TEST_F(ZoomBoxAlone, FreeTextAndSignals)
{
    ZoomBox box;
    QSignalSpy spy(&box, &ZoomBox::zoomChanged);
    box.setLogicalZoom(ZoomIndex::ZOOM_FREE, 1.125);
    EXPECT_EQ(box.itemText(int(ZoomIndex::ZOOM_FREE)), "112%");
    box.setLogicalZoom(ZoomIndex::ZOOM_FREE, 1.135);
    EXPECT_EQ(box.itemText(int(ZoomIndex::ZOOM_FREE)), "114%");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<ZoomIndex>(), ZoomIndex::ZOOM_FREE);
    EXPECT_DOUBLE_EQ(spy.at(1).at(1).toDouble(), 1.135);
    // the same level again is no change without a window
    box.setLogicalZoom(ZoomIndex::ZOOM_FREE, 1.135);
    EXPECT_EQ(spy.count(), 2);
    // choosing an item gives its index with the remembered level
    box.setCurrentIndex(int(ZoomIndex::ZOOM_200));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).value<ZoomIndex>(), ZoomIndex::ZOOM_200);
    EXPECT_DOUBLE_EQ(spy.at(2).at(1).toDouble(), 1.135);
}

class ZoomWindow : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
        view = window->currentScoreView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(window->zoomBox(), nullptr);
    }
    void typeZoom(const QString& text)
    {
        QLineEdit* edit = window->zoomBox()->lineEdit();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    ScoreView* view = nullptr;
};

TEST_F(ZoomWindow, PageWidthToggleReturnsToThePreviousZoom)
{
    view->resize(800, 500);
    window->setZoom(ZoomIndex::ZOOM_150, 0.0);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.5);
    window->setZoomWithToggle(ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);
    const double pageWidth = view->logicalZoomLevel();
    EXPECT_GT(pageWidth, 0.0);
    EXPECT_NE(pageWidth, 1.5);
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomIndex::ZOOM_PAGE_WIDTH));
    window->setZoomWithToggle(ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_150);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.5);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), pageWidth);
}

TEST_F(ZoomWindow, UnchangedZoomKeepsThePreviousOne)
{
    window->setZoom(ZoomIndex::ZOOM_200, 0.0);
    window->setZoom(ZoomIndex::ZOOM_100, 0.0);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_200);
    window->setZoom(ZoomIndex::ZOOM_100, 0.0);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_200);
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), 2.0);
}

TEST_F(ZoomWindow, TypedLevels)
{
    typeZoom("6");
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_100);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.0);
    typeZoom("40001");
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.0);
    typeZoom("7");
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 0.07);
    EXPECT_EQ(window->zoomBox()->itemText(int(ZoomIndex::ZOOM_FREE)), "7%");
    typeZoom("150%");
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_150);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.5);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_FREE);
    // the view clamps what the box accepts
    typeZoom("40000%");
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 400.0);
}

TEST_F(ZoomWindow, StepsSnapToTheTable)
{
    preferences.setPreference("ui/canvas/zoomPrecisionKeyboard", 2);
    window->zoomBySteps(1);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_NEAR(view->logicalZoomLevel(), std::sqrt(2.0), 1e-9);
    EXPECT_EQ(window->zoomBox()->itemText(int(ZoomIndex::ZOOM_FREE)), "141%");
    window->zoomBySteps(1);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_200);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 2.0);
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomIndex::ZOOM_200));
    window->zoomBySteps(-4);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_50);
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), 2.0);
}

}  // namespace tst_zoom
