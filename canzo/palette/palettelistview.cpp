/*
 * Shows the cells of a single palette in a list view. The constructor wraps the panel in a
 * one-palette tree and model and roots the view at that palette, so the rows used below are cells
 * under rootIndex(). Arrow keys and typed text both end in setCurrentIndex, and currentCell and
 * currentElement read the choice back through the model.
 */
#include "palettelistview.h"

#include <memory>

#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>

#include "palettecell.h"
#include "palettepanel.h"
#include "palettetree.h"
#include "palettetreemodel.h"
#include "prefs/preferences.h"

namespace Cv {

PaletteListView::PaletteListView(PalettePanel* panel, QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    const QSize gridSize = panel->scaledGridSize();
    setIconSize(gridSize);
    setGridSize(gridSize);

    auto tree = std::make_unique<PaletteTree>();
    tree->append(panel);
    // the view owns the model, the model the tree
    auto model = new PaletteTreeModel(std::move(tree), this);
    setModel(model);
    // Must follow setModel, which resets the root index. Row 0 is the panel just appended.
    setRootIndex(model->index(0, 0));
    setupStyle();
}

const PaletteCell* PaletteListView::currentCell() const
{
    // Without a current index the data is an invalid QVariant, which converts to null.
    return currentIndex().data(PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>();
}

const Element* PaletteListView::currentElement() const
{
    const PaletteCell* cell = currentCell();
    return cell ? cell->element : nullptr;
}

void PaletteListView::focusNextMatchingCell(const QString& text)
{
    // The search begins after the current cell and wraps, so typing the same letter again steps
    // through the matches. With 5 cells and row 4 current, nextRow 5 exceeds lastRow 4 and the
    // start is 0; with no current cell row() is -1, which also gives 0.
    const int nextRow = currentIndex().row() + 1;
    const int lastRow = model()->rowCount(rootIndex()) - 1;
    const int startRow = nextRow > lastRow ? 0 : nextRow;
    const QModelIndex start = model()->index(startRow, 0, rootIndex());
    const QModelIndexList matches =
        model()->match(start, Qt::ToolTipRole, text, 1, Qt::MatchStartsWith | Qt::MatchWrap);
    if (!matches.isEmpty()) {
        setCurrentIndex(matches.first());
    }
}

void PaletteListView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    const int lastRow = model()->rowCount(rootIndex()) - 1;
    // Arrows walk the cells in list order and stop at both ends; the key is used up even there.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (row > 0) {
            setCurrentIndex(model()->index(row - 1, 0, rootIndex()));
        }
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (row < lastRow) {
            setCurrentIndex(model()->index(row + 1, 0, rootIndex()));
        }
        return;
    default:
        break;
    }
    static const QRegularExpression graph("^[[:graph:]]+$", QRegularExpression::UseUnicodePropertiesOption);
    // Blanks, control characters and keys without text do not match and go to the base class.
    if (graph.match(event->text()).hasMatch()) {
        focusNextMatchingCell(event->text());
        return;
    }
    QListView::keyPressEvent(event);
}

void PaletteListView::setupStyle()
{
    QPalette pal = palette();
    QColor c;
    if (preferences.getBool("ui/canvas/foreground/useColor")
        && preferences.getBool("ui/canvas/foreground/useColorInPalettes")) {
        c = preferences.getColor("ui/canvas/foreground/color");
    } else {
        c = preferences.defaultValue("ui/canvas/foreground/color").value<QColor>();
    }
    pal.setBrush(QPalette::All, QPalette::Base, QBrush(c));
    setPalette(pal);
}

void PaletteListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        setupStyle();
    }
}

}  // namespace Cv
