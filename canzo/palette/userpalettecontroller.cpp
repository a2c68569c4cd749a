/*
 * Turns the dock's edit requests into changes of the palette tree, after checking that the place
 * concerned is editable. Drops are judged by dropAction and carried out by insert, which decodes
 * the cell, marks it for the section shown and passes it to the shown model. Removals run through
 * queryRemove, which may ask the user, to the remove overload that hides or erases rows. Moves and
 * property edits work on the user palette directly, so their indices are translated first. The
 * removal and property dialogs do not block, so their outcome arrives later in a signal handler.
 */
#include "userpalettecontroller.h"

#include <algorithm>

#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QQmlEngine>

#include "appglobals.h"
#include "mainwindow.h"
#include "model/element.h"
#include "palette.h"
#include "palettecellpropertiesdialog.h"
#include "paletteelementeditor.h"
#include "paletteindex.h"
#include "palettepropertiesdialog.h"
#include "palettetreemodel.h"
#include "scripts/scriptrecorder.h"
#include "createpalettedialog.h"

namespace Cv {

PaletteElementEditor* AbstractPaletteController::elementEditor(const QModelIndex& index)
{
    // An index whose data holds no palette type still gets an editor, with the type Unknown.
    const QVariant t = index.data(PaletteTreeModel::PaletteTypeRole);
    const PalettePanel::Type type =
        t.canConvert<PalettePanel::Type>() ? t.value<PalettePanel::Type>() : PalettePanel::Type::Unknown;
    auto editor = new PaletteElementEditor(this, index, type, this);
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::JavaScriptOwnership);
    return editor;
}

namespace {

// Two invalid indices agree in all four values, so the root counts as the same parent as itself.
bool sameIndex(const QModelIndex& a, const QModelIndex& b)
{
    return a.row() == b.row() && a.column() == b.column() && a.internalId() == b.internalId() && a.model() == b.model();
}

}  // namespace

// An invalid index stands for the root and passes the model check, so the root's own EditableRole
// decides. An index of another model is refused before the data call, because a model may only be
// asked about its own indices.
bool UserPaletteController::canEdit(const QModelIndex& index) const
{
    if (!_userEditable || (index.isValid() && index.model() != _model)) {
        return false;
    }
    return _model->data(index, PaletteTreeModel::EditableRole).toBool();
}

// Decides what a drop would do without changing anything; insert asks again when the drop takes
// place. The proposed action is confirmed or refused, never swapped for another: a cell can only
// be moved, a symbol only copied.
Qt::DropAction UserPaletteController::dropAction(const QVariantMap& mimeData, Qt::DropAction proposedAction,
                                                 const QModelIndex& parent, bool internal) const
{
    // insert passes false for internal, so with user editing off a drop still gets as far as its
    // search for an equal cell, which changes no more than that cell's visibility.
    if (internal && !_userEditable) {
        return Qt::IgnoreAction;
    }
    if (!_model->data(parent, PaletteTreeModel::EditableRole).toBool()) {
        return Qt::IgnoreAction;
    }
    if (mimeData.contains(PaletteTreeModel::cellMimeType) && proposedAction == Qt::MoveAction) {
        const PaletteCellPtr cell = PaletteCell::readMimeData(mimeData[PaletteTreeModel::cellMimeType].toByteArray());
        if (!cell) {
            return Qt::IgnoreAction;
        }
        // With the filter on, the cell must be of the section's kind: where _custom is true, a
        // cell that is not custom is refused.
        if (_filterCustom) {
            return cell->custom == _custom ? Qt::MoveAction : Qt::IgnoreAction;
        }
        return Qt::MoveAction;
    }
    if (mimeData.contains(PaletteTreeModel::symbolMimeType) && proposedAction == Qt::CopyAction) {
        // In a filtered section insert marks the new cell as custom, so a section of non-custom
        // cells cannot take a symbol.
        return (!_filterCustom || _custom) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    return Qt::IgnoreAction;
}

bool UserPaletteController::insert(const QModelIndex& parent, int row, const QVariantMap& mimeData,
                                   Qt::DropAction action)
{
    if (dropAction(mimeData, action, parent, false) == Qt::IgnoreAction) {
        return false;
    }
    // A negative row means after the last child: under a parent with 5 children the cell goes to
    // row 5.
    if (row < 0) {
        row = _model->rowCount(parent);
    }
    PaletteCellPtr cell;
    if (mimeData.contains(PaletteTreeModel::cellMimeType)) {
        cell = PaletteCell::readMimeData(mimeData[PaletteTreeModel::cellMimeType].toByteArray());
        if (!cell) {
            return false;
        }
        if (_filterCustom && cell->custom != _custom) {
            return false;
        }
        if (action == Qt::MoveAction) {
            // A moved cell that the user palette already holds is not added a second time. The one
            // found takes this section's visibility instead, so dropping a hidden cell on a
            // section of visible ones shows it again.
            const QModelIndex userPalette = convertIndex(parent, _userPalette);
            const QModelIndex equal = _userPalette->findPaletteCell(*cell, userPalette);
            if (equal.isValid()) {
                return _userPalette->setData(equal, _visible, PaletteTreeModel::VisibleRole);
            }
            // With user editing off, a cell that has no equal in the palette cannot be added.
            if (!_userEditable) {
                return false;
            }
        }
    } else if (mimeData.contains(PaletteTreeModel::symbolMimeType) && action == Qt::CopyAction) {
        cell = PaletteCell::readElementMimeData(mimeData[PaletteTreeModel::symbolMimeType].toByteArray());
        if (!cell) {
            return false;
        }
    } else {
        return false;
    }
    if (_filterCustom) {
        // A filtered section of non-custom cells gains no new cell; the only drop it can carry out
        // is the change of visibility above.
        if (!_custom) {
            return false;
        }
        cell->custom = true;
    }
    cell->visible = _visible;
    // The bytes are a snapshot of the cell, so its custom and visible flags must be set before
    // this point to reach the model.
    QMimeData data;
    data.setData(PaletteTreeModel::cellMimeType, cell->mimeData());
    return _model->dropMimeData(&data, action, row, 0, parent);
}

// Moves one row among its siblings; a different destination parent is refused. Both positions are
// translated to the user palette before the move, since row numbers of the shown model need not be
// those of the tree behind it.
bool UserPaletteController::move(const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent,
                                 int destinationChild)
{
    if (!canEdit(sourceParent) || !canEdit(destinationParent)) {
        return false;
    }
    if (!sameIndex(sourceParent, destinationParent)) {
        return false;
    }
    if (sourceParent.isValid() && sourceParent.model() != _model) {
        return false;
    }
    const QModelIndex src = convertProxyIndex(_model->index(sourceRow, 0, sourceParent), _userPalette);
    const QModelIndex dest = convertProxyIndex(_model->index(destinationChild, 0, sourceParent), _userPalette);
    return _userPalette->moveRows(src.parent(), src.row(), 1, dest.parent(), dest.row());
}

// Under a valid parent a row is inserted without a question. At the root the name is asked for
// before anything is inserted, so a cancelled dialog or an empty name leaves the tree as it was.
bool UserPaletteController::insertNewItem(const QModelIndex& parent, int row)
{
    if (!canEdit(parent)) {
        return false;
    }
    if (parent.isValid()) {
        return _model->insertRows(row, 1, parent);
    }
    CreatePaletteDialog dialog(mainWindowWidget());
    if (!dialog.exec()) {
        return false;
    }
    const QString name = dialog.paletteName();
    if (name.isEmpty()) {
        return false;
    }
    if (!_model->insertRows(row, 1, parent)) {
        return false;
    }
    // The row has to exist before it can be named, hence the index is fetched after the insertion.
    _model->setData(_model->index(row, 0, parent), name, Qt::DisplayRole);
    return true;
}

void UserPaletteController::remove(const QModelIndex& index)
{
    // Taking a row away changes its parent, so it is the parent that must be editable.
    if (!canEdit(index.parent())) {
        return;
    }
    const bool custom = index.data(PaletteTreeModel::CustomRole).toBool();
    queryRemove({ index }, custom ? 1 : 0);
}

void UserPaletteController::removeSelection(const QModelIndexList& selectedIndexes, const QModelIndex& parent)
{
    if (!canEdit(parent)) {
        return;
    }
    QModelIndexList kept;
    int customCount = 0;
    for (const QModelIndex& i : selectedIndexes) {
        // Indices under other parents are left out: queryRemove checks the parent of the first
        // index only, and the later sorting by row makes sense only among siblings.
        if (sameIndex(i.parent(), parent)) {
            kept.append(i);
            if (i.data(PaletteTreeModel::CustomRole).toBool()) {
                ++customCount;
            }
        }
    }
    queryRemove(kept, customCount);
}

// Settles which question to ask, if any. The first index alone tells whether cells or palettes are
// meant and whether they are visible, so the list should hold items of one kind; customCount picks
// between the singular and plural wording.
void UserPaletteController::queryRemove(const QModelIndexList& indices, int customCount)
{
    if (indices.isEmpty() || !canEdit(indices.first().parent())) {
        return;
    }
    if (customCount == 0) {
        // No question is needed without custom items: remove then erases cells and hides palettes,
        // whichever action other than NoAction it is given.
        remove(indices, AutoAction);
        return;
    }
    const QModelIndex first = indices.first();
    const bool visible = first.data(PaletteTreeModel::VisibleRole).toBool();
    const bool isCell = first.data(PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>() != nullptr;
    const bool one = customCount == 1;
    const auto apply = [this, indices](RemoveAction action) { remove(indices, action); };
    if (isCell && visible) {
        showHideOrDeleteDialog(one ? tr("Do you want to hide this custom palette cell or permanently delete it?")
                                   : tr("Do you want to hide these custom palette cells or permanently delete them?"),
                               apply);
    } else if (isCell) {
        auto box = new QMessageBox(QMessageBox::Question, QString(),
                                   one ? tr("Do you want to permanently delete this custom palette cell?")
                                       : tr("Do you want to permanently delete these custom palette cells?"),
                                   QMessageBox::Yes | QMessageBox::No, mainWindowWidget());
        box->setWindowModality(Qt::ApplicationModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QMessageBox::finished, this, [this, box, indices]() {
            // Only a click on Yes deletes; closing the box in another way leaves the cells alone.
            if (box->standardButton(box->clickedButton()) == QMessageBox::Yes) {
                remove(indices, DeletePermanently);
            }
        });
        box->open();
    } else if (visible) {
        showHideOrDeleteDialog(one ? tr("Do you want to hide this custom palette or permanently delete it?")
                                   : tr("Do you want to hide these custom palettes or permanently delete them?"),
                               apply);
    } else {
        remove(indices, Hide);
    }
}

// Returns at once and calls resultHandler when the box is finished. The box deletes itself after
// closing, so nobody has to keep a pointer to it.
void UserPaletteController::showHideOrDeleteDialog(const QString& question,
                                                   std::function<void(RemoveAction)> resultHandler) const
{
    auto box = new QMessageBox(mainWindowWidget());
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setText(question);
    QPushButton* deleteButton = box->addButton(tr("Delete permanently"), QMessageBox::DestructiveRole);
    QPushButton* hideButton = box->addButton(tr("Hide"), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    // Pressing Enter hides the items, which keeps them in the palette, instead of deleting them.
    box->setDefaultButton(hideButton);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [box, deleteButton, hideButton, resultHandler]() {
        QAbstractButton* clicked = box->clickedButton();
        // Cancel or closing the box leaves NoAction, on which remove returns without touching a
        // row.
        RemoveAction action = NoAction;
        if (clicked == deleteButton) {
            action = DeletePermanently;
        } else if (clicked == hideButton) {
            action = Hide;
        }
        resultHandler(action);
    });
    box->open();
}

// The action counts for custom items only. With Hide, a list of one custom and one ordinary cell
// has the first hidden and the second erased.
void UserPaletteController::remove(const QModelIndexList& indices, RemoveAction action)
{
    if (action == NoAction) {
        return;
    }
    QModelIndexList sorted = indices;
    // Rows are handled from the last to the first, so that erasing one does not shift those still
    // to come. With rows 2 and 5, erasing 2 first would leave row number 5 pointing at the former
    // row 6.
    std::sort(sorted.begin(), sorted.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        const QModelIndex& index = *it;
        const bool custom = index.data(PaletteTreeModel::CustomRole).toBool();
        const bool isCell = index.data(PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>() != nullptr;
        const auto hide = [this, &index]() { _model->setData(index, false, PaletteTreeModel::VisibleRole); };
        const auto erase = [this, &index]() { _model->removeRows(index.row(), 1, index.parent()); };
        if (custom) {
            if (action == Hide) {
                hide();
            } else if (action == DeletePermanently) {
                erase();
            }
        } else if (isCell) {
            erase();
        } else {
            hide();
        }
    }
}

namespace {

// Opens a live property dialog whose edits make one tree change, or none
// when it is cancelled.
template <typename Dialog>
void openPropertiesDialog(Dialog* dialog, PaletteTreeModel* m, const QModelIndex& index)
{
    // Both states are saved before the dialog can change anything. The block outlasts this
    // function, because open returns at once, and is put back to its former state by whichever of
    // accepted and rejected arrives.
    const bool wasBlocked = m->blockTreeChanged(true);
    const bool wasChanged = m->treeChangedFlag();
    // A persistent index follows its item when rows are inserted or removed while the dialog is
    // open.
    const QPersistentModelIndex p(index);
    QObject::connect(dialog, &QDialog::accepted, m, [m, wasBlocked]() { m->blockTreeChanged(wasBlocked); });
    QObject::connect(dialog, &QDialog::rejected, m, [m, p, wasBlocked, wasChanged]() {
        // The refresh comes first and the block is lifted last, so whatever the refresh does to
        // the changed flag is overwritten by the saved state.
        m->itemDataChanged(p);
        if (wasChanged) {
            m->setTreeChanged();
        } else {
            m->setTreeUnchanged();
        }
        m->blockTreeChanged(wasBlocked);
    });
    QObject::connect(dialog, &Dialog::changed, m, [m, p]() { m->itemDataChanged(p); });
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace

void UserPaletteController::editPaletteProperties(const QModelIndex& index)
{
    if (!canEdit(index)) {
        return;
    }
    // The dialog works on the panel in the user palette itself, so the index is translated first;
    // where no panel is found, nothing opens.
    const QModelIndex src = convertProxyIndex(index, _userPalette);
    if (PalettePanel* panel = _userPalette->findPalettePanel(src)) {
        openPropertiesDialog(new PalettePropertiesDialog(panel, mainWindowWidget()), _userPalette, src);
    }
}

void UserPaletteController::editCellProperties(const QModelIndex& index)
{
    if (!canEdit(index)) {
        return;
    }
    const QModelIndex src = convertProxyIndex(index, _userPalette);
    if (PaletteCellPtr cell = _userPalette->findCell(src)) {
        openPropertiesDialog(new PaletteCellPropertiesDialog(cell.get(), mainWindowWidget()), _userPalette, src);
    }
}

// Needs no editable palette, since the palette is only read. False means that the index has no
// cell with an element or that the element was not applied; the main window hears of successes
// only.
bool UserPaletteController::applyPaletteElement(const QModelIndex& index, Qt::KeyboardModifiers modifiers)
{
    const PaletteCell* cell = index.data(PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>();
    if (!cell || !cell->element) {
        return false;
    }
    if (ScriptRecorder* recorder = mainWindowScriptRecorder()) {
        recorder->recordPaletteElement(cell->element);
    }
    if (!Palette::applyPaletteElement(cell->element, modifiers)) {
        return false;
    }
    if (canzo) {
        mainWindowPaletteElementApplied();
    }
    return true;
}

}  // namespace Cv
