#include "palettelistview.h"

#include <memory>

#include <QKeyEvent>
#include <QRegularExpression>

#include "palettecell.h"
#include "palettepanel.h"
#include "palettetree.h"
#include "palettetreemodel.h"
#include "preferences.h"

namespace Cv {

PaletteListView::PaletteListView(PalettePanel* panel, QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    const QSize cellSize = panel->scaledGridSize();
    setIconSize(cellSize);
    setGridSize(cellSize);

    auto tree = std::make_unique<PaletteTree>();
    tree->append(panel);
    // the model dies with the view
    auto model = new PaletteTreeModel(std::move(tree));
    model->setParent(this);
    setModel(model);
    setRootIndex(model->index(0, 0));
    setupStyle();
}

const PaletteCell* PaletteListView::currentCell() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        return nullptr;
    }
    return model()->data(index, PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>();
}

const Element* PaletteListView::currentElement() const
{
    const PaletteCell* cell = currentCell();
    return cell ? cell->element : nullptr;
}

void PaletteListView::focusNextMatchingCell(const QString& text)
{
    const int current = currentIndex().row();
    const int rows = model()->rowCount(rootIndex());
    const int start = current >= rows - 1 ? 0 : current + 1;
    const QModelIndex from = model()->index(start, 0, rootIndex());
    const QModelIndexList found = model()->match(from, Qt::ToolTipRole, text, 1,
                                                 Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap));
    if (!found.isEmpty()) {
        setCurrentIndex(found.first());
    }
}

void PaletteListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int row = currentIndex().row();
    const int last = model()->rowCount(rootIndex()) - 1;
    if (key == Qt::Key_Left || key == Qt::Key_Up) {
        if (row > 0) {
            setCurrentIndex(model()->index(row - 1, 0, rootIndex()));
        }
        return;
    }
    if (key == Qt::Key_Right || key == Qt::Key_Down) {
        if (row < last) {
            setCurrentIndex(model()->index(row + 1, 0, rootIndex()));
        }
        return;
    }
    static const QRegularExpression printable("^[[:graph:]]+$", QRegularExpression::UseUnicodePropertiesOption);
    if (printable.match(event->text()).hasMatch()) {
        focusNextMatchingCell(event->text());
        return;
    }
    QListView::keyPressEvent(event);
}

void PaletteListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        setupStyle();
    }
}

void PaletteListView::setupStyle()
{
    QPalette pal = palette();
    const char* key = "ui/canvas/foreground/color";
    const QColor color = preferences.getBool("ui/canvas/foreground/useColor")
                                 && preferences.getBool("ui/canvas/foreground/useColorInPalettes")
                             ? preferences.getColor(key)
                             : preferences.defaultValue(key).value<QColor>();
    pal.setBrush(QPalette::All, QPalette::Base, QBrush(color));
    setPalette(pal);
}

}  // namespace Cv
