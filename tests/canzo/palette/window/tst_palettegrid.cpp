// The cell grids of the palette dock and their "More" popups in the real
// window: cells stretched to fill rows, the "More" button's place, drops
// moving and copying cells, pools and custom cells added from the popup.
// Drops are handed to the grid's drop handling with the data of the model's
// cells: the loop of a real drag does not run in the test's window system.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDrag>
#include <QImage>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QMessageBox>
#include <QItemSelectionModel>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include "marks/articulation.h"
#include "palette/abstractpalettecontroller.h"
#include "palette/filterpalettetreemodel.h"
#include "palette/palettepanel.h"
#include "palette/palettetreemodel.h"
#include "palette/palettewidget.h"
#include "palette/paletteworkspace.h"
#include "undo/undo.h"
#include "canzo/scoreview/animationclock.h"
#include "palettedock.h"
#include "modalscript.h"
#include "testutil.h"

namespace tst_palettegrid {

using namespace Cv;
using namespace CvTest;

class PaletteCells : public PaletteDock
{
protected:
    QQuickItem* grid(const QString& name) const { return item("paletteGrid:" + name); }
    // Calls a function of a declarative item with as many arguments as given.
    static QVariant call(QObject* o, const char* fn, const QVariantList& a = {})
    {
        QVariant r;
        const auto arg = [&a](int i) { return Q_ARG(QVariant, a.at(i)); };
        bool ok = false;
        switch (a.size()) {
        case 0: ok = QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, r)); break;
        case 1: ok = QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, r), arg(0)); break;
        case 2: ok = QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, r), arg(0), arg(1)); break;
        case 6:
            ok = QMetaObject::invokeMethod(o, fn, Q_RETURN_ARG(QVariant, r), arg(0), arg(1), arg(2), arg(3), arg(4),
                                           arg(5));
            break;
        default: ADD_FAILURE() << "no call with " << a.size() << " arguments";
        }
        EXPECT_TRUE(ok) << fn;
        return r;
    }
    static QQuickItem* cellAt(QQuickItem* grid, int i)
    {
        QQuickItem* c = nullptr;
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, c), Q_ARG(int, i));
        return c;
    }
    static QVariant obj(QObject* o) { return QVariant::fromValue(o); }
    QVariantMap cellData(const QString& palette, int row) const
    {
        return shown()->index(row, 0, paletteNamed(palette)).data(PaletteTreeModel::MimeDataRole).toMap();
    }
    static std::string str(const QStringList& l) { return l.join("|").toStdString(); }
    QStringList tips(const QString& palette) const
    {
        QStringList t;
        const QModelIndex p = paletteNamed(palette);
        for (int i = 0; i < shown()->rowCount(p); ++i) {
            t << shown()->index(i, 0, p).data(Qt::ToolTipRole).toString();
        }
        return t;
    }
    // Drags data from source (a cell, or none for the score) over the
    // grid to (x, y) and drops it; answers the action of each step.
    QList<int> dragDrop(QQuickItem* g, const QVariantMap& data, QObject* source, QPointF at,
                        int proposed = Qt::MoveAction, bool drop = true)
    {
        const int supported = Qt::CopyAction | Qt::MoveAction;
        QList<int> r;
        r << call(g, "dragEnter", { data, proposed, supported, obj(source), at.x(), at.y() }).toInt();
        // the grid lays out the placeholder before the pointer moves on
        QTest::qWait(200);
        r << call(g, "dragMove", { data, proposed, supported, obj(source), at.x(), at.y() }).toInt();
        if (drop) {
            r << call(g, "drop", { data, obj(source) }).toInt();
            // the source's drag ends after the drop
            if (source) {
                call(source, "finishDrag");
            }
        }
        QCoreApplication::processEvents();
        return r;
    }
    // A new palette of `cells` cells from Articulations, `cellWidth` wide.
    QQuickItem* customPalette(const QString& name, int cells, int cellWidth)
    {
        PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
        user->insertRows(0, 1);
        user->setData(user->index(0, 0), name, Qt::DisplayRole);
        user->findPalettePanel(user->index(0, 0))->setGrid(QSize(cellWidth, 40));
        AbstractPaletteController* c = window->getPaletteWorkspace()->getMainPaletteController();
        for (int i = 0; i < cells; ++i) {
            EXPECT_TRUE(c->insert(paletteNamed(name), -1, cellData("Articulations", i), Qt::MoveAction));
        }
        shown()->setData(paletteNamed(name), true, PaletteTreeModel::PaletteExpandedRole);
        QQuickItem* g = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&]() { return (g = grid(name)) && g->isVisible(); }, 5000));
        return g;
    }
    // Whether the list has still to bring a palette into view or to lay its
    // rows out again: its timers run.
    bool listBusy() const
    {
        for (QObject* o : tree->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (o->inherits("QQmlTimer") && o->property("running").toBool()) {
                return true;
            }
        }
        return false;
    }
    // Scrolls the list to the palette, ListView's positioning mode given,
    // once the grids have grown and the list has brought a palette just
    // expanded into view.
    void scrollTo(const QString& palette, int mode)
    {
        EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && !listBusy(); }, 5000)) << "the list still moves";
        QMetaObject::invokeMethod(tree, "positionViewAtIndex", Q_ARG(int, paletteNamed(palette).row()),
                                  Q_ARG(int, mode));
        QTest::qWait(50);
    }
    static constexpr int top = 0;
    static constexpr int bottom = 2;
    QQuickItem* clickMore(const QString& palette)
    {
        scrollTo(palette, bottom);
        return click("paletteMoreButton:" + palette);
    }
    static double right(QQuickItem* i) { return i->x() + i->width(); }
    // The palettes made whose top is not where the one above ends.
    QStringList misplacedPalettes() const
    {
        QStringList misplaced;
        const double spacing = tree->property("spacing").toDouble();
        QQuickItem* above = nullptr;
        for (int row = 0; row < shown()->rowCount(); ++row) {
            QQuickItem* p = nullptr;
            QMetaObject::invokeMethod(tree, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, p), Q_ARG(int, row));
            if (p && above && std::abs(p->y() - (above->y() + above->height() + spacing)) > 0.5) {
                misplaced << shown()->index(row, 0).data().toString();
            }
            above = p;
        }
        return misplaced;
    }
    // cells that moved slide to their places first
    static void settle() { QTest::qWait(400); }
    // Calls `look` at every frame the dock's window draws while it lives.
    class EachFrame
    {
    public:
        EachFrame(QQuickWindow* w, std::function<void()> look)
            : c(QObject::connect(w, &QQuickWindow::afterSynchronizing, w, std::move(look), Qt::DirectConnection))
        {
        }
        ~EachFrame() { QObject::disconnect(c); }

    private:
        QMetaObject::Connection c;
    };
    static QColor colour(QQuickItem* i) { return i->property("color").value<QColor>(); }
    static double opacity(QQuickItem* cell) { return find(cell, "paletteCellOverlay")->opacity(); }
    static QColor border(QQuickItem* i) { return i->property("border").value<QObject*>()->property("color").value<QColor>(); }
};

TEST_F(PaletteCells, CellsStretchToFillTheRowAndMoreTakesFreeCellsOrARowOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    QQuickItem* g = customPalette("Ten", 10, 40);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(shown()->rowCount(paletteNamed("Ten")), 10);
    g->setWidth(230);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return cellAt(g, 9) != nullptr; }, 5000));
    // 40 + 30 / 5: five cells a row, the fifth ending at the grid's edge
    EXPECT_EQ(g->property("cellWidth").toInt(), 46);
    EXPECT_EQ(g->property("ncolumns").toInt(), 5);
    for (int i : { 4, 9 }) {
        QQuickItem* c = cellAt(g, i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(right(c), 230) << i;
    }
    EXPECT_EQ(cellAt(g, 5)->x(), 0);
    EXPECT_EQ(cellAt(g, 5)->y(), 40);
    // grid lines between the stretched cells, the last at the right edge
    QQuickItem* background = find(g, "paletteBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(call(background, "verticalLines").toList(), (QVariantList { 46, 92, 138, 184, 230 }));

    // two full rows: "More" gets a row of its own, starting on a cell boundary
    QQuickItem* more = item("paletteMoreButton:Ten");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    const double mw = g->property("moreButtonWidth").toDouble();
    EXPECT_GT(mw, 0);
    EXPECT_EQ(g->height(), 3 * 40);
    EXPECT_EQ(more->y() + more->height(), 120);
    EXPECT_EQ(more->height(), 39);
    EXPECT_EQ(right(more), 230);
    EXPECT_EQ(int(more->x() - 1) % 46, 0);
    EXPECT_GE(more->width(), mw - 1);

    // a cell less: the free cells of the last row take it when they suffice
    AbstractPaletteController* c = window->getPaletteWorkspace()->getMainPaletteController();
    const int free = int(std::ceil(mw / 46));
    ASSERT_LE(free, 4);
    for (int n = 10; n > 10 - free; --n) {
        c->remove(shown()->index(0, 0, paletteNamed("Ten")));
    }
    settle();
    ASSERT_EQ(shown()->rowCount(paletteNamed("Ten")), 10 - free);
    EXPECT_EQ(g->property("count").toInt(), 10 - free);
    EXPECT_EQ(g->height(), 2 * 40);
    EXPECT_EQ(more->y() + more->height(), 80);
    EXPECT_EQ(right(more), 230);

    // cells and "More" in one row: the cells keep their width
    while (shown()->rowCount(paletteNamed("Ten")) > 2) {
        c->remove(shown()->index(0, 0, paletteNamed("Ten")));
    }
    settle();
    ASSERT_LT(2 * 40 + mw, 230);
    EXPECT_EQ(g->property("cellWidth").toInt(), 40);
    EXPECT_EQ(g->height(), 40);
    EXPECT_EQ(more->height(), 40);
    EXPECT_EQ(right(cellAt(g, 1)), 80);
}

TEST_F(PaletteCells, PalettesSlidingDownEndBelowAPaletteThatChangedHeightMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    shown()->setData(paletteNamed("Clefs"), true, PaletteTreeModel::PaletteExpandedRole);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return grid("Clefs") && grid("Clefs")->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return misplacedPalettes().isEmpty(); }, 2000));

    // the palettes slide down under the new one; Clefs grows, then shrinks, on the way
    for (const bool expand : { false, true }) {
        SCOPED_TRACE(expand ? "growing" : "shrinking");
        user->insertRows(0, 1);
        user->setData(user->index(0, 0), "New", Qt::DisplayRole);
        QTest::qWait(40);
        shown()->setData(paletteNamed("Clefs"), expand, PaletteTreeModel::PaletteExpandedRole);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return misplacedPalettes().isEmpty(); }, 2000))
            << str(misplacedPalettes());
    }
    // the "More" button below the grid is not covered by the next palette
    const QString next = shown()->index(paletteNamed("Clefs").row() + 1, 0).data().toString();
    ASSERT_NE(clickMore("Clefs"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&]() {
        const QModelIndex open = tree->property("expandedPopupIndex").value<QModelIndex>();
        return open.isValid() && open.row() == paletteNamed("Clefs").row();
    }, 2000)) << "covered by " << qPrintable(next);
}

TEST_F(PaletteCells, EmptyGridsInviteDropsOrSayThereIsNothing)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    QQuickItem* g = customPalette("Empty", 0, 40);
    ASSERT_NE(g, nullptr);
    QQuickItem* text = find(g, "paletteEmptyText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->property("text").toString(),
              "Drag and drop any element here\n(Use Ctrl+Shift to add custom element from the score)");
    EXPECT_EQ(g->height(), 40);

    // a pool lacking nothing: all of the master's clefs added first
    PaletteWorkspace* ws = window->getPaletteWorkspace();
    const QModelIndex clefs = paletteNamed("Clefs");
    ASSERT_TRUE(clefs.isValid());
    FilterPaletteTreeModel* pool = ws->poolPaletteModel(clefs);
    ASSERT_NE(pool, nullptr);
    const QModelIndex poolClefs = ws->poolPaletteIndex(clefs, pool);
    EXPECT_EQ(pool->rowCount(poolClefs), 11);
    AbstractPaletteController* c = ws->getMainPaletteController();
    for (int i = 0; i < pool->rowCount(poolClefs); ++i) {
        ASSERT_TRUE(c->insert(paletteNamed("Clefs"), -1,
                              pool->index(i, 0, poolClefs).data(PaletteTreeModel::MimeDataRole).toMap(),
                              Qt::MoveAction));
    }
    EXPECT_EQ(shown()->rowCount(paletteNamed("Clefs")), 35);
    delete pool;
    shown()->setData(paletteNamed("Clefs"), true, PaletteTreeModel::PaletteExpandedRole);
    ASSERT_NE(clickMore("Clefs"), nullptr);
    QQuickItem* poolGrid = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (poolGrid = anywhere("paletteGrid:pool")) && poolGrid->isVisible(); }, 5000));
    EXPECT_EQ(poolGrid->property("count").toInt(), 0);
    QQuickItem* none = find(poolGrid, "paletteEmptyText");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->property("text").toString(), "No elements");
}

TEST_F(PaletteCells, CellsDroppedInsideMoveAndScoreElementsAreRefusedWhileAnotherPopupIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* g = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (g = grid("Articulations")) && g->isVisible(); }, 5000));
    const QStringList before = tips("Articulations");
    const int n = before.size();
    ASSERT_GE(n, 20);

    // the first cell dropped past the last lands at the end
    QQuickItem* first = cellAt(g, 0);
    ASSERT_NE(first, nullptr);
    const QPointF end(g->width() - 2, g->height() - 2);
    EXPECT_EQ(dragDrop(g, cellData("Articulations", 0), first, end), (QList<int> { Qt::MoveAction, Qt::MoveAction, Qt::MoveAction }));
    QStringList moved = before;
    moved.move(0, n - 1);
    EXPECT_EQ(str(tips("Articulations")), str(moved));
    EXPECT_FALSE(g->property("placeholder").value<QObject*>()->property("active").toBool());
    EXPECT_EQ(g->state(), "default");

    // dropped on the third cell it lands there
    settle();
    QQuickItem* last = cellAt(g, n - 1);
    QQuickItem* third = cellAt(g, 2);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(third, nullptr);
    const QPointF onThird = third->mapToItem(g, QPointF(third->width() / 2, third->height() / 2));
    dragDrop(g, cellData("Articulations", n - 1), last, onThird);
    EXPECT_EQ(str(tips("Articulations")), str(before.mid(1, 2) + before.mid(0, 1) + before.mid(3)));

    // an element of the score is copied in as a custom cell
    Note* nt = note(3, 0);
    ASSERT_NE(nt, nullptr);
    const QVariantMap fromScore { { "application/cantovia/symbol", nt->mimeData(QPointF()) } };
    EXPECT_EQ(dragDrop(g, fromScore, nullptr, end, Qt::CopyAction).value(2), int(Qt::CopyAction));
    ASSERT_EQ(shown()->rowCount(paletteNamed("Articulations")), n + 1);
    EXPECT_TRUE(shown()->index(n, 0, paletteNamed("Articulations")).data(PaletteTreeModel::CustomRole).toBool());

    // another palette's "More" popup open: the score is refused, moves go on
    shown()->setData(paletteNamed("Clefs"), true, PaletteTreeModel::PaletteExpandedRole);
    ASSERT_NE(clickMore("Clefs"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return anywhere("paletteGrid:pool") && anywhere("paletteGrid:pool")->isVisible(); }, 5000));
    EXPECT_TRUE(g->property("externalDropBlocked").toBool());
    EXPECT_EQ(dragDrop(g, fromScore, nullptr, end, Qt::CopyAction), (QList<int> { Qt::IgnoreAction, Qt::IgnoreAction, Qt::IgnoreAction }));
    EXPECT_EQ(shown()->rowCount(paletteNamed("Articulations")), n + 1);
    const QStringList now = tips("Articulations");
    first = cellAt(g, 0);
    EXPECT_EQ(dragDrop(g, cellData("Articulations", 0), first, end).value(2), int(Qt::MoveAction));
    EXPECT_EQ(tips("Articulations").last().toStdString(), now.first().toStdString());

    // a second palette's popup closes the first
    ASSERT_NE(clickMore("Articulations"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&]() {
        const QModelIndex open = tree->property("expandedPopupIndex").value<QModelIndex>();
        return open.isValid() && open.row() == paletteNamed("Articulations").row();
    }, 2000));
    // the first popup's items leave the window once it has closed
    const auto shownPools = [this]() {
        int n = 0;
        std::function<void(QQuickItem*)> count = [&](QQuickItem* i) {
            n += i->objectName() == "paletteGrid:pool" && i->isVisible();
            for (QQuickItem* c : i->childItems()) {
                count(c);
            }
        };
        count(view()->contentItem());
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&]() { return shownPools() == 1; }, 2000));
    EXPECT_FALSE(g->property("externalDropBlocked").toBool());
}

TEST_F(PaletteCells, ControlMakesTheDragACopyAndAQuickClickMakesNoPlaceholder)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    Chord* target = chord(11, 0);
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    const int steps = score->undoStack()->doneCount();
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* g = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (g = grid("Articulations")) && g->isVisible(); }, 5000));
    const int n = shown()->rowCount(paletteNamed("Articulations"));

    // pressed and released at once: applied, no drag, no placeholder
    QQuickItem* staccato = nullptr;
    scrollTo("Articulations", top);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (staccato = item("paletteCell:Staccato above")) != nullptr; }, 5000));
    const QPoint at = staccato->mapToScene(QPointF(staccato->width() / 2, staccato->height() / 2)).toPoint();
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(g->property("dragDelayRunning").toBool());
    // a drag seen within the delay leaves the cell where it is
    const QVariantMap data = cellData("Articulations", 0);
    const int source = staccato->property("rowIndex").toInt();
    call(g, "dragEnter", { data, Qt::MoveAction, int(Qt::CopyAction | Qt::MoveAction), obj(staccato), 1, 1 });
    EXPECT_FALSE(staccato->property("paletteDrag").toBool());
    EXPECT_EQ(g->state(), "default");
    call(g, "dragLeave", { obj(staccato) });
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    ASSERT_EQ(target->articulations().size(), 1u);
    const SymId applied = target->articulations().front()->symId();
    EXPECT_TRUE(applied == SymId::articStaccatoAbove || applied == SymId::articStaccatoBelow);
    EXPECT_FALSE(find(g, "paletteCellPlaceholder"));
    EXPECT_EQ(shown()->rowCount(paletteNamed("Articulations")), n);
    QTest::qWait(450);

    // after the delay: moved, the cell looks gone; with Control a copy, it stays
    QQuickItem* icon = staccato->property("icon").value<QQuickItem*>();
    ASSERT_NE(icon, nullptr);
    const QPointF end(g->width() - 2, g->height() - 2);
    const QVariantMap own = cellData("Articulations", source);
    EXPECT_EQ(dragDrop(g, own, staccato, end, Qt::MoveAction, false).value(1), int(Qt::MoveAction));
    EXPECT_TRUE(staccato->property("paletteDrag").toBool());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(g->state(), "drag");
    EXPECT_TRUE(find(g, "paletteCellPlaceholder"));
    EXPECT_EQ(call(g, "dragMove", { own, Qt::CopyAction, int(Qt::CopyAction | Qt::MoveAction), obj(staccato), end.x(), end.y() })
                  .toInt(),
              int(Qt::CopyAction));
    EXPECT_TRUE(staccato->property("dragCopy").toBool());
    EXPECT_TRUE(icon->isVisible());
    // the score view saw the drag: the cell shows again
    window->paletteWidget()->notifyElementDraggedToScoreView();
    EXPECT_FALSE(staccato->property("paletteDrag").toBool());
    // dropped as a copy: a custom copy at the end, the original in place
    EXPECT_EQ(call(g, "drop", { own, obj(staccato) }).toInt(), int(Qt::CopyAction));
    call(staccato, "finishDrag");
    QCoreApplication::processEvents();
    const QModelIndex arts = paletteNamed("Articulations");
    ASSERT_EQ(shown()->rowCount(arts), n + 1);
    EXPECT_EQ(shown()->index(source, 0, arts).data(Qt::ToolTipRole).toString(), "Staccato above");
    EXPECT_EQ(shown()->index(n, 0, arts).data(Qt::ToolTipRole).toString(), "Staccato above");
    EXPECT_TRUE(shown()->index(n, 0, arts).data(PaletteTreeModel::CustomRole).toBool());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !find(g, "paletteCellPlaceholder"); }, 1000));
}

TEST_F(PaletteCells, MorePopupAddsPoolAndHiddenCustomCellsAndSwitchesPools)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    shown()->setData(paletteNamed("Clefs"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* g = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (g = grid("Clefs")) && g->isVisible(); }, 5000));
    // a custom cell from the score, then hidden through its menu
    Note* nt = note(3, 0);
    ASSERT_NE(nt, nullptr);
    const QVariantMap fromScore { { "application/cantovia/symbol", nt->mimeData(QPointF()) } };
    const QPointF third = cellAt(g, 2)->mapToItem(g, QPointF(5, 5));
    dragDrop(g, fromScore, nullptr, third, Qt::CopyAction);
    const QModelIndex custom = shown()->index(2, 0, paletteNamed("Clefs"));
    ASSERT_TRUE(custom.data(PaletteTreeModel::CustomRole).toBool());
    const QString customTip = custom.data(Qt::ToolTipRole).toString();
    {
        ModalScript script({ [](QWidget* w) {
            for (QAbstractButton* b : qobject_cast<QMessageBox*>(w)->buttons()) {
                if (b->text() == "Hide") {
                    b->click();
                }
            }
        } });
        window->getPaletteWorkspace()->getMainPaletteController()->remove(custom);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 1; }, 5000));
    }
    QCoreApplication::processEvents();
    const QStringList before = tips("Clefs");
    ASSERT_EQ(before.size(), 24);

    ASSERT_NE(clickMore("Clefs"), nullptr);
    QQuickItem* poolGrid = nullptr;
    QQuickItem* customGrid = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        return (poolGrid = anywhere("paletteGrid:pool")) && poolGrid->isVisible() && (customGrid = anywhere("paletteGrid:custom"))
               && customGrid->isVisible() && customGrid->property("count").toInt() == 1;
    }, 5000));
    EXPECT_EQ(poolGrid->property("count").toInt(), 11);
    QQuickItem* add = anywhere("addToButton");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->property("text").toString(), "Add to Clefs");
    EXPECT_FALSE(add->isEnabled());
    // a press selects (a release elsewhere applies nothing)
    const auto select = [this](QQuickItem* c) {
        const QPoint at = c->mapToScene(QPointF(c->width() / 2, c->height() / 2)).toPoint();
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at + QPoint(0, int(c->height()) * 3));
        QCoreApplication::processEvents();
    };
    // the popup's cells are made when it is next laid out
    QQuickItem* poolCell = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (poolCell = cellAt(poolGrid, 0)) && cellAt(customGrid, 0); }, 5000));
    const QString poolTip = poolCell->objectName().mid(QString("paletteCell:").size());
    select(poolCell);
    select(cellAt(customGrid, 0));
    EXPECT_TRUE(add->isEnabled());
    ASSERT_NE(clickAnywhere("addToButton"), nullptr);
    // the pool cell added at the end, the custom cell back in its place
    QStringList after = before;
    after.insert(2, customTip);
    after << poolTip;
    EXPECT_EQ(str(tips("Clefs")), str(after));
    EXPECT_EQ(poolGrid->property("count").toInt(), 10);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !customGrid->isVisible(); }, 2000));
}

TEST_F(PaletteCells, CustomPalettePoolsWrapAround)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(customPalette("Mine", 1, 40), nullptr);
    ASSERT_NE(clickMore("Mine"), nullptr);
    QQuickItem* name = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (name = anywhere("poolName")) && name->isVisible(); }, 5000));
    // the pools in the order of the master palettes
    std::unique_ptr<FilterPaletteTreeModel> model(window->getPaletteWorkspace()->poolPaletteModel(paletteNamed("Mine")));
    ASSERT_NE(model, nullptr);
    const int rows = model->rowCount();
    ASSERT_EQ(rows, 25);
    // on to the first pool, then "<" wraps to the last
    for (int i = 0; i < rows && name->property("text").toString() != model->index(0, 0).data().toString(); ++i) {
        ASSERT_NE(clickAnywhere("nextPoolButton"), nullptr);
    }
    ASSERT_EQ(name->property("text").toString(), model->index(0, 0).data().toString());
    ASSERT_NE(clickAnywhere("previousPoolButton"), nullptr);
    EXPECT_EQ(name->property("text").toString().toStdString(), model->index(rows - 1, 0).data().toString().toStdString());
    ASSERT_NE(clickAnywhere("nextPoolButton"), nullptr);
    EXPECT_EQ(name->property("text").toString(), model->index(0, 0).data().toString());
    ASSERT_NE(clickAnywhere("nextPoolButton"), nullptr);
    EXPECT_EQ(name->property("text").toString(), model->index(1, 0).data().toString());
}

TEST_F(PaletteCells, MoreButtonTakesKeysBetweenCellsAndPalettesAndCellsShowTheirToolTips)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(customPalette("Empty", 0, 40), nullptr);
    // an expanded empty palette: Down reaches its "More" button, Up goes back
    ASSERT_NE(click("paletteName:Empty"), nullptr);
    EXPECT_EQ(focused(), "palette:Empty");
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "paletteMoreButton:Empty");
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "palette:Empty");

    const QModelIndex arts = paletteNamed("Articulations");
    const QString last = shown()->index(shown()->rowCount(arts) - 1, 0, arts).data(Qt::ToolTipRole).toString();
    const QString next = shown()->index(arts.row() + 1, 0).data().toString();
    // the click opens the palette, Right enters it
    ASSERT_NE(click("paletteName:Articulations"), nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), "paletteCell:" + shown()->index(0, 0, arts).data(Qt::ToolTipRole).toString());
    // a selected cell: focusing "More" clears the selection
    QItemSelectionModel* selection = tree->property("selectionModel").value<QItemSelectionModel*>();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->hasSelection());
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), "paletteMoreButton:Articulations");
    EXPECT_FALSE(selection->hasSelection());
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "paletteCell:" + last);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "paletteMoreButton:Articulations");
    // on to the next palette without entering it
    shown()->setData(paletteNamed(next), true, PaletteTreeModel::PaletteExpandedRole);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "palette:" + next);

    // the mouse over a cell shows its tool tip natively
    QQuickItem* staccato = nullptr;
    scrollTo("Articulations", top);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (staccato = item("paletteCell:Staccato above")) != nullptr; }, 5000));
    QObject* canzo = view()->rootContext()->contextProperty("canzo").value<QObject*>();
    ASSERT_NE(canzo, nullptr);
    QObject* tip = canzo->property("tooltip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    QTest::mouseMove(view(), staccato->mapToScene(QPointF(staccato->width() / 2, staccato->height() / 2)).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return tip->property("text").toString() == "Staccato above"; }, 2000));
    EXPECT_EQ(tip->property("item").value<QQuickItem*>(), staccato);
}

TEST_F(PaletteCells, PaletteBackgroundsShowSelectionFocusPressAndThePlaceOfADrag)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    const QColor selection = tree->property("selectionColor").value<QColor>();
    const QColor highlight = tree->property("highlightColor").value<QColor>();
    const QColor button = view()->rootContext()->contextProperty("globalStyle").value<QObject*>()->property("button").value<QColor>();
    ASSERT_NE(selection, highlight);
    ASSERT_NE(highlight, button);
    const QString next = shown()->index(paletteNamed("Clefs").row() + 1, 0).data().toString();
    QQuickItem* clefs = item("paletteItemBackground:Clefs");
    QQuickItem* below = item("paletteItemBackground:" + next);
    ASSERT_NE(clefs, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(colour(clefs).alpha(), 0);

    // pressed, the palette takes the focus; held while the focus moves on
    const QPoint at = middle(item("paletteName:Clefs"));
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(colour(clefs), highlight);
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), "palette:" + next);
    EXPECT_EQ(colour(below), highlight);
    EXPECT_EQ(colour(clefs), button);
    // released: a click selects it
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), "palette:Clefs");
    EXPECT_EQ(colour(clefs), selection);
    EXPECT_EQ(colour(below).alpha(), 0);
    // the focus on a cell: the palette shows nothing
    shown()->setData(paletteNamed("Clefs"), true, PaletteTreeModel::PaletteExpandedRole);
    key(Qt::Key_Right);
    EXPECT_TRUE(focused().startsWith("paletteCell:")) << qPrintable(focused());
    EXPECT_EQ(colour(clefs).alpha(), 0);
    shown()->setData(paletteNamed("Clefs"), false, PaletteTreeModel::PaletteExpandedRole);

    // a palette dragged by its header: the placeholder highlighted, the palette not drawn
    const QString dragged = shown()->index(3, 0).data().toString();
    const QPoint a = middle(item("paletteName:" + dragged));
    const QPoint b = middle(item("paletteName:" + next));
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, a);
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(view(), a + (b - a) * i / 12);
        QTest::qWait(20);
    }
    QQuickItem* place = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&]() { return (place = item("paletteItemBackground:")) && place->isVisible(); }, 2000));
    if (place) {
        EXPECT_EQ(colour(place), highlight);
    }
    EXPECT_FALSE(item("paletteItemBackground:" + dragged)->isVisible());
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, b);
    QTest::qWait(50);
    EXPECT_EQ(item("paletteItemBackground:"), nullptr);
    EXPECT_TRUE(item("paletteItemBackground:" + dragged)->isVisible());
}

TEST_F(PaletteCells, CellsAndTheMoreButtonShowHoverPressSelectionAndFocus)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    Chord* target = chord(11, 0);
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* g = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (g = grid("Articulations")) && g->isVisible(); }, 5000));
    QQuickItem* staccato = nullptr;
    scrollTo("Articulations", top);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (staccato = item("paletteCell:Staccato above")) != nullptr; }, 5000));
    QQuickItem* other = cellAt(g, staccato->property("rowIndex").toInt() + 1);
    ASSERT_NE(other, nullptr);
    QQuickItem* frame = find(staccato, "paletteCellBackground");
    ASSERT_NE(frame, nullptr);
    const QColor none(Qt::transparent);
    const QColor focus("lightblue");
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.0);
    EXPECT_EQ(border(frame), none);
    ASSERT_NO_FATAL_FAILURE(activateDock());

    // hovered, pressed (and focused), then clicked: selected
    waitStill(staccato->objectName(), [this](const QString& n) { return item(n); });
    const QPoint at = middle(staccato);
    QTest::mouseMove(view(), at);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return opacity(staccato) == 0.2; }, 2000));
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.75);
    EXPECT_EQ(border(frame), focus);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at, 50);
    QCoreApplication::processEvents();
    // applied: the score takes the keyboard and the dock's selection goes
    ASSERT_EQ(target->articulations().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return focused().isEmpty(); }, 2000));
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.2);
    EXPECT_EQ(border(frame), none);
    // back in the dock: Space selects the focused cell
    ASSERT_NO_FATAL_FAILURE(activateDock());
    ASSERT_EQ(focused(), staccato->objectName());
    EXPECT_EQ(border(frame), focus);
    key(Qt::Key_Space);
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.5);
    // another cell under the mouse is lit faintly, the selection stays
    waitStill(other->objectName(), [this](const QString& n) { return item(n); });
    QTest::mouseMove(view(), middle(other));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return opacity(other) == 0.2; }, 2000));
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.5);
    QTest::mouseMove(view(), middle(item("paletteName:Articulations")));
    // the keyboard moves focus and selection on
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), other->objectName());
    EXPECT_DOUBLE_EQ(opacity(staccato), 0.0);
    EXPECT_EQ(border(frame), none);
    EXPECT_DOUBLE_EQ(opacity(other), 0.5);
    EXPECT_EQ(border(find(other, "paletteCellBackground")), focus);

    // "More": faint under the mouse or focus, stronger while pressed
    scrollTo("Articulations", bottom);
    QQuickItem* more = item("paletteMoreButton:Articulations");
    ASSERT_NE(more, nullptr);
    QQuickItem* moreFrame = find(more, "paletteMoreBackground");
    QQuickItem* moreOverlay = find(more, "paletteMoreOverlay");
    ASSERT_NE(moreOverlay, nullptr);
    EXPECT_DOUBLE_EQ(moreOverlay->opacity(), 0.0);
    waitStill(more->objectName(), [this](const QString& n) { return item(n); });
    QTest::mouseMove(view(), middle(more));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return moreOverlay->opacity() == 0.2; }, 2000));
    EXPECT_EQ(border(moreFrame), none);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, middle(more));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(moreOverlay->opacity(), 0.4);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, middle(more));
    QCoreApplication::processEvents();
    tree->setProperty("expandedPopupIndex", QVariant());
    QTest::mouseMove(view(), middle(item("paletteName:Clefs")));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return moreOverlay->opacity() == 0.0; }, 2000));
    // reached by keys: the focus frame and the faint light
    activateDock();
    call(g, "focusLastItem");
    ASSERT_EQ(focused(), more->objectName());
    EXPECT_EQ(border(moreFrame), focus);
    EXPECT_DOUBLE_EQ(moreOverlay->opacity(), 0.2);
}

TEST_F(PaletteCells, ExpandingAndCollapsingGrowAndShrinkTheGridAndThePalettesBelowFollow)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    const QString next = shown()->index(paletteNamed("Clefs").row() + 1, 0).data().toString();
    QQuickItem* palette = item("palette:Clefs");
    QQuickItem* frame = item("paletteGridFrame:Clefs");
    QQuickItem* below = item("palette:" + next);
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(below, nullptr);
    ASSERT_FALSE(frame->isVisible());
    const double spacing = tree->property("spacing").toDouble();
    const double collapsed = palette->height();
    // the frame's height and the gap to the next palette, at every frame drawn
    QList<double> heights;
    QList<double> gaps;
    const EachFrame watch(view(), [&]() {
        heights << (frame->isVisible() ? frame->height() : 0.0);
        gaps << below->y() - (palette->y() + palette->height());
    });
    const auto settled = [&]() {
        QTest::qWait(400);
        return !heights.isEmpty() && heights.last() == (frame->isVisible() ? frame->height() : 0.0);
    };

    ASSERT_NE(click("paletteExpandButton:Clefs"), nullptr);
    ASSERT_TRUE(settled());
    QQuickItem* g = grid("Clefs");
    const double full = g->height() + 4;
    EXPECT_GT(full, 40);
    EXPECT_EQ(frame->height(), full);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << heights.size();
    EXPECT_TRUE(std::any_of(heights.begin(), heights.end(), [&](double h) { return h > 1 && h < full - 1; }))
        << "no height between 0 and " << full;
    EXPECT_EQ(heights.last(), full);
    for (double gap : gaps) {
        EXPECT_NEAR(gap, spacing, 0.01);
    }
    EXPECT_NEAR(below->y(), palette->y() + collapsed + full + 4 + spacing, 0.01);

    heights.clear();
    gaps.clear();
    ASSERT_NE(click("paletteExpandButton:Clefs"), nullptr);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));
    EXPECT_TRUE(std::any_of(heights.begin(), heights.end(), [&](double h) { return h > 1 && h < full - 1; }));
    EXPECT_EQ(heights.last(), 0.0);
    for (double gap : gaps) {
        EXPECT_NEAR(gap, spacing, 0.01);
    }
    EXPECT_DOUBLE_EQ(palette->height(), collapsed);
    EXPECT_NEAR(below->y(), palette->y() + collapsed + spacing, 0.01);
}

// Only grids shown hold cells: a collapsed palette makes none, yet its grid
// has its full height ready for the palette to grow to.
TEST_F(PaletteCells, CollapsedPalettesMakeNoCellsAndGrowToTheirFullGrid)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    std::function<int(QQuickItem*)> cells = [&cells](QQuickItem* i) {
        int n = i->objectName().startsWith("paletteCell:") ? 1 : 0;
        for (QQuickItem* c : i->childItems()) {
            n += cells(c);
        }
        return n;
    };
    const auto visibleCells = [&](QQuickItem* i) {
        int n = 0;
        for (int r = 0; r < i->property("count").toInt(); ++r) {
            n += cellAt(i, r) != nullptr;
        }
        return n;
    };
    QTest::qWait(300);
    EXPECT_EQ(cells(view()->contentItem()), 0);

    for (const QString palette : { "Clefs", "Accidentals" }) {
        SCOPED_TRACE(qPrintable(palette));
        QQuickItem* g = grid(palette);
        ASSERT_NE(g, nullptr);
        const int rows = shown()->rowCount(paletteNamed(palette));
        ASSERT_GT(rows, 0);
        const double ready = g->implicitHeight();
        EXPECT_GT(ready, g->property("cellHeight").toDouble());
        shown()->setData(paletteNamed(palette), true, PaletteTreeModel::PaletteExpandedRole);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && cells(g) > 0; }, 5000));
        // grown to the height known before: every cell made, in the frame
        EXPECT_EQ(g->height(), ready);
        EXPECT_EQ(item("paletteGridFrame:" + palette)->height(), ready + 4);
        EXPECT_EQ(visibleCells(g), rows);
        EXPECT_EQ(cells(view()->contentItem()), cells(g));
        shown()->setData(paletteNamed(palette), false, PaletteTreeModel::PaletteExpandedRole);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && cells(view()->contentItem()) == 0; }, 5000))
            << cells(view()->contentItem());
    }

    // a search shows the cells found
    ASSERT_NE(click("searchButton"), nullptr);
    type('c');
    type('l');
    ASSERT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && cells(view()->contentItem()) > 0; }, 5000));
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && cells(view()->contentItem()) == 0; }, 5000));
}

TEST_F(PaletteCells, PlaceholdersAppearAndVanishWithoutTheCellsAnimation)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* g = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (g = grid("Articulations")) && g->isVisible(); }, 5000));
    settle();
    ASSERT_TRUE(g->property("enableAnimations").toBool());
    // the smallest scale and opacity of placeholders and of cells seen drawn
    double placeholderScale = 2;
    double placeholderOpacity = 2;
    double cellScale = 2;
    int placeholderFrames = 0;
    const EachFrame watch(view(), [&]() {
        std::function<void(QQuickItem*)> look = [&](QQuickItem* i) {
            if (i->objectName() == "paletteCellPlaceholder") {
                ++placeholderFrames;
                placeholderScale = std::min(placeholderScale, i->scale());
                placeholderOpacity = std::min(placeholderOpacity, i->opacity());
            } else if (i->property("paletteCell").toBool()) {
                cellScale = std::min(cellScale, i->scale());
            }
            for (QQuickItem* c : i->childItems()) {
                look(c);
            }
        };
        look(g);
    });

    // an element of the score dragged over the grid, then away
    Note* nt = note(3, 0);
    ASSERT_NE(nt, nullptr);
    const QVariantMap fromScore { { "application/cantovia/symbol", nt->mimeData(QPointF()) } };
    const QPointF end(g->width() - 2, g->height() - 2);
    EXPECT_EQ(dragDrop(g, fromScore, nullptr, end, Qt::CopyAction, false).value(1), int(Qt::CopyAction));
    QQuickItem* shownPlaceholder = find(g, "paletteCellPlaceholder");
    ASSERT_NE(shownPlaceholder, nullptr);
    // it is drawn lit, as a place to drop
    EXPECT_DOUBLE_EQ(opacity(shownPlaceholder), 0.2);
    call(g, "dragLeave", { QVariant::fromValue<QObject*>(nullptr) });
    settle();
    EXPECT_EQ(find(g, "paletteCellPlaceholder"), nullptr);
    EXPECT_GT(placeholderFrames, 0);
    EXPECT_EQ(placeholderScale, 1.0);
    EXPECT_EQ(placeholderOpacity, 1.0);
    EXPECT_EQ(cellScale, 1.0);

    // dropped: the new cell grows in
    dragDrop(g, fromScore, nullptr, end, Qt::CopyAction);
    settle();
    EXPECT_LT(cellScale, 1.0);
    EXPECT_EQ(placeholderScale, 1.0);
    EXPECT_EQ(placeholderOpacity, 1.0);
}

TEST_F(PaletteCells, CellWidthsAreRightInTheFirstFrameOfAGridScrolledIntoViewOrResized)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // a list taller than the view, and at its end an expanded palette of
    // two cells that fit in one row with "More": they keep their 40 px
    for (const char* p : { "Clefs", "Accidentals", "Articulations", "Noteheads" }) {
        shown()->setData(paletteNamed(p), true, PaletteTreeModel::PaletteExpandedRole);
    }
    const QString name = "Two";
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    const int row = user->rowCount();
    user->insertRows(row, 1);
    user->setData(user->index(row, 0), name, Qt::DisplayRole);
    user->findPalettePanel(user->index(row, 0))->setGrid(QSize(40, 40));
    AbstractPaletteController* c = window->getPaletteWorkspace()->getMainPaletteController();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(c->insert(paletteNamed(name), -1, cellData("Articulations", i), Qt::MoveAction));
    }
    shown()->setData(paletteNamed(name), true, PaletteTreeModel::PaletteExpandedRole);
    // the palettes above grown: the end of the list stays where it is scrolled to
    ASSERT_TRUE(QTest::qWaitFor([&]() { return palettesStill() && !listBusy(); }, 5000)) << "the list still moves";
    ASSERT_EQ(grid(name), nullptr) << "already made";

    // the cell width and the second cell's width and right edge, first drawn
    QList<double> widths;
    const EachFrame watch(view(), [&]() {
        QQuickItem* g = grid(name);
        QQuickItem* c = g ? cellAt(g, 1) : nullptr;
        if (g && widths.isEmpty()) {
            widths << g->property("cellWidth").toDouble();
            if (c) {
                widths << c->width() << c->x() + c->width();
            }
        }
    });
    QMetaObject::invokeMethod(tree, "positionViewAtEnd");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !widths.isEmpty(); }, 5000));
    EXPECT_EQ(widths, (QList<double> { 40, 40, 80 }));
    settle();
    QQuickItem* g = grid(name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->property("cellWidth").toInt(), 40);
    EXPECT_LT(2 * 40 + g->property("moreButtonWidth").toDouble(), g->width());

    // narrower, the cells fill the rows; wider again, at once not
    QList<QPair<double, double>> frames;
    const EachFrame sizes(view(), [&]() { frames << qMakePair(g->width(), g->property("cellWidth").toDouble()); });
    for (int w : { 120, 320, 120, 320 }) {
        window->resizeDocks({ window->paletteWidget() }, { w }, Qt::Horizontal);
        settle();
    }
    // every frame drawn: whole cells filling the width unless they fit in one row with "More"
    const double mw = g->property("moreButtonWidth").toDouble();
    ASSERT_GE(frames.size(), 4);
    QStringList wrong;
    for (const auto& f : frames) {
        const int w = int(f.first);
        const int expected = 2 * 40 + mw < w ? 40 : 40 + (w % 40) / (w / 40);
        if (f.second != expected) {
            wrong << QString("%1 px: cells %2, not %3").arg(w).arg(f.second).arg(expected);
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << str(wrong);
}

// Typing on while the grids slide their cells: the palettes the next letter
// takes away are released while sliding, and their slides end before they
// are deleted; nothing of theirs runs afterwards.
TEST_F(PaletteCells, SearchTakingAwaySlidingGridsRunsNothingOfTheirsAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(click("searchButton"), nullptr);
    ASSERT_EQ(focused(), "paletteSearchField");
    // the grids of the palettes shown whose cells slide to new places
    const auto sliding = [&]() {
        QMap<QString, QPointer<QQuickItem>> grids;
        for (int i = 0; i < shown()->rowCount(); ++i) {
            const QString name = shown()->index(i, 0).data().toString();
            QQuickItem* g = grid(name);
            QObject* slide = g ? g->property("displaced").value<QObject*>() : nullptr;
            if (slide && slide->property("running").toBool()) {
                grids.insert(name, g);
            }
        }
        return grids;
    };
    MessageCatcher warnings(QtWarningMsg);
    // the slides stand where they begin until the test moves time on
    AnimationClock clock;
    QStringList releasedWhileSliding;
    // A key, then the list laid out as at its next frame, and that frame's
    // animations: the palettes the key takes away are released there, and
    // deleted only once events run. (QTest's key clicks run events between
    // press and release, which deletes them before any slide can end.)
    const auto press = [&](char c) {
        const QMap<QString, QPointer<QQuickItem>> before = sliding();
        const Qt::Key k = c == '\b' ? Qt::Key_Backspace : Qt::Key(QChar(c).toUpper().unicode());
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, QString(QChar(c)));
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(view(), &down);
        QCoreApplication::sendEvent(view(), &up);
        QMetaObject::invokeMethod(tree, "forceLayout");
        bool released = false;
        for (auto g = before.begin(); g != before.end(); ++g) {
            QQmlContext* context = g.value() ? qmlContext(g.value()) : nullptr;
            QObject* slide = g.value() ? g.value()->property("displaced").value<QObject*>() : nullptr;
            if (!paletteNamed(g.key()).isValid() && context && !context->isValid()
                && slide && slide->property("running").toBool()) {
                releasedWhileSliding << g.key();
                released = true;
            }
        }
        // their slides run to their ends before they are deleted
        if (released) {
            clock.advanceBy(500);
        }
        // the grids lay the new cells out: their slides begin, and stand
        QCoreApplication::processEvents();
        for (int i = 0; i < shown()->rowCount(); ++i) {
            if (QQuickItem* g = grid(shown()->index(i, 0).data().toString())) {
                QMetaObject::invokeMethod(g, "forceLayout");
            }
        }
        QCoreApplication::processEvents();
    };
    for (const char* text : { "st", "ar", "te" }) {
        for (const char* c = text; *c; ++c) {
            press(*c);
        }
        for (std::size_t i = 0; i < std::strlen(text); ++i) {
            press('\b');
        }
    }
    // every slide ends, and what it started runs
    clock.advanceBy(500);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(sliding().keys(), QStringList());
    ASSERT_FALSE(releasedWhileSliding.isEmpty()) << "no palette was released while its grid slid";
    QStringList ours;
    for (const QString& m : MessageCatcher::messages()) {
        if (m.contains("invalid context") || m.contains("qml/palettes/")) {
            ours << m;
        }
    }
    EXPECT_TRUE(ours.isEmpty()) << str(ours);
}

// A cell dragged out of its grid carries the picture of the cell: its size,
// with the element drawn in it.
TEST_F(PaletteCells, ACellDragCarriesThePictureOfItsCell)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::PaletteExpandedRole);
    QQuickItem* staccato = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        return (staccato = item("paletteCell:Staccato above")) && staccato->isVisible() && palettesStill();
    }, 5000));
    settle();
    const QSize cell = staccato->size().toSize();
    const QStringList before = tips("Articulations");
    // the drag runs a loop of its own: its picture is read there, then it stops
    QImage picture;
    bool dragged = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&]() {
        if (QDrag* drag = staccato->findChild<QDrag*>()) {
            dragged = true;
            picture = drag->pixmap().toImage();
            look.stop();
            QDrag::cancel();
        }
    });
    const QPoint at = middle(staccato);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, at);
    // the picture is taken once pressed, before the mouse moves far enough
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !staccato->property("dragImage").toString().isEmpty(); }, 2000));
    look.start(10);
    for (int i = 1; i <= 8 && !dragged; ++i) {
        QTest::mouseMove(view(), at + QPoint(0, 6 * i));
        QTest::qWait(20);
    }
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 48));
    look.stop();
    ASSERT_TRUE(dragged) << "no drag started";
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), cell * view()->devicePixelRatio());
    // the dot and the cell's background: more than one colour
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 1);
    // the cell stays where it was
    EXPECT_EQ(tips("Articulations"), before);
}

}  // namespace tst_palettegrid
