// The selection filter dock of the real window, offscreen: its check boxes
// show the score's filter, a toggle changes the filter and rebuilds a range
// selection, and the window keeps its place and its visibility.

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include "appglobals.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "canzo/pagescores.h"
#include "palette/palettewidget.h"
#include "edit/selection.h"
#include "edit/selectionfilter.h"
#include "selection/selectionlistwidget.h"
#include "selection/selectionwindow.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "canzo/scoreview/longscore.h"
#include "canzo/windowtest.h"

using namespace Cv;

namespace CvTest {

namespace {

// Twenty-three ones, 8388607: one bit for each of the rows 1 to 23. Tests mask filtered() with it
// so that higher bits play no part.
constexpr int allBits = (1 << 23) - 1;

// Clicks a row's check box as a user does.
void clickRow(QListWidget* list, int row)
{
    // The scroll comes first because the item's rectangle is relative to the viewport, and a row
    // outside it would get no click.
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    // The row's height stands for the width of the box's cell: a row 20 pixels high that starts at
    // 0 is clicked at x = 10. Further right the click would land on the text.
    const QPoint box(r.left() + r.height() / 2, r.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}

}  // namespace

class SelectionWindowTest : public WindowTest
{
protected:
    void TearDown() override
    {
        useFactorySettings = false;
        WindowTest::TearDown();
    }
    MasterScore* openMeasures(const QString& name, int measures)
    {
        PageScoreSpec spec;
        spec.measures = measures;
        return openWritten(name, pageScoreXml(spec));
    }
    // Expects rather than asserts, since a gtest ASSERT needs a function that returns void; the
    // tests assert the pointer again before they use it.
    SelectionWindow* openWindow()
    {
        window->showSelectionWindow(true);
        SelectionWindow* w = window->selectionWindow();
        EXPECT_NE(w, nullptr);
        return w;
    }
};

TEST_F(SelectionWindowTest, RowsShowTheScoresFilter)
{
    MasterScore* score = openMeasures("a.cvcx", 2);
    ASSERT_NE(score, nullptr);
    SelectionWindow* sw = openWindow();
    ASSERT_NE(sw, nullptr);
    QListWidget* list = sw->list();
    ASSERT_EQ(list->count(), 24);
    EXPECT_EQ(list->item(0)->text(), "All");
    EXPECT_EQ(list->item(1)->text(), "Voice 1");
    EXPECT_EQ(list->item(23)->text(), "Grace Notes");
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), -1);
    // Row n carries bit n - 1: row 1 holds 1 << 0 = 1, row 23 holds 1 << 22 = 4194304.
    for (int row = 1; row < 24; ++row) {
        EXPECT_EQ(list->item(row)->data(Qt::UserRole).toInt(), 1 << (row - 1)) << row;
        EXPECT_EQ(QString(SelectionFilter::label(SelectionFilterType(1 << (row - 1)))), list->item(row)->text());
    }

    // The bits to put in the filter, the state "All" must then show, and how many of the 23 other
    // rows must be checked.
    struct Case {
        int filter;
        Qt::CheckState all;
        int checkedRows;
    };
    // -1 has all bits set, so its lower 23 give the same picture as allBits; 1 leaves Voice 1
    // alone and "All" in between.
    for (const Case& c : { Case { allBits, Qt::Checked, 23 }, Case { 0, Qt::Unchecked, 0 },
                           Case { 1, Qt::PartiallyChecked, 1 }, Case { -1, Qt::Checked, 23 } }) {
        SelectionFilter& f = score->selectionFilter();
        // Clear bits are written as well as set ones, so nothing of the case before remains.
        for (int bit = 0; bit < 23; ++bit) {
            f.setFiltered(SelectionFilterType(1 << bit), c.filter & (1 << bit));
        }
        // The filter was changed behind the window's back; giving it the same score again must
        // read the boxes anew.
        sw->setScore(score);
        EXPECT_EQ(list->item(0)->checkState(), c.all) << c.filter;
        int checked = 0;
        for (int row = 1; row < 24; ++row) {
            checked += list->item(row)->checkState() == Qt::Checked ? 1 : 0;
        }
        EXPECT_EQ(checked, c.checkedRows) << c.filter;
    }
    // The last case set all the bits, so a box that wrote back while being filled would show here.
    EXPECT_EQ(score->selectionFilter().filtered() & allBits, allBits) << "showing writes nothing";
}

TEST_F(SelectionWindowTest, TogglesChangeTheFilterAndTheRangeSelection)
{
    LongScore spec;
    spec.harmony = true;
    MasterScore* score = openWritten("long.cvcx", longScoreXml(spec));
    ASSERT_NE(score, nullptr);
    SelectionWindow* sw = openWindow();
    ASSERT_NE(sw, nullptr);
    QListWidget* list = sw->list();

    // The second RANGE selection extends the first, from the first measure to the last.
    score->select(score->firstMeasure(), SelectType::RANGE, 0);
    score->select(score->lastMeasure(), SelectType::RANGE, 1);
    ASSERT_TRUE(score->selection().isRange());
    const int rangeCount = score->selection().elements().size();
    // Forty chord symbols are to leave the range below, so at least as many elements must remain
    // for the loop over them to mean something.
    ASSERT_GE(rangeCount, 80);
    // Toggling the filter must add no undo step; the count is compared after the click.
    const int undoSteps = score->undoStack()->count();

    // Row 9 stands for bit 8, the value 256.
    clickRow(list, 9);   // Chord Symbols off
    EXPECT_FALSE(score->selectionFilter().isFiltered(SelectionFilterType::CHORD_SYMBOL));
    EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(score->selection().isRange());
    EXPECT_EQ(score->selection().elements().size(), rangeCount - 40) << "the chord symbols left the range";
    for (Element* e : score->selection().elements()) {
        EXPECT_NE(e->type(), ElementType::HARMONY);
    }
    EXPECT_FALSE(score->undoStack()->active()) << "the command bracket is closed";
    EXPECT_EQ(score->undoStack()->count(), undoSteps);

    clickRow(list, 9);   // and on again
    EXPECT_EQ(score->selection().elements().size(), rangeCount);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);

    // "All" clears and sets all 23 bits
    clickRow(list, 0);
    // "All" was checked before the click, so this first click clears the bits and the next one
    // sets them again.
    EXPECT_EQ(score->selectionFilter().filtered() & allBits, 0);
    for (int row = 1; row < 24; ++row) {
        EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked) << row;
    }
    clickRow(list, 0);
    EXPECT_EQ(score->selectionFilter().filtered() & allBits, allBits);

    // a list selection keeps its elements
    score->deselectAll();
    // Counts the elements added, one from each measure, which ends the loop at 25.
    std::vector<Element*> notes;
    for (Measure* m = score->firstMeasure(); m && notes.size() < 25; m = m->nextMeasure()) {
        Segment* s = m->first(SegmentType::ChordRest);
        notes.push_back(s->element(0));
        score->select(s->element(0), SelectType::ADD);
    }
    ASSERT_TRUE(score->selection().isList());
    // Taken before the click, to compare the same elements in the same order afterwards.
    const QList<Element*> before = score->selection().elements();
    ASSERT_EQ(before.size(), 25);
    // Row 1 is the first voice, to which all selected elements belong: track 0 is where they were
    // taken from. A range would lose them.
    clickRow(list, 1);
    EXPECT_FALSE(score->selectionFilter().isFiltered(SelectionFilterType::FIRST_VOICE));
    EXPECT_EQ(score->selection().elements(), before);
    EXPECT_FALSE(score->undoStack()->active());
}

TEST_F(SelectionWindowTest, WithoutAScoreOnlyTheBoxChanges)
{
    SelectionWindow* sw = openWindow();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->score(), nullptr);
    QListWidget* list = sw->list();
    // Read rather than assumed, as no score has filled the boxes yet.
    const Qt::CheckState before = list->item(5)->checkState();
    clickRow(list, 5);
    EXPECT_NE(list->item(5)->checkState(), before);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    sw->setScore(nullptr);
    EXPECT_NE(list->item(5)->checkState(), before) << "null shows nothing new";

    // the window follows the current score
    MasterScore* score = openMeasures("a.cvcx", 2);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(sw->score(), score);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
}

TEST_F(SelectionWindowTest, FocusSizeAndPlace)
{
    // Qt takes the backend before the first Quick window is built, so this stands before the
    // palette is shown.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    window->showPalette(true);
    QDockWidget* palette = window->findChild<PaletteWidget*>();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    SelectionWindow* sw = openWindow();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(window->dockWidgetArea(sw), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(window->tabifiedDockWidgets(sw).contains(palette));
    EXPECT_TRUE(getAction("toggle-selection-window")->isChecked());

    // Starts on another row, so that a current row of 0 afterwards can come from the focus alone.
    sw->list()->setCurrentRow(7);
    sw->list()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(sw->list()->currentRow(), 0);

    // A global, put back after the check so that later tests see their own scale. 255 is 170 times
    // 1.5.
    const double scaling = guiScaling;
    guiScaling = 1.5;
    EXPECT_EQ(sw->sizeHint(), QSize(255, 255));
    guiScaling = scaling;

    sw->close();
    EXPECT_FALSE(getAction("toggle-selection-window")->isChecked());
    getAction("toggle-selection-window")->trigger();
    EXPECT_TRUE(sw->isVisible());
    // Showing the dock again must reuse the window, not make a second one.
    EXPECT_EQ(window->findChildren<SelectionWindow*>().size(), 1);

    // visible at exit: shown again at the next start
    useFactorySettings = false;
    window->writeSettings();
    EXPECT_TRUE(QSettings().value("MainWindow/showSelectionWindow").toBool());
    auto next = std::make_unique<Cantovia>();
    next->readSettings();
    ASSERT_NE(next->selectionWindow(), nullptr);
    // The second main window is never shown, so its docks cannot be visible; isHidden tells
    // whether the dock itself was asked to hide.
    EXPECT_FALSE(next->selectionWindow()->isHidden());
}

}  // namespace CvTest
