// The navigator: its strip without pages, the scale of side-by-side and
// stacked pages, clicks and drags of the marker, page numbers, and the
// preview use without a score view.

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QImage>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "mousedrag.h"
#include "notes/note.h"
#include "timeline/navigator.h"
#include "model/page.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "shortcut.h"
#include "timelinescores.h"
#include "canzo/windowtest.h"

namespace tst_navigator {

using namespace Cv;
using namespace CvTest;

// Exercises the navigator in two set-ups: built alone in an NScrollArea with a given score or
// none, and as the window's own strip, which openNavigator() shows through its toggle action over
// a score of rests. Tests of position convert between strip pixels and score coordinates with
// pageTransform(). Tests that compare renderings hide the marker first, so that a difference comes
// from the pages. nav stays null until a test has opened the window's strip, so marker() needs
// that step before it.
class NavigatorTest : public WindowTest
{
protected:
    // The orientation is a static shared by all tests in the process. Resetting it here also
    // covers a test that a failed ASSERT ended early; otherwise later tests would lay their pages
    // out stacked.
    void TearDown() override
    {
        Canzo::_verticalOrientation = false;
        WindowTest::TearDown();
    }
    // Opens a score of many measures and shows the navigator.
    Navigator* openNavigator(int measures = 200)
    {
        TimelineScore spec;
        spec.measures = measures;
        score = openWritten("pages.cvcx", timelineScoreXml(spec));
        EXPECT_NE(score, nullptr);
        QAction* toggle = getAction("toggle-navigator");
        toggle->setChecked(true);
        // setChecked() does not emit triggered, so the command is handed to the window explicitly,
        // after the action has its new state.
        window->cmd(toggle);
        QApplication::processEvents();
        nav = qobject_cast<Navigator*>(window->navigator());
        EXPECT_NE(nav, nullptr);
        return nav;
    }
    QRect marker() const { return nav->viewRectWidget()->geometry(); }
    // The part of the score the current view shows, in score coordinates, to be compared with the
    // marker mapped back through the strip's transform.
    QRectF shownArea() const
    {
        ScoreView* v = window->currentScoreView();
        return v->toLogicalRect(QRectF(v->rect()));
    }

    MasterScore* score = nullptr;
    Navigator* nav = nullptr;
};

TEST_F(NavigatorTest, WithoutPagesOnlyTheWindowColour)
{
    NScrollArea area;
    area.resize(200, 80);
    Navigator n(&area);
    n.setScore(nullptr);
    n.resize(150, 60);
    // Qt's defaults for an unrestricted widget: without a score the strip fixes no size of its
    // own, so the resize to 150 by 60 holds.
    EXPECT_EQ(n.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(n.minimumSize(), QSize(0, 0));
    QImage img(n.size(), QImage::Format_ARGB32);
    // A pixel the navigator failed to paint would stay red and differ from the window colour
    // checked in the two opposite corners.
    img.fill(Qt::red);
    n.render(&img);
    const QColor window = n.palette().color(QPalette::Window);
    EXPECT_EQ(img.pixelColor(0, 0), window);
    EXPECT_EQ(img.pixelColor(149, 59), window);
    EXPECT_TRUE(n.viewRectWidget()->geometry().isEmpty());
}

TEST_F(NavigatorTest, SideBySidePagesScaleToTheStripHeight)
{
    score = openWritten("pages.cvcx", timelineScoreXml(TimelineScore()));
    Page* last = score->pages().back();
    // The last page is placed and sized by hand, so the expected numbers do not depend on the
    // layout: it ends at x = 5000 and is 1400 high.
    last->setPos(4000, 0);
    last->bbox().setRect(0, 0, 1000, 1400);
    NScrollArea area;
    area.resize(300, 100);
    Navigator n(&area);
    area.show();
    n.setScore(score);
    n.resize(300, 100);
    EXPECT_DOUBLE_EQ(n.pageTransform().m11(), 100.0 / 1400.0);
    // The strip's height sets the scale: 5000 * 100 / 1400 is 357.14, cut to 357. Minimum and
    // maximum are equal, so the scroll area cannot squeeze the strip into its 300 pixels.
    EXPECT_EQ(n.width(), 357);
    EXPECT_EQ(n.minimumWidth(), 357);
    EXPECT_EQ(n.maximumWidth(), 357);
    // the preview has no marker, and clicks do nothing
    EXPECT_TRUE(n.viewRectWidget()->geometry().isEmpty());
    QSignalSpy moved(&n, &Navigator::viewRectMoved);
    // The point lies inside the 357 by 100 strip, so the missing signal is not due to a click that
    // went past it.
    QTest::mouseClick(&n, Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(NavigatorTest, ClicksInsideKeepOutsideCentreTheView)
{
    openNavigator();
    const QRect m = marker();
    ASSERT_FALSE(m.isEmpty());
    const QRectF before = shownArea();
    QTest::mouseClick(nav, Qt::LeftButton, Qt::NoModifier, m.center());
    EXPECT_EQ(shownArea(), before);

    // Three marker widths to the right of the marker, but at least 5 pixels before the strip's
    // end. A marker 60 wide at 0 has right() 59, which gives x = 239 in a strip that is long
    // enough.
    const QPoint at(std::min(nav->width() - 5, m.right() + 3 * m.width()), nav->height() / 2);
    QTest::mouseClick(nav, Qt::LeftButton, Qt::NoModifier, at);
    const QPointF wanted = nav->pageTransform().inverted().map(QPointF(at));
    // Two strip pixels in score units, to allow for rounding to whole pixels: at a scale of 100 /
    // 1400 that is 28 units.
    const double slack = 2.0 / nav->pageTransform().m11();
    EXPECT_NEAR(shownArea().center().x(), wanted.x(), slack);
    EXPECT_NEAR(marker().center().x(), at.x(), 2);
}

TEST_F(NavigatorTest, DragsStopAtBothEnds)
{
    openNavigator();
    const int w = nav->width();
    // A marker as wide as the strip would have no room to move, and the two end checks would mean
    // nothing.
    ASSERT_GT(w, marker().width());
    // Pressed on the marker itself, because a press elsewhere centres the view there and does not
    // pick the marker up where it is.
    QTest::mousePress(nav, Qt::LeftButton, Qt::NoModifier, marker().center());
    dragMouseTo(nav, marker().center() - QPoint(5000, 0));
    EXPECT_EQ(marker().left(), 0);
    dragMouseTo(nav, marker().center() + QPoint(w + 5000, 0));
    // QRect::right() is left + width - 1, so in a strip of 357 a marker 60 wide stops with its
    // left edge at 298.
    EXPECT_EQ(marker().right(), w);
    QTest::mouseRelease(nav, Qt::LeftButton, Qt::NoModifier, marker().center());
    // the view followed the marker to the end
    EXPECT_NEAR(shownArea().left(), nav->pageTransform().inverted().map(QPointF(marker().topLeft())).x(),
                2.0 / nav->pageTransform().m11());

    // a marker wider than the strip keeps covering it
    nav->setViewRect(nav->pageTransform().inverted().mapRect(QRectF(-50, 0, w + 200, 20)));
    QTest::mousePress(nav, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    dragMouseTo(nav, QPoint(60, 10));
    EXPECT_LE(marker().left(), 0);
    EXPECT_GE(marker().right(), w - 1);
    // 360 pixels to the left of the last position. Unchecked, a marker with its left edge at 0
    // would end at w - 161 and uncover the right part of the strip.
    dragMouseTo(nav, QPoint(-300, 10));
    EXPECT_LE(marker().left(), 0);
    EXPECT_GE(marker().right(), w - 1);
}

TEST_F(NavigatorTest, PageNumbersOnlyInPageModeWithTheOffset)
{
    openNavigator(60);
    // Counts the pixels that have exactly the layout break colour, with alpha masked out. Blended
    // edges of the digits do not count, so the tests ask for more than none or for none and not
    // for a fixed number.
    auto numberPixels = [this]() {
        QImage img(nav->size(), QImage::Format_ARGB32);
        nav->render(&img);
        int n = 0;
        const QRgb c = Canzo::layoutBreakColor.rgb();
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                n += (img.pixel(x, y) & 0xffffff) == (c & 0xffffff) ? 1 : 0;
            }
        }
        return n;
    };
    auto image = [this]() {
        QImage img(nav->size(), QImage::Format_ARGB32);
        nav->render(&img);
        return img;
    };
    nav->viewRectWidget()->hide();
    const int inPages = numberPixels();
    EXPECT_GT(inPages, 0);
    const QImage plain = image();
    score->setPageNumberOffset(7);
    // Nothing is laid out in between, so the new offset alone has to reach the picture.
    EXPECT_NE(image(), plain);
    score->setPageNumberOffset(0);
    window->switchLayoutMode(LayoutMode::LINE);
    // The navigator is told directly of the new layout, so the count does not depend on when the
    // window passes it on.
    nav->layoutChanged();
    EXPECT_EQ(numberPixels(), 0);
}

// Repaints come from the pages' pictures until the score changes: a
// selection made in the window shows at the next repaint, and pictures give
// what drawing the pages anew gives.
TEST_F(NavigatorTest, RepaintsShowTheScoresChanges)
{
    openNavigator(60);
    nav->viewRectWidget()->hide();
    auto image = [this]() {
        QImage img(nav->size(), QImage::Format_ARGB32);
        nav->render(&img);
        return img;
    };
    const QImage first = image();
    EXPECT_EQ(image(), first);
    // Makes the next repaint draw the pages anew, so the comparison sets fresh drawing against
    // kept pictures.
    nav->pagesChanged();
    EXPECT_EQ(image(), first);

    window->cmd(getAction("select-all"));
    // Lets pending updates from the command reach the navigator before it is rendered.
    QApplication::processEvents();
    ASSERT_FALSE(score->selection().isNone());
    const QImage selected = image();
    EXPECT_NE(selected, first);
    nav->pagesChanged();
    EXPECT_EQ(image(), selected);

    window->cmd(getAction("escape"));
    QApplication::processEvents();
    ASSERT_TRUE(score->selection().isNone());
    // The very first picture must come back, so no page keeps a trace of the selection.
    EXPECT_EQ(image(), first);
}

// After each edit the navigator keeps the pictures of the pages that draw
// as they did and shows exactly what drawing every page anew shows.
TEST_F(NavigatorTest, AfterAnEditEveryChangedPageIsDrawnAnew)
{
    openNavigator(600);
    nav->viewRectWidget()->hide();
    const int pages = score->npages();
    // Enough pages for the edit to fall on a later one, yet fewer than ten, so that the appending
    // below crosses to page numbers of two digits.
    ASSERT_GE(pages, 4);
    ASSERT_LT(pages, 10);
    auto image = [this]() {
        QImage img(nav->size(), QImage::Format_ARGB32);
        nav->render(&img);
        return img;
    };
    Measure* m = score->firstMeasure();
    // Goes three fifths into the score: 600 measures give 360 steps, which ends on measure index
    // 360.
    for (int i = 0; i < score->nmeasures() * 3 / 5; ++i) {
        m = m->nextMeasure();
    }
    // Looked up at each use, because an edit may put another element in its place. The result is
    // null while the measure still begins with a rest.
    auto note = [&m]() {
        Segment* s = m->first(SegmentType::ChordRest);
        Element* e = s ? s->element(0) : nullptr;
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->upNote() : nullptr;
    };
    auto restOn = [](Measure* in) {
        Segment* s = in->first(SegmentType::ChordRest);
        return s ? s->element(0) : nullptr;
    };
    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    // The order matters: colouring and raising need the note entered first, and the undo has to
    // follow the appending directly, since it takes back the latest command.
    const Edit edits[] = {
        { "a note entered on a later page",
          [&]() {
              score->startCmd();
              NoteVal nv(74);
              score->setNoteRest(m->first(SegmentType::ChordRest), 0, nv, Fraction(1, 4));
              score->endCmd();
              // in its own colour
              score->deselectAll();
          } },
        { "the note coloured",
          [&]() {
              // An ASSERT in a lambda leaves only that lambda: the failure is recorded and the
              // loop goes on to its picture checks.
              ASSERT_NE(note(), nullptr);
              score->startCmd();
              note()->undoChangeProperty(Pid::COLOR, QColor(Qt::red));
              score->endCmd();
          } },
        { "the note selected and raised",
          [&]() {
              score->select(note(), SelectType::SINGLE, 0);
              window->cmd(getAction("pitch-up"));
          } },
        // ten pages and more: every page number is drawn smaller
        { "measures appended up to a tenth page",
          [&]() {
              score->startCmd();
              // Aims at twelve pages, to be clear of the limit of ten. With 600 measures on 6
              // pages it adds 6 * 600 / 6 = 600, which doubles the score.
              score->appendMeasures((12 - pages) * score->nmeasures() / pages);
              score->endCmd();
              EXPECT_GE(score->npages(), 10);
          } },
        { "the appending undone", [&]() { window->cmd(getAction("undo")); } },
        { "a rest on the first page selected",
          [&]() { score->select(restOn(score->firstMeasure()), SelectType::SINGLE, 0); } },
        // from one page to another with nothing laid out
        { "a rest on the last page selected instead",
          [&]() { score->select(restOn(score->lastMeasure()), SelectType::SINGLE, 0); } },
    };
    QImage before = image();
    for (const Edit& edit : edits) {
        edit.make();
        QApplication::processEvents();
        const QImage after = image();
        // An edit that changed nothing visible would make the comparison after it pass without
        // testing anything.
        EXPECT_NE(after, before) << edit.name;
        nav->pagesChanged();
        // The first picture may mix kept and newly drawn pages, while this one is drawn anew
        // throughout. A page wrongly kept shows up as a difference.
        EXPECT_EQ(after, image()) << edit.name;
        before = after;
    }
}

// A score of many filled staves laid out anew: one repaint draws as many
// pages as it has time for and leaves the others blank; the repaints after
// it draw them, and the navigator shows every page as before.
TEST_F(NavigatorTest, PagesARepaintHasNoTimeForFollowAtTheNextPasses)
{
    TimelineScore spec;
    spec.parts.clear();
    // Twelve parts of one staff each, so the staff number in the notes' keys equals the part's
    // index.
    for (int i = 0; i < 12; ++i) {
        spec.parts.emplace_back(QString("Flute %1").arg(i + 1), "Flute");
    }
    spec.measures = 300;
    for (int m = 0; m < spec.measures; ++m) {
        for (int staff = 0; staff < 12; ++staff) {
            // 300 measures on 12 staves with four quarters each make 14400 notes, to keep one
            // repaint from getting through all pages.
            spec.notes.insert({ m, staff });
        }
    }
    score = openWritten("full.cvcx", timelineScoreXml(spec));
    ASSERT_NE(score, nullptr);
    QAction* toggle = getAction("toggle-navigator");
    toggle->setChecked(true);
    window->cmd(toggle);
    QApplication::processEvents();
    nav = qobject_cast<Navigator*>(window->navigator());
    ASSERT_NE(nav, nullptr);
    nav->viewRectWidget()->hide();
    auto image = [this]() {
        QImage img(nav->size(), QImage::Format_ARGB32);
        nav->render(&img);
        return img;
    };
    // every page drawn once, as many repaints as that takes
    QImage whole = image();
    // Two equal renderings in a row mean that no page is waiting any more; the limit of 50 ends
    // the loop if that does not happen.
    for (int i = 0; i < 50; ++i) {
        const QImage next = image();
        if (next == whole) {
            break;
        }
        whole = next;
    }
    EXPECT_EQ(image(), whole);

    nav->pagesChanged();
    // Depends on drawing time: the picture differs only while some pages are still blank after one
    // pass.
    EXPECT_NE(image(), whole) << "one repaint drew all " << score->npages() << " pages anew";
    // each repaint after it draws more of them
    bool back = false;
    for (int i = 0; i < 50 && !back; ++i) {
        // Pending events run between the passes, and image() then makes the next repaint itself.
        QApplication::processEvents();
        back = image() == whole;
    }
    EXPECT_TRUE(back) << "pages are still blank";
}

TEST_F(NavigatorTest, StackedPagesScrollVertically)
{
    openNavigator(120);
    Canzo::_verticalOrientation = true;
    // Called after the static is set, so that the pages are laid out again with the new
    // orientation.
    window->scorePageLayoutChanged();
    // A scroll area's widget is a child of its viewport, so the area is two parents up.
    auto area = qobject_cast<NScrollArea*>(nav->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    area->resize(120, 300);
    QApplication::processEvents();
    const Page* last = score->pages().back();
    const double m = nav->pageTransform().m11();
    EXPECT_DOUBLE_EQ(m, double(nav->width()) / last->bbox().width());
    // The width sets the scale here, and the strip ends below the last page, cut to whole pixels.
    // A strip 100 wide with pages 1000 wide gives 0.1; a last page at y = 4000 and 1400 high then
    // makes it 540 high.
    EXPECT_EQ(nav->height(), int((last->y() + last->bbox().height()) * m));
    EXPECT_EQ(nav->maximumHeight(), nav->height());
}

}  // namespace tst_navigator
