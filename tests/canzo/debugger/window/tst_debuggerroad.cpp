// The debugger on the program's own road: a clef of a long score clicked in
// the score view of the real window (experimental mode), shown through
// Edit > Debugger, hidden and moved from its view, each change taken back
// with Ctrl+Z in the main window, and the score saved and reopened.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "appglobals.h"
#include "clef.h"
#include "debugger/clefview.h"
#include "debugger/debugger.h"
#include "debugger/segmentview.h"
#include "scoreview/zoomindex.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_debuggerroad {

using namespace Cv;
using namespace CvTest;

// The long score with a bass clef before beat 3 of measure 20 on the first staff.
QString scoreWithClef(const LongScore& shape)
{
    QString xml = longScoreXml(shape);
    int at = -1;
    for (int i = 0; i < 20; ++i) {
        at = xml.indexOf("<Measure><voice>", at + 1);
    }
    for (int i = 0; i < 2; ++i) {
        at = xml.indexOf("</Chord>", at) + int(qstrlen("</Chord>"));
    }
    xml.insert(at, "<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>");
    return xml;
}

// Pixels of a colour inside a rectangle of an image.
bool sameColour(QRgb p, const QColor& c)
{
    return std::abs(qRed(p) - c.red()) <= 8 && std::abs(qGreen(p) - c.green()) <= 8 && std::abs(qBlue(p) - c.blue()) <= 8;
}

int pixelsOf(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            n += sameColour(img.pixel(x, y), c);
        }
    }
    return n;
}

// The leftmost column of the rectangle with a pixel of the colour; -1 for none.
int firstColumnOf(const QImage& img, const QRect& r, const QColor& c)
{
    const QRect in = r.intersected(img.rect());
    for (int x = in.left(); x <= in.right(); ++x) {
        for (int y = in.top(); y <= in.bottom(); ++y) {
            if (sameColour(img.pixel(x, y), c)) {
                return x;
            }
        }
    }
    return -1;
}

class DebuggerRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        savedExperimental = enableExperimental;
        enableExperimental = true;
        ViewRoad::SetUp();
        getAction("undo")->setShortcut(QKeySequence::Undo);
    }
    void TearDown() override
    {
        getAction("undo")->setShortcuts(QList<QKeySequence>());
        ViewRoad::TearDown();
        enableExperimental = savedExperimental;
    }
    // The view's image, after the pending repaints.
    QImage page()
    {
        QApplication::processEvents();
        return view->grab().toImage();
    }
    QRect drawn(const Element* e) const
    {
        return view->canvasMatrix().mapRect(e->canvasBoundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    // Where the view draws an element's layout position: its box without the user offset.
    QRect atLayout(const Element* e) const
    {
        return view->canvasMatrix().mapRect(e->canvasBoundingRect().translated(-e->offset())).toAlignedRect();
    }
    // The first column of the page drawn in the colour near the element's
    // layout position, counted from the left edge of that position.
    int inkFromLayout(const Element* e, const QColor& c)
    {
        const QImage img = page();
        const QRect r = atLayout(e);
        const int x = firstColumnOf(img, r.adjusted(-8, -2, int(4 * view->physicalZoomLevel()) + 8, 2), c);
        return x < 0 ? -1000 : x - r.left();
    }
    // The pixels of the colour where the view draws the element.
    int inkOf(const Element* e, const QColor& c)
    {
        const QImage img = page();
        return pixelsOf(img, drawn(e), c);
    }
    void undoInWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    static Clef* clefOf(Score* s)
    {
        Measure* m = s->firstMeasure();
        for (int i = 1; i < 20; ++i) {
            m = m->nextMeasure();
        }
        for (Segment* seg = m->first(SegmentType::Clef); seg; seg = seg->next(SegmentType::Clef)) {
            if (seg->element(0)) {
                return static_cast<Clef*>(seg->element(0));
            }
        }
        return nullptr;
    }

    bool savedExperimental = false;
};

TEST_F(DebuggerRoad, HideAndMoveAClefFromItsViewAndTakeBothBack)
{
    const LongScore shape;
    score = openWritten("long.cvcx", scoreWithClef(shape));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_GE(score->nmeasures(), 40);
    Clef* clef = clefOf(score);
    ASSERT_NE(clef, nullptr);
    ASSERT_EQ(clef->clefType(), ClefType::F);
    const QPointF layoutPos = clef->ipos();

    // close up on the clef, as a user zooms in to pick it
    view->setLogicalZoom(ZoomIndex::ZOOM_800, 8.0, QPointF());
    const double scale = view->physicalZoomLevel();
    ASSERT_GT(2.5 * scale, 3.0) << "a move the page can show";
    const QPointF c = clef->canvasBoundingRect().center();
    view->setOffset(view->width() / 2.0 - c.x() * scale, view->height() / 2.0 - c.y() * scale);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    QApplication::processEvents();
    ASSERT_EQ(score->selection().element(), clef) << "the click selects the clef";

    QAction* entry = menuEntry("Debugger");
    ASSERT_NE(entry, nullptr) << "Edit > Debugger in experimental mode";
    entry->trigger();
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_TRUE(debugger->isVisible());
    window->showElementContext(score->selection().element());
    auto clefView = qobject_cast<ClefView*>(debugger->elementView(ElementType::CLEF));
    ASSERT_NE(clefView, nullptr);
    EXPECT_EQ(debugger->findChild<QStackedWidget*>()->currentWidget(), clefView);
    EXPECT_EQ(clefView->findChild<QLabel*>("address")->text(), QString::number(quintptr(clef), 16));
    EXPECT_EQ(debugger->windowTitle(), "Debugger: Clef");
    // a jump of the view shows its target in the view of the target's type, and back
    QTest::mouseClick(clefView->findChild<QPushButton*>("parentButton"), Qt::LeftButton);
    auto segmentView = qobject_cast<SegmentView*>(debugger->findChild<QStackedWidget*>()->currentWidget());
    ASSERT_NE(segmentView, nullptr);
    EXPECT_EQ(segmentView->shownElement(), clef->parent());
    EXPECT_EQ(segmentView->findChild<QLabel*>("segmentType")->text(), "Clef");
    window->showElementContext(clef);
    ASSERT_EQ(debugger->findChild<QStackedWidget*>()->currentWidget(), clefView);

    const int steps = score->undoStack()->count();
    const QColor shownColour = clef->curColor();
    const int shownPixels = inkOf(clef, shownColour);
    ASSERT_GT(shownPixels, 100) << "the clef is drawn in its colour";
    const int atStart = inkFromLayout(clef, shownColour);
    ASSERT_GE(atStart, -8);

    QCheckBox* visible = clefView->findChild<QCheckBox*>("visible");
    ASSERT_TRUE(visible->isChecked());
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_FALSE(clef->visible());
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_TRUE(getAction("undo")->isEnabled());
    const QColor hiddenColour = clef->curColor();
    ASSERT_NE(hiddenColour, shownColour);
    EXPECT_LT(inkOf(clef, shownColour), shownPixels / 10) << "the page no longer shows the clef as shown";
    EXPECT_GT(inkOf(clef, hiddenColour), shownPixels / 2) << "but as hidden";
    EXPECT_EQ(inkFromLayout(clef, hiddenColour), atStart);

    QDoubleSpinBox* offsetx = clefView->findChild<QDoubleSpinBox*>("offsetx");
    offsetx->setFocus();
    offsetx->selectAll();
    QTest::keyClicks(offsetx, "2.5");
    QTest::keyClick(offsetx, Qt::Key_Return);
    EXPECT_EQ(clef->offset().x(), 2.5);
    EXPECT_EQ(clef->ipos(), layoutPos) << "the layout position stays";
    EXPECT_EQ(score->undoStack()->count(), steps + 2);
    EXPECT_NEAR(inkFromLayout(clef, hiddenColour) - atStart, 2.5 * view->physicalZoomLevel(), 1.5)
        << "the page shows the clef moved";

    // undo may scroll the view and change the selection: the page is read
    // where and in the colour the engine now draws the clef
    undoInWindow();
    EXPECT_EQ(clef->offset().x(), 0.0);
    EXPECT_FALSE(clef->visible());
    // picked again to tell it from the staff lines
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    ASSERT_TRUE(clef->selected());
    EXPECT_EQ(clef->curColor(), hiddenColour);
    EXPECT_EQ(inkFromLayout(clef, hiddenColour), atStart) << "the page shows the clef back at its layout position";
    {
        Clef* reread = clefOf(reopen("hidden.cvcx"));
        ASSERT_NE(reread, nullptr);
        EXPECT_FALSE(reread->visible()) << "the change not taken back is saved";
        EXPECT_EQ(reread->offset().x(), 0.0);
    }

    undoInWindow();
    EXPECT_TRUE(clef->visible());
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    ASSERT_TRUE(clef->selected());
    EXPECT_EQ(clef->curColor(), shownColour);
    EXPECT_GT(inkOf(clef, shownColour), shownPixels / 2) << "the page shows the clef again";
    Clef* reread = clefOf(reopen("shown.cvcx"));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->visible());
}

}  // namespace tst_debuggerroad
