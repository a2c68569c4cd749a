/*
 * Presents a palette tree as a two-level Qt item model with palettes at the top and their cells
 * below. A palette's index carries the tree's address as its internal pointer and a cell's index
 * carries its palette's address; the lookup functions tell the levels apart by this. Row changes
 * go into the tree between the begin and end calls that keep views and persistent indexes in step.
 * The model also listens to its own signals to note that the tree changed and to pass this on as
 * treeChanged(), which can be held back for a while.
 */
#include "palettetreemodel.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMimeData>

#include "notes/beam.h"
#include "notes/chordrest.h"
#include "model/element.h"
#include "excludepalettecellfilter.h"
#include "marks/icon.h"
#include "notes/note.h"
#include "palette.h"
#include "palettecelliconengine.h"
#include "prefs/preferences.h"
#include "scoreview/scoreaccessibility.h"
#include "edit/selection.h"

namespace Cv {

PaletteTreeModel::PaletteTreeModel(std::unique_ptr<PaletteTree> tree, QObject* parent)
    : QAbstractItemModel(parent), _paletteTree(std::move(tree))
{
    // Data changes go through a filter on their roles, while changes to rows or layout count as
    // tree changes outright.
    connect(this, &QAbstractItemModel::dataChanged, this, &PaletteTreeModel::onDataChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &PaletteTreeModel::setTreeChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &PaletteTreeModel::setTreeChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &PaletteTreeModel::setTreeChanged);
    connect(this, &QAbstractItemModel::rowsMoved, this, &PaletteTreeModel::setTreeChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &PaletteTreeModel::setTreeChanged);
}

void PaletteTreeModel::setPaletteTree(std::unique_ptr<PaletteTree> tree)
{
    beginResetModel();
    _paletteTree = std::move(tree);
    endResetModel();
    // endResetModel() has just run setTreeChanged() through modelReset. Clearing the flag
    // afterwards makes the new tree count as unmodified.
    _treeChanged = false;
}

// Finds the panel with this address, and its row if idx is given. The address is compared without
// being dereferenced, so an index left over from a deleted panel can be looked up. When nothing
// matches, the row is set to the number of panels.
PalettePanel* PaletteTreeModel::iptrToPalettePanel(void* iptr, int* idx) const
{
    const auto& panels = _paletteTree->palettes;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].get() == iptr) {
            if (idx) {
                *idx = int(i);
            }
            return panels[i].get();
        }
    }
    if (idx) {
        *idx = int(panels.size());
    }
    return nullptr;
}

// Null unless the index is that of a palette: a cell's index carries its panel's address, not the
// tree's, and so fails the first test.
PalettePanel* PaletteTreeModel::findPalettePanel(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalPointer() != _paletteTree.get() || index.column() != 0) {
        return nullptr;
    }
    const int row = index.row();
    if (row < 0 || row >= int(_paletteTree->palettes.size())) {
        return nullptr;
    }
    return _paletteTree->palettes[size_t(row)].get();
}

// Null for a palette's index too, since the tree's address matches no panel. The shared pointer it
// returns keeps the cell alive even if its row is removed meanwhile.
PaletteCellPtr PaletteTreeModel::findCell(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != 0) {
        return nullptr;
    }
    PalettePanel* p = iptrToPalettePanel(index.internalPointer());
    if (!p || index.row() < 0 || index.row() >= p->ncells()) {
        return nullptr;
    }
    return p->cell(index.row());
}

QModelIndex PaletteTreeModel::findPaletteCell(const PaletteCell& cell, const QModelIndex& parent) const
{
    const PalettePanel* p = findPalettePanel(parent);
    if (!p) {
        return QModelIndex();
    }
    const int idx = p->findPaletteCell(cell, true);
    return idx < 0 ? QModelIndex() : index(idx, 0, parent);
}

// A row equal to the number of palettes appends. On refusal the panel is destroyed with the
// parameter, so the caller loses it either way.
bool PaletteTreeModel::insertPalettePanel(std::unique_ptr<PalettePanel> panel, int row, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rowCount()) {
        return false;
    }
    beginInsertRows(QModelIndex(), row, row);
    _paletteTree->insert(row, panel.release());
    endInsertRows();
    return true;
}

ExcludePaletteCellFilter* PaletteTreeModel::getFilter(const QModelIndex& index)
{
    const PalettePanel* p = findPalettePanel(index);
    if (!p) {
        return nullptr;
    }
    // The persistent index lets the filter follow its palette when rows are inserted or removed
    // above it.
    auto filter = new ExcludePaletteCellFilter(p, QPersistentModelIndex(index));
    filter->connectToModel(this);
    return filter;
}

QModelIndex PaletteTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0) {
        return QModelIndex();
    }
    if (!parent.isValid()) {
        if (row >= int(_paletteTree->palettes.size())) {
            return QModelIndex();
        }
        // The internal pointer marks the level: the tree for a palette, the panel for a cell. For
        // example, cell 2 of palette 5 gets row 2 and the address of panel 5.
        return createIndex(row, column, _paletteTree.get());
    }
    PalettePanel* p = findPalettePanel(parent);
    if (!p || row >= p->ncells()) {
        return QModelIndex();
    }
    return createIndex(row, column, p);
}

QModelIndex PaletteTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalPointer() == _paletteTree.get()) {
        return QModelIndex();
    }
    int row = -1;
    // The palette's row is searched for by address instead of being stored in the cell's index, so
    // it is right even after palettes have changed places.
    if (iptrToPalettePanel(index.internalPointer(), &row)) {
        return createIndex(row, 0, _paletteTree.get());
    }
    return QModelIndex();
}

int PaletteTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return int(_paletteTree->palettes.size());
    }
    const PalettePanel* p = findPalettePanel(parent);
    // A cell's index finds no panel and gives 0, so cells have no children.
    return p ? p->ncells() : 0;
}

int PaletteTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant PaletteTreeModel::data(const QModelIndex& index, int role) const
{
    if (const PalettePanel* p = findPalettePanel(index)) {
        // The stored name stays untranslated and is translated on each request, so a change of
        // language needs no change to the data.
        const QString name = QCoreApplication::translate("Palette", p->name().toUtf8().constData());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return name;
        case Qt::AccessibleTextRole: return QString("%1 palette").arg(name);
        case VisibleRole: return p->visible();
        case CustomRole: return p->type() == PalettePanel::Type::Custom;
        case EditableRole: return p->editable();
        case GridSizeRole: return p->scaledGridSize();
        case DrawGridRole: return p->drawGrid();
        case PaletteExpandedRole: return p->expanded();
        case PaletteTypeRole: return QVariant::fromValue(p->type());
        case PaletteContentTypeRole: return QVariant::fromValue(p->contentType());
        default: return QVariant();
        }
    }
    if (PaletteCellPtr cell = findCell(index)) {
        const PalettePanel* p = iptrToPalettePanel(index.internalPointer());
        switch (role) {
        case Qt::DecorationRole:
            // QIcon takes ownership of the engine. The palette's scale is multiplied by the one
            // for the whole interface: 1.5 and 2.0 draw the cell at 3.0.
            return QIcon(new PaletteCellIconEngine(cell, (p ? p->mag() : 1.0) * Palette::guiMag()));
        case Qt::ToolTipRole: return cell->translatedName();
        case Qt::AccessibleTextRole: return ScoreAccessibility::makeReadable(cell->translatedName());
        case PaletteCellRole: return QVariant::fromValue(static_cast<const PaletteCell*>(cell.get()));
        case VisibleRole: return cell->visible;
        case CustomRole: return cell->custom;
        // Cells have no editable flag of their own; they follow their palette.
        case EditableRole: return p ? p->editable() : false;
        case MimeDataRole: {
            // Offers two formats at once: the element alone, when there is one, and the complete
            // cell, which setData() and dropMimeData() prefer.
            QVariantMap map;
            if (cell->element) {
                map[symbolMimeType] = cell->element->mimeData(QPointF());
            }
            map[cellMimeType] = cell->mimeData();
            return map;
        }
        case CellActiveRole: return cell->active;
        default: return QVariant();
        }
    }
    // An index that is neither palette nor cell, such as the invalid root index, reports itself as
    // editable.
    return role == EditableRole ? QVariant(true) : QVariant();
}

// Returns true when the value is already set, without a signal. False means an unsupported role or
// a value that cannot be used.
bool PaletteTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (PalettePanel* p = findPalettePanel(index)) {
        switch (role) {
        case Qt::DisplayRole:
            p->setName(value.toString());
            emit dataChanged(index, index, { Qt::DisplayRole, Qt::AccessibleTextRole });
            return true;
        case VisibleRole:
        case EditableRole: {
            if (!value.canConvert<bool>()) {
                return false;
            }
            const bool v = value.toBool();
            const bool old = role == VisibleRole ? p->visible() : p->editable();
            if (v == old) {
                return true;
            }
            if (role == VisibleRole) {
                p->setVisible(v);
            } else {
                p->setEditable(v);
            }
            emit dataChanged(index, index, { role });
            // The cells report their palette's editable state, so their rows have changed as well.
            // An empty palette is skipped because it has no first and last cell to name.
            if (role == EditableRole && p->ncells() > 0) {
                emit dataChanged(this->index(0, 0, index), this->index(p->ncells() - 1, 0, index), { role });
            }
            return true;
        }
        case PaletteExpandedRole: {
            if (!value.canConvert<bool>()) {
                return false;
            }
            const bool v = value.toBool();
            if (v == p->expanded()) {
                return true;
            }
            // In single-palette mode, opening one palette closes the others. The signal then
            // covers all palettes, since a row other than the given one may have changed.
            if (v && preferences.getBool("application/useSinglePalette")) {
                for (const auto& panel : _paletteTree->palettes) {
                    panel->setExpanded(false);
                }
                p->setExpanded(true);
                emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, 0), { PaletteExpandedRole });
            } else {
                p->setExpanded(v);
                emit dataChanged(index, index, { PaletteExpandedRole });
            }
            return true;
        }
        default:
            return false;
        }
    }
    if (PaletteCellPtr cell = findCell(index)) {
        switch (role) {
        case PaletteCellRole: {
            if (!value.canConvert<PaletteCell*>()) {
                return false;
            }
            // The contents are moved into the existing cell object, so holders of its shared
            // pointer see the new contents. The caller still owns the other object, which is left
            // moved-from.
            PaletteCell* other = value.value<PaletteCell*>();
            if (!other) {
                return false;
            }
            *cell = std::move(*other);
            emit dataChanged(index, index);
            return true;
        }
        case VisibleRole:
        case CustomRole: {
            if (!value.canConvert<bool>()) {
                return false;
            }
            bool& field = role == VisibleRole ? cell->visible : cell->custom;
            if (field == value.toBool()) {
                return true;
            }
            field = value.toBool();
            emit dataChanged(index, index, { role });
            return true;
        }
        case MimeDataRole: {
            const QVariantMap map = value.toMap();
            PaletteCellPtr read;
            // The complete cell wins when both formats are present. Data for an element alone
            // makes a cell that is marked as custom.
            if (map.contains(cellMimeType)) {
                read = PaletteCell::readMimeData(map[cellMimeType].toByteArray());
            } else if (map.contains(symbolMimeType)) {
                read = PaletteCell::readElementMimeData(map[symbolMimeType].toByteArray());
                if (read) {
                    read->custom = true;
                }
            }
            if (!read) {
                return false;
            }
            *cell = std::move(*read);
            emit dataChanged(index, index);
            return true;
        }
        default:
            return false;
        }
    }
    return false;
}

QStringList PaletteTreeModel::mimeTypes() const
{
    QStringList types = QAbstractItemModel::mimeTypes();
    // Must come after the inherited type: the base mimeData() stores its own data under the first
    // type listed here.
    types << symbolMimeType;
    return types;
}

QMimeData* PaletteTreeModel::mimeData(const QModelIndexList& indexes) const
{
    QMimeData* md = QAbstractItemModel::mimeData(indexes);
    // A selection of several items carries just the base class's data, because the formats below
    // describe one palette or one element.
    if (indexes.size() == 1) {
        const QModelIndex& i = indexes.first();
        if (const PalettePanel* p = findPalettePanel(i)) {
            md->setData(panelMimeType, p->mimeData());
        } else if (PaletteCellPtr cell = findCell(i)) {
            if (cell->element) {
                md->setData(symbolMimeType, cell->element->mimeData(QPointF()));
            }
        }
    }
    return md;
}

// Tells whether a drop would be accepted between rows. Over a palette, a cell may be copied or
// moved and a plain element copied; at the top level a palette may be copied.
bool PaletteTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent) const
{
    if (!data) {
        return false;
    }
    if (const PalettePanel* p = findPalettePanel(parent)) {
        // The row is an insertion position, so the number of cells is valid and appends. Qt passes
        // -1 for a drop on the item itself, which is refused.
        if (row < 0 || row > p->ncells()) {
            return false;
        }
        if (data->hasFormat(cellMimeType)) {
            return action == Qt::CopyAction || action == Qt::MoveAction;
        }
        return data->hasFormat(symbolMimeType) && action == Qt::CopyAction;
    }
    if (!parent.isValid()) {
        return action == Qt::CopyAction && data->hasFormat(panelMimeType);
    }
    return false;
}

bool PaletteTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent)
{
    if (!data) {
        return false;
    }
    if (PalettePanel* p = findPalettePanel(parent)) {
        if (row < 0 || row > p->ncells()) {
            return false;
        }
        PaletteCellPtr cell;
        if (data->hasFormat(cellMimeType)) {
            cell = PaletteCell::readMimeData(data->data(cellMimeType));
            // A copied cell becomes the user's own and is marked custom, while a moved one keeps
            // the flag it had. Inserting is all that happens here; the source row of a move is not
            // removed.
            if (cell && action == Qt::CopyAction) {
                cell->custom = true;
            }
        } else if (data->hasFormat(symbolMimeType)) {
            cell = PaletteCell::readElementMimeData(data->data(symbolMimeType));
            if (cell) {
                cell->custom = true;
            }
        }
        // Decoding is finished before beginInsertRows(), so data that cannot be read never leaves
        // the model inside an unfinished insertion.
        if (!cell) {
            return false;
        }
        beginInsertRows(parent, row, row);
        p->insertCell(row, cell);
        endInsertRows();
        return true;
    }
    if (!parent.isValid() && action == Qt::CopyAction && data->hasFormat(panelMimeType) && row >= 0
        && row <= rowCount()) {
        std::unique_ptr<PalettePanel> panel = PalettePanel::readMimeData(data->data(panelMimeType));
        if (!panel) {
            return false;
        }
        beginInsertRows(QModelIndex(), row, row);
        _paletteTree->insert(row, panel.release());
        endInsertRows();
        return true;
    }
    return false;
}

Qt::DropActions PaletteTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// Adds empty cells to a palette, or new custom palettes at the top level. They go in at the same
// row one after another, which is harmless as they are all alike.
bool PaletteTreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count < 0) {
        return false;
    }
    if (PalettePanel* p = findPalettePanel(parent)) {
        if (row < 0 || row > p->ncells()) {
            return false;
        }
        beginInsertRows(parent, row, row + count - 1);
        for (int i = 0; i < count; ++i) {
            p->insertCell(row, std::make_shared<PaletteCell>());
        }
        endInsertRows();
        return true;
    }
    if (parent.isValid() || row < 0 || row > rowCount()) {
        return false;
    }
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        auto panel = new PalettePanel(PalettePanel::Type::Custom);
        panel->setName("Custom");
        panel->setGrid(QSize(48, 48));
        panel->setExpanded(true);
        _paletteTree->insert(row, panel);
    }
    endInsertRows();
    return true;
}

bool PaletteTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count < 0) {
        return false;
    }
    if (PalettePanel* p = findPalettePanel(parent)) {
        // The sum is the row after the last one removed. With 5 cells, row 3 and count 2 give 5
        // and pass; row 4 and count 2 give 6 and are refused.
        if (row < 0 || row + count > p->ncells()) {
            return false;
        }
        beginRemoveRows(parent, row, row + count - 1);
        // The cells taken out are dropped here. One that is still held elsewhere by a shared
        // pointer lives on.
        p->takeCells(row, count);
        endRemoveRows();
        return true;
    }
    if (parent.isValid() || row < 0 || row + count > rowCount()) {
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    auto& panels = _paletteTree->palettes;
    panels.erase(panels.begin() + row, panels.begin() + row + count);
    endRemoveRows();
    return true;
}

// Moves rows as a removal followed by an insertion, so persistent indexes to the moved rows become
// invalid instead of following them. Cells can go to another palette; palettes stay at the top
// level.
bool PaletteTreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                const QModelIndex& destinationParent, int destinationChild)
{
    if (count <= 0 || sourceRow < 0 || destinationChild < 0) {
        return false;
    }
    if (sourceParent.isValid()) {
        PalettePanel* src = findPalettePanel(sourceParent);
        PalettePanel* dst = findPalettePanel(destinationParent);
        if (!src || !dst || src->ncells() < sourceRow + count || dst->ncells() < destinationChild) {
            return false;
        }
        const bool same = sourceParent == destinationParent;
        // Within one palette, a move down counts destinationChild as the row where the moved cells
        // end. Moving row 1 to 3 turns 3 into 4 here, and after the removal the correction below
        // subtracts the count and inserts at 3. A move up needs no correction, since rows above
        // the source do not shift.
        if (same && destinationChild >= sourceRow) {
            ++destinationChild;
        }
        beginRemoveRows(sourceParent, sourceRow, sourceRow + count - 1);
        std::vector<PaletteCellPtr> cells = src->takeCells(sourceRow, count);
        endRemoveRows();
        if (same && destinationChild >= sourceRow) {
            destinationChild -= count;
        }
        beginInsertRows(destinationParent, destinationChild, destinationChild + count - 1);
        dst->insertCells(destinationChild, std::move(cells));
        endInsertRows();
        return true;
    }
    const int n = rowCount();
    if (destinationParent != sourceParent || destinationChild >= n || sourceRow + count > n) {
        return false;
    }
    if (destinationChild >= sourceRow) {
        ++destinationChild;
    }
    auto& panels = _paletteTree->palettes;
    beginRemoveRows(QModelIndex(), sourceRow, sourceRow + count - 1);
    std::vector<std::unique_ptr<PalettePanel>> moved;
    // Moving the pointers out leaves null entries behind. They are erased before endRemoveRows(),
    // as the model's other methods dereference the entries.
    for (int i = 0; i < count; ++i) {
        moved.push_back(std::move(panels[size_t(sourceRow + i)]));
    }
    panels.erase(panels.begin() + sourceRow, panels.begin() + sourceRow + count);
    endRemoveRows();
    // Converts the position to the shortened list. Moving palette 0 to 2 made destinationChild 3
    // above, and 3 minus the count of 1 gives 2.
    const int dest = destinationChild < sourceRow ? destinationChild : destinationChild - count;
    beginInsertRows(QModelIndex(), dest, dest + count - 1);
    for (int i = 0; i < count; ++i) {
        panels.insert(panels.begin() + dest + i, std::move(moved[size_t(i)]));
    }
    endInsertRows();
    return true;
}

Qt::ItemFlags PaletteTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return QAbstractItemModel::flags(index);
    }
    return QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled;
}

QModelIndexList PaletteTreeModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                        Qt::MatchFlags flags) const
{
    // An exact search for one cell is answered by findPaletteCell() in the palette of the start
    // index, whatever the start row is. The resulting list holds one index, which is invalid when
    // no cell matches. Other searches go to the base class.
    if (role == PaletteCellRole && flags == Qt::MatchExactly && hits == 1 && value.canConvert<const PaletteCell*>()) {
        const QModelIndex parent = start.parent();
        if (findPalettePanel(parent)) {
            const PaletteCell* cell = value.value<const PaletteCell*>();
            if (!cell) {
                return {};
            }
            return { findPaletteCell(*cell, parent) };
        }
    }
    return QAbstractItemModel::match(start, role, value, hits, flags);
}

QHash<int, QByteArray> PaletteTreeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    // These names are how declarative delegates reach the roles. A role left out, such as
    // VisibleRole, is not available to them by name.
    names[CustomRole] = "custom";
    names[EditableRole] = "editable";
    names[MimeDataRole] = "mimeData";
    names[GridSizeRole] = "gridSize";
    names[DrawGridRole] = "drawGrid";
    names[PaletteExpandedRole] = "expanded";
    names[CellActiveRole] = "cellActive";
    names[Qt::AccessibleTextRole] = "accessibleText";
    return names;
}

void PaletteTreeModel::retranslate()
{
    _paletteTree->retranslate();
}

// Holds back treeChanged() and returns the previous state, so that nested callers can restore it.
// If an outer caller blocks and gets false, an inner one gets true; restoring true emits nothing,
// and restoring false at the end emits one signal if the changed flag is set.
bool PaletteTreeModel::blockTreeChanged(bool block)
{
    const bool wasBlocked = _treeChangedSignalBlocked;
    _treeChangedSignalBlocked = block;
    if (wasBlocked && !block && _treeChanged) {
        emit treeChanged();
    }
    return wasBlocked;
}

void PaletteTreeModel::itemDataChanged(const QModelIndex& idx)
{
    emit dataChanged(idx, idx);
    if (const PalettePanel* p = findPalettePanel(idx)) {
        if (p->ncells() > 0) {
            // The cells' icons are drawn at the palette's scale, so a change to the palette can
            // make them outdated.
            emit dataChanged(index(0, 0, idx), index(p->ncells() - 1, 0, idx), { Qt::DecorationRole });
        }
    }
}

void PaletteTreeModel::setTreeChanged()
{
    // Set even while the signal is blocked, since blockTreeChanged() relies on it to decide
    // whether to signal on release.
    _treeChanged = true;
    if (!_treeChangedSignalBlocked) {
        emit treeChanged();
    }
}

void PaletteTreeModel::onDataChanged(const QModelIndex&, const QModelIndex&, const QVector<int>& roles)
{
    for (int r : roles) {
        // Highlighting a cell or expanding a palette does not count as a change to the tree.
        // Another role in the list does, and one such role is enough.
        if (r != CellActiveRole && r != PaletteExpandedRole) {
            setTreeChanged();
            return;
        }
    }
}

// Highlights the beam cells that match the selection. The first chord or rest sets the reference
// mode; if there is none, or a selected one has a different mode, the cells of the beam palettes
// are switched off.
void PaletteTreeModel::updateCellsState(const Selection& sel)
{
    const ChordRest* cr = sel.firstChordRest(-1);
    const Beam::Mode reference = cr ? cr->beamMode() : Beam::Mode::NONE;
    bool deactivate = !cr;
    for (const Element* e : sel.elements()) {
        if (e->type() == ElementType::NOTE) {
            // A note has no beam mode of its own, so its parent is examined in its place.
            e = e->parent();
        }
        // The type test guards the cast below: other kinds of element are ignored and do not
        // affect the result.
        if (e && (e->type() == ElementType::REST || e->type() == ElementType::CHORD
                  || e->type() == ElementType::REPEAT_MEASURE)
            && static_cast<const ChordRest*>(e)->beamMode() != reference) {
            deactivate = true;
        }
    }
    const int iconType = Beam::iconType(reference);
    for (size_t i = 0; i < _paletteTree->palettes.size(); ++i) {
        PalettePanel* p = _paletteTree->palettes[i].get();
        if (p->type() != PalettePanel::Type::Beam || p->ncells() == 0) {
            continue;
        }
        for (int c = 0; c < p->ncells(); ++c) {
            PaletteCell* cell = p->cell(c).get();
            if (!cell) {
                continue;
            }
            if (deactivate) {
                cell->active = false;
            } else if (cell->element && cell->element->type() == ElementType::ICON) {
                // Cells without an icon element keep their state here, as there is no icon type to
                // compare.
                cell->active = static_cast<const Icon*>(cell->element)->iconType() == iconType;
            }
        }
        const QModelIndex parent = index(int(i), 0);
        // One signal per palette covers its cells. It names CellActiveRole alone, which
        // onDataChanged() ignores, so selecting something in the score does not mark the tree as
        // changed.
        emit dataChanged(index(0, 0, parent), index(p->ncells() - 1, 0, parent), { CellActiveRole });
    }
}

}  // namespace Cv


