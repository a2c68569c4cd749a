// The palette dock in the real window: the default palettes shown, a
// palette opened by its header and a cell clicked onto the selected note
// of a long score, checked in the score saved and reopened.

#include <gtest/gtest.h>

#include <QAction>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "articulation.h"
#include "cvquickview.h"
#include "palette/palettetreemodel.h"
#include "palette/palettewidget.h"
#include "palette/paletteworkspace.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "viewroad.h"

namespace tst_palettedock {

using namespace Cv;
using namespace CvTest;

class PaletteDock : public ViewRoad
{
protected:
    void SetUp() override
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        ViewRoad::SetUp();
        ASSERT_TRUE(open(LongScore()));
    }
    CvQuickView* view() const { return window->paletteWidget()->getView(); }
    // Items made by views are visual children only: searched by those.
    static QQuickItem* find(QQuickItem* i, const QString& name)
    {
        if (!i || i->objectName() == name) {
            return i;
        }
        for (QQuickItem* c : i->childItems()) {
            if (QQuickItem* f = find(c, name)) {
                return f;
            }
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(view()->rootObject(), name); }
    // Waits for the item and clicks its middle.
    QQuickItem* click(const QString& name)
    {
        QQuickItem* i = nullptr;
        if (!QTest::qWaitFor([&]() { return (i = item(name)) && i->isVisible() && i->width() > 0; }, 5000)) {
            ADD_FAILURE() << "no item " << qPrintable(name);
            return nullptr;
        }
        // the view places new items when it next polishes
        QCoreApplication::processEvents();
        QTest::qWait(20);
        const QPoint at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, at);
        return i;
    }
};

TEST_F(PaletteDock, ShowsTheDefaultPalettesAndHidesAgain)
{
    window->showPalette(true);
    PaletteWidget* dock = window->paletteWidget();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), "palette-widget");
    EXPECT_EQ(dock->windowTitle(), "Palettes");
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    ASSERT_EQ(view()->status(), QQuickView::Ready);
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    ASSERT_EQ(user->rowCount(), 25);
    EXPECT_EQ(user->index(0, 0).data().toString(), "Clefs");
    EXPECT_EQ(user->rowCount(user->index(0, 0)), 24);
    QQuickItem* tree = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (tree = item("paletteTree")) != nullptr; }, 5000));
    EXPECT_EQ(tree->property("count").toInt(), 25);

    window->showPalette(false);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(getAction("toggle-palette")->isChecked());
    // made once, only shown and hidden afterwards
    window->showPalette(true);
    EXPECT_EQ(window->paletteWidget(), dock);
    EXPECT_TRUE(getAction("toggle-palette")->isChecked());
}

TEST_F(PaletteDock, ClickingACellAppliesItToTheSelectedNote)
{
    window->showPalette(true);
    // wide enough for rows of cells
    window->resizeDocks({ window->paletteWidget() }, { 320 }, Qt::Horizontal);
    QCoreApplication::processEvents();
    Chord* target = nullptr;
    int beat = 0;
    for (; beat < 4 && !target; ++beat) {
        target = chord(5, beat);
    }
    --beat;
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    const int steps = score->undoStack()->doneCount();
    const QByteArray before = writtenScore(score);

    // the palette opens by its header
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    const QModelIndex articulations = user->index(5, 0);
    ASSERT_EQ(articulations.data().toString(), "Articulations");
    EXPECT_FALSE(articulations.data(PaletteTreeModel::PaletteExpandedRole).toBool());
    ASSERT_NE(click("paletteHeader:Articulations"), nullptr);
    EXPECT_TRUE(articulations.data(PaletteTreeModel::PaletteExpandedRole).toBool());

    QQuickItem* cell = click("paletteCell:Staccato above");
    ASSERT_NE(cell, nullptr);
    // the cell was inside the view, where the click landed
    EXPECT_LT(cell->mapToScene(QPointF(cell->width(), cell->height())).y(), view()->height());
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    const Chord* c = chord(5, beat, 0, back);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->articulations().size(), 1u);
    EXPECT_EQ(c->articulations().front()->symId(), SymId::articStaccatoAbove);
    // its neighbour got nothing
    if (const Chord* next = chord(6, 0, 0, back)) {
        EXPECT_TRUE(next->articulations().empty());
    }
    window->currentScoreView()->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
}

TEST_F(PaletteDock, SearchOpensMatchingPalettesAndAppliesTheFirstCell)
{
    window->showPalette(true);
    window->resizeDocks({ window->paletteWidget() }, { 320 }, Qt::Horizontal);
    Chord* target = chord(7, 0);
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    const int steps = score->undoStack()->doneCount();

    QQuickItem* field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (field = item("paletteSearchField")) != nullptr; }, 5000));
    field->setProperty("text", "staccato");
    QAbstractItemModel* shown = window->getPaletteWorkspace()->mainPaletteModel();
    // the palettes holding a match, each with its matching cells only
    QStringList palettes;
    for (int i = 0; i < shown->rowCount(); ++i) {
        palettes << shown->index(i, 0).data().toString();
    }
    EXPECT_EQ(palettes, (QStringList { "Articulations" }));
    ASSERT_EQ(shown->rowCount(shown->index(0, 0)), 6);
    EXPECT_EQ(shown->index(0, 0, shown->index(0, 0)).data(Qt::ToolTipRole).toString(), "Staccato above");
    // a search shows the cells of collapsed palettes
    QQuickItem* grid = item("paletteGrid:Articulations");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());

    window->cmd(getAction("apply-current-palette-element"));
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    ASSERT_EQ(target->articulations().size(), 1u);
    EXPECT_EQ(target->articulations().front()->symId(), SymId::articStaccatoAbove);

    // an emptied field shows every palette again
    field->setProperty("text", "");
    EXPECT_EQ(shown->rowCount(), 25);
}

}  // namespace tst_palettedock
