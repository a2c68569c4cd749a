// The zoom box, its validator, the default zoom and the main window's zoom
// operations on the current view.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "model/page.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"
#include "viewroad.h"
#include "windowtest.h"
#include "scoreview/zoombox.h"
#include "scoreview/zoomvalidator.h"
#include "settingsfolder.h"

namespace tst_zoom {

using namespace Cv;

// Tests zoom in layers: the parsing of typed text, then the zoom box by itself on settings in a
// folder of its own, then the window, where the box and the current view have to agree. The box
// shows percentages while the view holds factors, so 150% is 1.5. A zoom is an index plus a level:
// for table entries the index decides, and the level counts only for ZOOM_FREE. The last fixture
// opens the long score, since keeping a scrolled corner and fitting two pages need more than one
// page.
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
        // Both settings are process-wide and QSettings objects that already exist keep their path,
        // so this has to come before a test touches the preferences.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }
    CvTest::SettingsFolder dir;
};

TEST_F(ZoomBoxAlone, DefaultZoomOfThePreferences)
{
    // Type 0 takes the level as a percentage and looks for a table entry: 137 has none and stays
    // free, while 400 selects ZOOM_400 and also labels the free entry "400%". Types 1 to 3 ignore
    // the level 50, and the unknown type 9 falls back to 100%.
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
        // Built anew in each round, after the preferences are set, because the default zoom is
        // read on construction.
        ZoomBox box;
        // The enumerators of ZoomIndex double as row numbers of the box, so their order and that
        // of the entries have to stay the same.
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
    // Halves go to the even neighbour: 1.125 is 112.5 percent and shows "112%", while 1.135 is
    // 113.5 percent and shows "114%". Rounding halves up would show "113%" for the first.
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
    // The signal carries the remembered 1.135 and not 2.0, so a receiver has to take the level of
    // a table entry from the index.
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
    // Clears the line first, or the keys would be added to the percentage already shown. The
    // characters pass through the validator one by one, so each beginning of a valid entry has to
    // be allowed, and Return commits the text.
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
    // The level 0.0 is ignored here, since ZOOM_150 brings its own 1.5.
    window->setZoom(ZoomIndex::ZOOM_150, 0.0);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.5);
    window->setZoomWithToggle(ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);
    const double pageWidth = view->logicalZoomLevel();
    EXPECT_GT(pageWidth, 0.0);
    // Makes sure that page width differs from 1.5; otherwise the return to 1.5 below would prove
    // nothing.
    EXPECT_NE(pageWidth, 1.5);
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomIndex::ZOOM_PAGE_WIDTH));
    window->setZoomWithToggle(ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_150);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 1.5);
    // Current and previous zoom have changed places, level included, so the toggle can go back and
    // forth.
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), pageWidth);
}

TEST_F(ZoomWindow, UnchangedZoomKeepsThePreviousOne)
{
    window->setZoom(ZoomIndex::ZOOM_200, 0.0);
    window->setZoom(ZoomIndex::ZOOM_100, 0.0);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_200);
    // Setting the current zoom again must not move it into the previous one; that would turn 200%
    // into 100% there and leave the toggle nothing to return to.
    window->setZoom(ZoomIndex::ZOOM_100, 0.0);
    EXPECT_EQ(view->previousZoomIndex(), ZoomIndex::ZOOM_200);
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), 2.0);
}

TEST_F(ZoomWindow, TypedLevels)
{
    // "6" is only an intermediate text, below the accepted 7, so Return leaves the zoom at its
    // initial 100%. "40001" fails in the same way at the upper end.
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
    // 40000 / 100 = 400.0, the top of the range the validator accepts.
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), 400.0);
}

TEST_F(ZoomWindow, StepsSnapToTheTable)
{
    // Two steps per doubling make each step a factor of sqrt(2). From 1.0 one step gives 1.414,
    // which is no table entry, and the second gives 2.0, which has to become ZOOM_200 despite the
    // rounding of the product. Four steps back divide by 4 and land on ZOOM_50.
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
    // The four steps count as one change of zoom, so the previous level is 2.0 and not a level on
    // the way.
    EXPECT_DOUBLE_EQ(view->previousLogicalZoomLevel(), 2.0);
}


// The long score, scrolled down and along with nothing selected: a zoom
// keeps the canvas point at the view's top-left corner there.
class ZoomRoad : public CvTest::ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        ASSERT_TRUE(open(CvTest::LongScore()));
        ASSERT_GE(score->pages().size(), 2);
        // the standard keys of the zoom commands
        getAction("zoomin")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
        getAction("zoomout")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
        // Shortcuts fire only in an active window, so this has to precede the key cases.
        activate();
    }
    void TearDown() override
    {
        getAction("zoomin")->setShortcuts(QList<QKeySequence>());
        getAction("zoomout")->setShortcuts(QList<QKeySequence>());
        ViewRoad::TearDown();
    }
    QPointF topLeft() const { return view->toLogical(QPointF(0.0, 0.0)); }

public:
    // Public because the test's lambdas call it through a ZoomRoad pointer, which C++ doesn't
    // allow for protected members even in a derived test class. For '+' and '-' the Qt key codes
    // equal the character codes.
    void key(int k, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(view, Qt::Key(k), mods);
        QApplication::processEvents();
    }
    // The zoom box's entry chosen as a user does.
    void chooseInZoomBox(ZoomIndex index)
    {
        ZoomBox* box = window->zoomBox();
        // Finds the row by the stored ZoomIndex; findData gives -1 if there is none, which the
        // next line catches.
        const int row = box->findData(QVariant::fromValue(index));
        ASSERT_GE(row, 0);
        box->setCurrentIndex(row);
        QApplication::processEvents();
    }
};

TEST_F(ZoomRoad, ScrolledViewKeepsItsTopLeftCorner)
{
    const struct {
        const char* name;
        std::function<void(ZoomRoad*)> zoom;
    } cases[] = {
        { "zoom box 200%", [](ZoomRoad* t) { t->chooseInZoomBox(ZoomIndex::ZOOM_200); } },
        { "Ctrl++", [](ZoomRoad* t) { t->key('+', Qt::ControlModifier); } },
        { "Ctrl+-", [](ZoomRoad* t) { t->key('-', Qt::ControlModifier); } },
        { "page width", [](ZoomRoad* t) { getAction("zoom-page-width")->trigger(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 150%, so that every route has a change of level to make.
        window->setZoom(ZoomIndex::ZOOM_150, 0.0);
        score->deselectAll();
        // a screen down and a bit to the right, as the keys and wheel scroll
        view->setOffset(-0.25 * view->physicalZoomLevel() * score->pages().front()->width(),
                        -1.3 * view->physicalZoomLevel() * score->pages().front()->height());
        const QPointF before = topLeft();
        const double oldLevel = view->physicalZoomLevel();
        c.zoom(this);
        // Without a change of level the corner would stay put by itself and the checks below would
        // pass for nothing.
        ASSERT_NE(view->physicalZoomLevel(), oldLevel) << "the view zoomed";
        // One and a half view pixels in canvas units at the new zoom; at a physical level of 3
        // that is 0.5 units.
        const double tolerance = 1.5 / view->physicalZoomLevel();
        EXPECT_NEAR(topLeft().y(), before.y(), tolerance) << "no vertical jump";
        const double pageWidth = view->physicalZoomLevel() * score->pages().front()->width();
        // The horizontal place is compared only if the page is wider than the view. After page
        // width both are about equal, and the extra pixel keeps rounding from letting that case
        // in.
        if (pageWidth > view->width() + 1) {
            EXPECT_NEAR(topLeft().x(), before.x(), tolerance) << "no horizontal jump";
        }
    }
}

// Two Pages shows two pages of the style's size side by side or stacked,
// the gaps between them included, and fills the view in one direction.
TEST_F(ZoomRoad, TwoPagesFitsTwoPagesOfEveryLayout)
{
    const bool savedVertical = Canzo::_verticalOrientation;
    const struct {
        bool vertical;
        double width;
        double height;
    } cases[] = { { false, 8.27, 11.69 }, { true, 8.27, 11.69 }, { false, 11.69, 8.27 }, { true, 11.69, 8.27 } };
    // With a view ratio of 1.79, two upright pages side by side (16.54 x 11.69, ratio 1.41) are
    // limited by the height and two wide ones (23.38 x 8.27, ratio 2.83) by the width, gaps left
    // aside. So both limits get their turn.
    view->resize(1000, 560);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "stacked " : "side by side ") + std::to_string(c.width));
        Canzo::_verticalOrientation = c.vertical;
        score->startCmd();
        score->undoChangeStyleVal(Sid::pageWidth, c.width);
        score->undoChangeStyleVal(Sid::pageHeight, c.height);
        score->endCmd();
        // The orientation is a plain static that is set outside the command, so the pages are laid
        // out again before their positions are read.
        score->doLayout();
        ASSERT_GE(score->pages().size(), 2);
        view->setOffset(0.0, 0.0);
        chooseInZoomBox(ZoomIndex::ZOOM_TWO_PAGES);
        ASSERT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_TWO_PAGES);
        const double mag = view->physicalZoomLevel();
        const Page* p0 = score->pages()[0];
        const Page* p1 = score->pages()[1];
        // Each page's box is relative to the page; moved by its position and united, the two span
        // the canvas area of both pages with the real gap between them.
        const QRectF two = p0->bbox().translated(p0->pos()).united(p1->bbox().translated(p1->pos()));
        EXPECT_NEAR(p0->width(), c.width * DPI, 1e-6);
        EXPECT_LE(two.width() * mag, view->width() + 0.5);
        EXPECT_LE(two.height() * mag, view->height() + 0.5);
        // Side by side, the fit reserves the larger of the odd and even gaps, which may be more
        // than the gap between these two pages. Hence the formula below instead of the united
        // width.
        const double gap = c.vertical ? Canzo::verticalPageGap
                                      : std::max(Canzo::horizontalPageGapOdd, Canzo::horizontalPageGapEven);
        const double widest = c.vertical ? two.width() * mag : (2.0 * p0->width() + gap) * mag;
        const double tallest = c.vertical ? (2.0 * p0->height() + gap) * mag : two.height() * mag;
        // The limits above would also hold for a zoom that is far too small; this one requires
        // that the pages fill the view in at least one direction, to within a pixel.
        EXPECT_TRUE(std::abs(widest - view->width()) < 1.0 || std::abs(tallest - view->height()) < 1.0)
            << widest << " x " << tallest << " in " << view->width() << " x " << view->height();
        // and shows both of them whole
        const QRectF drawn(view->toPhysical(two.topLeft()), view->toPhysical(two.bottomRight()));
        EXPECT_TRUE(QRectF(view->rect()).adjusted(-1.0, -1.0, 1.0, 1.0).contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        // Moves the box off Two Pages, since choosing the row that is already current would signal
        // nothing and the next layout would not be fitted.
        window->setZoom(ZoomIndex::ZOOM_100, 0.0);
    }
    // The static outlives the fixture, so the saved orientation goes back for the tests that
    // follow.
    Canzo::_verticalOrientation = savedVertical;
    score->doLayout();
}

}  // namespace tst_zoom
