// The palette dock in the real window: the default palettes shown, a
// palette opened by its header and a cell clicked onto the selected note
// of a long score, checked in the score saved and reopened.

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "qml/cvquickview.h"
#include "palette/abstractpalettecontroller.h"
#include "palette/palettecell.h"
#include "palette/palettetreemodel.h"
#include "palette/palettewidget.h"
#include "palette/paletteworkspace.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "palettedock.h"
#include "canzo/scoreview/viewroad.h"
#include "modalscript.h"

namespace tst_palettedock {

using namespace Cv;
using namespace CvTest;

TEST_F(PaletteDock, ShowsTheDefaultPalettesAndHidesAgain)
{
    window->showPalette(true);
    PaletteWidget* dock = window->paletteWidget();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), "palette-widget");
    EXPECT_EQ(dock->windowTitle(), "Palettes");
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    // Ready means that the QML of the dock was loaded without errors.
    ASSERT_EQ(view()->status(), QQuickView::Ready);
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    // The model is checked before the view, so a wrong number below points at the list on screen
    // and not at the default palettes.
    ASSERT_EQ(user->rowCount(), 25);
    EXPECT_EQ(user->index(0, 0).data().toString(), "Clefs");
    EXPECT_EQ(user->rowCount(user->index(0, 0)), 24);
    QQuickItem* tree = nullptr;
    // The items of the QML scene may appear a little later than the dock, so the lookup is
    // repeated for up to five seconds. The condition also stores the item found.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (tree = item("paletteTree")) != nullptr; }, 5000));
    EXPECT_EQ(tree->property("count").toInt(), 25);

    window->showPalette(false);
    EXPECT_FALSE(dock->isVisible());
    // The menu action has to follow the dock when it is shown or hidden by a call and not through
    // the action.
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
    // Lets the new width take effect before items are looked up and clicked by their position.
    QCoreApplication::processEvents();
    Chord* target = nullptr;
    int beat = 0;
    // The step to the next beat runs before the loop tests for a target, so beat ends one too
    // high. A chord found on beat 2 leaves beat at 3, and the decrement below brings it back to 2.
    for (; beat < 4 && !target; ++beat) {
        target = chord(5, beat);
    }
    --beat;
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    const int steps = score->undoStack()->doneCount();
    const QByteArray before = writtenScore(score);

    // the palette opens by its header's expand button
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    // The row is fixed by the order of the default palettes. The name is asserted, so a change in
    // that order stops the test here instead of clicking in another palette.
    const QModelIndex articulations = user->index(5, 0);
    ASSERT_EQ(articulations.data().toString(), "Articulations");
    EXPECT_FALSE(articulations.data(PaletteTreeModel::PaletteExpandedRole).toBool());
    ASSERT_NE(click("paletteExpandButton:Articulations"), nullptr);
    // The click changes the model too, not just the look of the header, so the open state can be
    // read through the role.
    EXPECT_TRUE(articulations.data(PaletteTreeModel::PaletteExpandedRole).toBool());

    QQuickItem* cell = click("paletteCell:Staccato above");
    ASSERT_NE(cell, nullptr);
    // the cell was inside the view, where the click landed
    EXPECT_LT(cell->mapToScene(QPointF(cell->width(), cell->height())).y(), view()->height());
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // Found by the same measure and beat, since the target pointer belongs to the live score.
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
    // Setting the property takes the place of typing, and the filter reacts to the changed text.
    field->setProperty("text", "staccato");
    // The main model shows what the search leaves over, while the user model used elsewhere holds
    // all the palettes.
    QAbstractItemModel* shown = window->getPaletteWorkspace()->mainPaletteModel();
    // the palettes holding a match, each with its matching cells only
    QStringList palettes;
    for (int i = 0; i < shown->rowCount(); ++i) {
        palettes << shown->index(i, 0).data().toString();
    }
    EXPECT_EQ(palettes, (QStringList { "Articulations" }));
    // Six cells match out of the whole palette, and the first of them is what the command below
    // applies.
    ASSERT_EQ(shown->rowCount(shown->index(0, 0)), 6);
    EXPECT_EQ(shown->index(0, 0, shown->index(0, 0)).data(Qt::ToolTipRole).toString(), "Staccato above");
    // a search shows the cells of collapsed palettes
    QQuickItem* grid = item("paletteGrid:Articulations");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());

    // No cell has been clicked or chosen with the keys. The command takes the first match of the
    // search.
    window->cmd(getAction("apply-current-palette-element"));
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    ASSERT_EQ(target->articulations().size(), 1u);
    EXPECT_EQ(target->articulations().front()->symId(), SymId::articStaccatoAbove);

    // an emptied field shows every palette again
    field->setProperty("text", "");
    EXPECT_EQ(shown->rowCount(), 25);
}

// The share of a picture's pixels that are drawn (not the background).
double inked(const QImage& image)
{
    // A null image has no pixel to read as the background and counts as empty.
    if (image.isNull()) {
        return 0.0;
    }
    // The corner pixel stands for the background, which holds as long as the drawing keeps clear
    // of that corner.
    const QRgb background = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The grey values must differ by more than 60 out of 255, so faint edges and tints do
            // not count. On white, 255, a pixel counts when its grey is below 195. The comparison
            // adds 1 or 0.
            n += std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60;
        }
    }
    // Converted before dividing, as whole numbers would give 0: 5 drawn pixels in an image of 20
    // by 10 are a share of 0.025.
    return double(n) / (image.width() * image.height());
}

// What a cell's icon draws in a cell of the palette's grid size.
QImage cellIcon(const QModelIndex& cell, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before painting. White also becomes the
    // background that inked() compares with.
    image.fill(Qt::white);
    QPainter p(&image);
    cell.data(Qt::DecorationRole).value<QIcon>().paint(&p, QRect(QPoint(), size));
    return image;
}

// A search finds the bend, whose cell shows its curve on screen as the
// other cells show their element; every element cell of the built-in
// palettes draws something (the icon cells draw pictures of files, which
// this program's run does not find).
TEST_F(PaletteDock, SearchedAndOpenedCellsDrawTheirElements)
{
    window->showPalette(true);
    window->resizeDocks({ window->paletteWidget() }, { 320 }, Qt::Horizontal);
    QQuickItem* field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (field = item("paletteSearchField")) != nullptr; }, 5000));
    field->setProperty("text", "bend");
    QAbstractItemModel* shown = window->getPaletteWorkspace()->mainPaletteModel();
    // One palette remains, and the check after it finds one cell inside, so the index below can
    // only be the bend.
    ASSERT_EQ(shown->rowCount(), 1);
    const QModelIndex found = shown->index(0, 0, shown->index(0, 0));
    EXPECT_EQ(found.data(Qt::ToolTipRole).toString(), "Bend");
    EXPECT_EQ(shown->rowCount(shown->index(0, 0)), 1);
    QQuickItem* cell = nullptr;
    // The cell is made anew when the filter changes and must be visible as well as present before
    // it can be grabbed.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (cell = item("paletteCell:Bend")) != nullptr && cell->isVisible(); },
                                5000));
    // Gives the scene time to draw a frame with the cell in it.
    QTest::qWait(100);
    // One pixel is left out on each side, so the edge of the cell does not count as drawing. The
    // rectangle is then rounded outwards to whole pixels for the copy.
    const QRect area = QRectF(cell->mapToScene(QPointF(1, 1)), QSizeF(cell->width() - 2, cell->height() - 2))
                           .toAlignedRect();
    const QImage seen = view()->grabWindow().copy(area);
    // More than two pixels in a hundred must be drawn. The weaker limit of the loop below is for
    // icons painted on plain white, where any drawn pixel will do.
    EXPECT_GT(inked(seen), 0.02) << "the bend's cell is empty on screen";
    field->setProperty("text", "");

    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    int cells = 0;
    for (int i = 0; i < user->rowCount(); ++i) {
        const QModelIndex palette = user->index(i, 0);
        // The grid size belongs to the palette, so its cells are painted at the size it gives them
        // and not at one size for all.
        const QSize size = palette.data(PaletteTreeModel::GridSizeRole).toSize();
        for (int j = 0; j < user->rowCount(palette); ++j) {
            const QModelIndex c = user->index(j, 0, palette);
            const PaletteCell* pc = c.data(PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>();
            // Leaves out cells without an element and the icon cells, whose pictures come from
            // files.
            if (!pc || !pc->element || pc->element->type() == ElementType::ICON) {
                continue;
            }
            // the accidental that takes one away shows none
            if (pc->element->type() == ElementType::ACCIDENTAL
                && static_cast<const Accidental*>(pc->element)->accidentalType() == AccidentalType(0)) {
                continue;
            }
            ++cells;
            EXPECT_GT(inked(cellIcon(c, size)), 0.0)
                << qPrintable(palette.data().toString()) << ": " << qPrintable(c.data(Qt::ToolTipRole).toString());
        }
    }
    // Guards against a loop that skips nearly everything and so passes without having painted
    // much.
    EXPECT_GT(cells, 300);
}

TEST_F(PaletteDock, PaletteMenuEntriesReachTheWorkspaceAndController)
{
    // An ASSERT inside a helper leaves just the helper. This wrapper makes a failure there end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(showDock());
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    const QModelIndex articulations = user->index(5, 0);
    ASSERT_EQ(articulations.data().toString(), "Articulations");
    const int cells = user->rowCount(articulations);

    // With one argument the menu is read and nothing is chosen. In the list "|" stands for a
    // separator, "[x]" and "[ ]" for a ticked and an unticked entry, and a leading "-" for a
    // disabled one.
    EXPECT_EQ(paletteMenu("Articulations"),
              (QStringList { "Hide Palette", "Insert New Palette", "|", "[x]Enable Editing", "|", "Reset Palette",
                             "Save Palette…", "Load Palette…", "|", "Palette Properties…" }));
    // editing off: the tick goes and the properties are out of reach
    paletteMenu("Articulations", "Enable Editing");
    EXPECT_FALSE(articulations.data(PaletteTreeModel::EditableRole).toBool());
    const QStringList off = paletteMenu("Articulations");
    // value() gives an empty string past the end of the list, so a shorter menu fails the
    // comparison and does not crash the test.
    EXPECT_EQ(off.value(3), "[ ]Enable Editing");
    EXPECT_EQ(off.value(9), "-Palette Properties…");
    // Turned on again, because the properties entry chosen next is disabled while editing is off.
    paletteMenu("Articulations", "Enable Editing");
    EXPECT_TRUE(articulations.data(PaletteTreeModel::EditableRole).toBool());
    paletteMenu("Articulations", "Palette Properties…");
    EXPECT_EQ(closeOpenDialog(), "PalettePropertiesDialog");

    // a cell hidden, then the palette reset after its question
    window->getPaletteWorkspace()->getMainPaletteController()->remove(
        shown()->index(0, 0, paletteNamed("Articulations")));
    ASSERT_EQ(shown()->rowCount(paletteNamed("Articulations")), cells - 1);
    {
        // Placed before the menu call, which does not return until the question is answered. The
        // block limits the script to this one dialog.
        ModalScript script({ [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); } });
        paletteMenu("Articulations", "Reset Palette");
        EXPECT_EQ(script.answered(), 1);
    }
    // The cell hidden through the controller is back, so a reset restores hidden cells.
    EXPECT_EQ(shown()->rowCount(paletteNamed("Articulations")), cells);

    // a new palette goes above the one whose menu made it
    {
        ModalScript script({ [](QWidget* w) {
            ASSERT_EQ(w->objectName(), "CreatePaletteDialog");
            // The name goes into the line edit of the dialog, and accept() stands for its OK
            // button.
            w->findChild<QLineEdit*>("paletteNameLineEdit")->setText("Mine");
            qobject_cast<QDialog*>(w)->accept();
        } });
        paletteMenu("Articulations", "Insert New Palette");
        EXPECT_EQ(script.answered(), 1);
    }
    // Articulations was in row 5: the new palette takes that row and moves it to row 6.
    EXPECT_EQ(shown()->index(5, 0).data().toString(), "Mine");
    EXPECT_TRUE(shown()->index(5, 0).data(PaletteTreeModel::CustomRole).toBool());
    EXPECT_EQ(shown()->index(6, 0).data().toString(), "Articulations");
    // A custom palette can be deleted as well as hidden, and the first entry of its menu says so.
    EXPECT_EQ(paletteMenu("Mine").value(0), "Hide/Delete Palette");

    paletteMenu("Articulations", "Hide Palette");
    EXPECT_FALSE(paletteNamed("Articulations").isValid());
    // The 25 default palettes and the new one make 26, less the one just hidden.
    EXPECT_EQ(shown()->rowCount(), 25);
    // The user model still has the palette in row 6, marked as not visible. Hiding a built-in
    // palette does not remove it.
    EXPECT_FALSE(user->index(6, 0).data(PaletteTreeModel::VisibleRole).toBool());
}

TEST_F(PaletteDock, PaletteMenuSavesAndLoadsAPalette)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // The directory and the saved file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("accidentals.cpal");
    {
        // Answers the file dialog with the path. It has to exist before the menu entry opens that
        // dialog.
        ModalScript script({ chooseFiles({ path }) });
        paletteMenu("Accidentals", "Save Palette…");
        EXPECT_EQ(script.answered(), 1);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    // Counted before loading: afterwards two palettes have the name Accidentals, and a lookup by
    // name could not tell them apart.
    const int cells = shown()->rowCount(paletteNamed("Accidentals"));
    const int clefsRow = paletteNamed("Clefs").row();
    {
        ModalScript script({ chooseFiles({ path }) });
        paletteMenu("Clefs", "Load Palette…");
        EXPECT_EQ(script.answered(), 1);
    }
    // loaded above the palette whose menu asked, as a custom palette
    ASSERT_EQ(shown()->rowCount(), 26);
    // The loaded palette takes the row that Clefs had, and Clefs moves down by one.
    const QModelIndex loaded = shown()->index(clefsRow, 0);
    EXPECT_EQ(loaded.data().toString(), "Accidentals");
    EXPECT_TRUE(loaded.data(PaletteTreeModel::CustomRole).toBool());
    EXPECT_EQ(shown()->rowCount(loaded), cells);
    EXPECT_EQ(shown()->index(clefsRow + 1, 0).data().toString(), "Clefs");
}

TEST_F(PaletteDock, CellMenuDeletesAndEditsOnlyWhenEditable)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(click("paletteExpandButton:Articulations"), nullptr);
    const int cells = shown()->rowCount(paletteNamed("Articulations"));
    // The helper opens the menu through the function given, returns its entries as text and picks
    // the one named.
    EXPECT_EQ(runMenu([&]() { rightClick("paletteCell:Staccato above"); }, "Properties…"),
              (QStringList { "Delete", "Properties…" }));
    EXPECT_EQ(closeOpenDialog(), "PaletteCellProperties");

    paletteMenu("Articulations", "Enable Editing");
    // Delete is asked for while it is disabled. The leading "-" shows that state, and the
    // unchanged count below shows that nothing was removed.
    EXPECT_EQ(runMenu([&]() { rightClick("paletteCell:Staccato above"); }, "Delete"),
              (QStringList { "-Delete", "-Properties…" }));
    EXPECT_EQ(shown()->rowCount(paletteNamed("Articulations")), cells);

    paletteMenu("Articulations", "Enable Editing");
    runMenu([&]() { rightClick("paletteCell:Staccato above"); }, "Delete");
    // Looked up again after the removal, so that the index is a current one.
    const QModelIndex articulations = paletteNamed("Articulations");
    ASSERT_EQ(shown()->rowCount(articulations), cells - 1);
    EXPECT_NE(shown()->index(0, 0, articulations).data(Qt::ToolTipRole).toString(), "Staccato above");
}

TEST_F(PaletteDock, KeysMoveThroughPalettesAndCellsAndApplyOne)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    Chord* target = chord(9, 0);
    ASSERT_NE(target, nullptr);
    score->select(target->upNote());
    const int steps = score->undoStack()->doneCount();

    ASSERT_NE(click("paletteName:Clefs"), nullptr);
    // A click on the name gives the header the focus, and the key presses that follow start from
    // there.
    EXPECT_EQ(focused(), "palette:Clefs");
    EXPECT_EQ(currentRow(), 0);
    // the click opened Clefs: closed again, the keys move over closed palettes
    EXPECT_TRUE(paletteNamed("Clefs").data(PaletteTreeModel::PaletteExpandedRole).toBool());
    key(Qt::Key_Minus);
    // Up on the first palette stays there and does not wrap to the last.
    key(Qt::Key_Up);
    EXPECT_EQ(currentRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "palette:" + shown()->index(1, 0).data().toString());
    key(Qt::Key_End);
    // The last of 25 rows, counted from 0.
    EXPECT_EQ(currentRow(), 24);
    // the last palette, collapsed: Down stays
    key(Qt::Key_Down);
    EXPECT_EQ(currentRow(), 24);
    EXPECT_EQ(focused(), "palette:" + shown()->index(24, 0).data().toString());
    key(Qt::Key_Home);
    EXPECT_EQ(focused(), "palette:Clefs");

    // into an expanded palette and out again; Up from the next palette
    // ends on the last cell of an expanded one
    const int articulations = paletteNamed("Articulations").row();
    // One Down per palette is enough while those above are collapsed. Had Clefs been left open,
    // the keys would have gone through its cells.
    for (int i = 0; i < articulations; ++i) {
        key(Qt::Key_Down);
    }
    EXPECT_EQ(focused(), "palette:Articulations");
    // Right has two effects in turn: on a collapsed palette it opens it and keeps the focus on the
    // header, and on an open one it goes to the first cell.
    key(Qt::Key_Right);
    EXPECT_TRUE(paletteNamed("Articulations").data(PaletteTreeModel::PaletteExpandedRole).toBool());
    const QModelIndex first = shown()->index(0, 0, paletteNamed("Articulations"));
    const QModelIndex second = shown()->index(1, 0, paletteNamed("Articulations"));
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), "paletteCell:" + first.data(Qt::ToolTipRole).toString());
    // From the first cell Up returns to the header, so two presses of Down are then needed to
    // reach the second cell.
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "palette:Articulations");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "paletteCell:" + second.data(Qt::ToolTipRole).toString());
    // Left goes from a cell straight back to the header, from the second cell as well as from the
    // first.
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), "palette:Articulations");
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "paletteCell:" + first.data(Qt::ToolTipRole).toString());
    // typing in a grid finds its cells; Return applies the one found
    type('s');
    // Joins the letter before it to a search for "st", if it comes soon enough after it.
    type('t');
    EXPECT_EQ(focused(), "paletteCell:Staccato above");
    key(Qt::Key_Return);
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    ASSERT_EQ(target->articulations().size(), 1u);
    // The score may turn the sign to the other side of the chord, so both forms are accepted.
    const SymId applied = target->articulations().front()->symId();
    EXPECT_TRUE(applied == SymId::articStaccatoAbove || applied == SymId::articStaccatoBelow);
    ASSERT_TRUE(typingForgotten());

    // applying sent the keys to the score: the palette takes them again
    ASSERT_NO_FATAL_FAILURE(activateDock());
    ASSERT_NE(click("paletteName:Articulations"), nullptr);
    EXPECT_EQ(focused(), "palette:Articulations");
    // With the palette closed, Up from the one below lands on its header, there being no open
    // cells in between.
    key(Qt::Key_Minus);
    EXPECT_FALSE(paletteNamed("Articulations").data(PaletteTreeModel::PaletteExpandedRole).toBool());
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), "palette:Articulations");
}

TEST_F(PaletteDock, TypingFindsPalettesAndAsteriskExpandsOrCollapsesAll)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // the palettes whose names begin with "b"
    QList<int> bRows;
    for (int i = 0; i < shown()->rowCount(); ++i) {
        if (shown()->index(i, 0).data(Qt::ToolTipRole).toString().startsWith("b", Qt::CaseInsensitive)) {
            bRows << i;
        }
    }
    // Three matches are needed for the three presses below to reach three different rows.
    ASSERT_GE(bRows.size(), 3);
    // the first row from `from` on, wrapping, whose name begins with `text`
    const auto firstFrom = [this](int from, const QString& text) {
        for (int k = 0; k < shown()->rowCount(); ++k) {
            const int r = (from + k) % shown()->rowCount();
            if (shown()->index(r, 0).data(Qt::ToolTipRole).toString().startsWith(text, Qt::CaseInsensitive)) {
                return r;
            }
        }
        return -1;
    };

    ASSERT_NE(click("paletteName:Clefs"), nullptr);
    // Starts from the last row, so the search for "b" has to wrap and its first match is the one
    // counted from row 0.
    key(Qt::Key_End);
    type('b');
    const int found = firstFrom(0, "b");
    EXPECT_EQ(currentRow(), found);
    const int k = bRows.indexOf(found);
    type('b');
    // The same letter again goes on to the next match, and after the last one back to the first.
    EXPECT_EQ(currentRow(), bRows[(k + 1) % bRows.size()]);
    type('b');
    const int third = bRows[(k + 2) % bRows.size()];
    EXPECT_EQ(currentRow(), third);
    // Repeated letters are not strung together: the text stays "b" and does not become "bbb",
    // which no name would match.
    EXPECT_EQ(tree->property("typeAheadStr").toString(), "b");
    // the text is forgotten a second after the last key
    EXPECT_TRUE(typingForgotten());

    // "b" then "r" searches on from the palette "b" found, wrapping
    type('b');
    // After the pause "b" is a new search, which starts behind the current row. The wrap in
    // firstFrom() covers the case where that row is the last.
    const int next = firstFrom(third + 1, "b");
    EXPECT_EQ(currentRow(), next);
    type('r');
    // The second letter narrows the search and starts at the current row itself, since the palette
    // found by "b" may match "br" too.
    const int br = firstFrom(next, "br");
    // Without a palette that begins with "br" there would be no row to compare with.
    ASSERT_GE(br, 0);
    EXPECT_EQ(currentRow(), br);
    EXPECT_EQ(focused(), "palette:" + shown()->index(br, 0).data().toString());
    ASSERT_TRUE(typingForgotten());

    const auto expandedCount = [this]() {
        int n = 0;
        for (int i = 0; i < shown()->rowCount(); ++i) {
            n += shown()->index(i, 0).data(PaletteTreeModel::PaletteExpandedRole).toBool();
        }
        return n;
    };
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    EXPECT_EQ(expandedCount(), 1);
    // With one palette open and the others closed, the key opens all of them. Only when they are
    // all open does it close them.
    key(Qt::Key_Asterisk);
    EXPECT_EQ(expandedCount(), 25);
    key(Qt::Key_Asterisk);
    EXPECT_EQ(expandedCount(), 0);
}

TEST_F(PaletteDock, DeleteRemovesTheSelectionAndShiftF10OpensTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // a header click selects its palette; Delete hides it
    ASSERT_NE(click("paletteName:Accidentals"), nullptr);
    EXPECT_EQ(focused(), "palette:Accidentals");
    key(Qt::Key_Delete);
    // An invalid index means that no shown palette has this name any more.
    EXPECT_FALSE(paletteNamed("Accidentals").isValid());
    EXPECT_EQ(shown()->rowCount(), 24);

    // cells are selected as the keys reach them; Delete hides the selected one
    ASSERT_NE(click("paletteName:Articulations"), nullptr);
    // Without an entry to pick the menu is just read. Its first entry, for a built-in palette,
    // shows that the keys opened the menu of the palette and not that of a cell.
    EXPECT_EQ(runMenu([&]() { key(Qt::Key_F10, Qt::ShiftModifier); }).value(0), "Hide Palette");
    // The menu has taken the keys, so the dock is made active again and the header clicked once
    // more.
    ASSERT_NO_FATAL_FAILURE(activateDock());
    ASSERT_NE(click("paletteName:Articulations"), nullptr);
    key(Qt::Key_Right);
    // Right enters the open palette at its first cell and Down goes on to the second, the one to
    // be deleted.
    key(Qt::Key_Down);
    const QModelIndex articulations = paletteNamed("Articulations");
    const int cells = shown()->rowCount(articulations);
    // The names are read before the deletion, because the rows move up afterwards.
    const QString first = shown()->index(0, 0, articulations).data(Qt::ToolTipRole).toString();
    const QString second = shown()->index(1, 0, articulations).data(Qt::ToolTipRole).toString();
    const QString third = shown()->index(2, 0, articulations).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(focused(), "paletteCell:" + second);
    key(Qt::Key_Delete);
    ASSERT_EQ(shown()->rowCount(paletteNamed("Articulations")), cells - 1);
    EXPECT_EQ(shown()->index(0, 0, paletteNamed("Articulations")).data(Qt::ToolTipRole).toString(), first);
    // The third cell has moved up to row 1, so it was the second that went and not a neighbour.
    EXPECT_EQ(shown()->index(1, 0, paletteNamed("Articulations")).data(Qt::ToolTipRole).toString(), third);
    // the palette itself stays
    EXPECT_EQ(shown()->rowCount(), 24);
}

}  // namespace tst_palettedock
