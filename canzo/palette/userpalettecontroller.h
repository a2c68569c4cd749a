/*
 * Declares the controller between a palette dock's view and the user's palette tree. Requests
 * arrive with indices of the shown model and are carried out through that model or, after
 * translation, on the user palette. The flags describe the section shown: they decide which drops
 * it accepts and how dropped cells are marked.
 */
#ifndef CV_USERPALETTECONTROLLER_H
#define CV_USERPALETTECONTROLLER_H

#include <functional>

#include "abstractpalettecontroller.h"

class QAbstractItemModel;

namespace Cv {

class PaletteTreeModel;

// Makes the dock's changes in the user's palette tree, translating indices
// of the model the dock shows.
class UserPaletteController : public AbstractPaletteController
{
    Q_OBJECT

public:
    // Both models are used without a null check and are not owned, so they must be set and must
    // outlive the controller.
    UserPaletteController(QAbstractItemModel* viewModel, PaletteTreeModel* userPalette, QObject* parent = nullptr)
        : AbstractPaletteController(parent), _model(viewModel), _userPalette(userPalette)
    {
    }

    bool visible() const { return _visible; }
    void setVisible(bool val) { _visible = val; }
    bool custom() const { return _custom; }
    void setCustom(bool val) { _custom = val; }
    bool filterCustom() const { return _filterCustom; }
    void setFilterCustom(bool val) { _filterCustom = val; }
    bool userEditable() const { return _userEditable; }
    void setUserEditable(bool val) { _userEditable = val; }

    bool canDropElements() const override { return _userEditable; }
    Qt::DropAction dropAction(const QVariantMap& mimeData, Qt::DropAction proposedAction, const QModelIndex& parent,
                              bool internal) const override;
    bool move(const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent,
              int destinationChild) override;
    bool insert(const QModelIndex& parent, int row, const QVariantMap& mimeData, Qt::DropAction action) override;
    bool insertNewItem(const QModelIndex& parent, int row) override;
    void remove(const QModelIndex& index) override;
    void removeSelection(const QModelIndexList& selectedIndexes, const QModelIndex& parent) override;
    bool canEdit(const QModelIndex& index) const override;
    void editPaletteProperties(const QModelIndex& index) override;
    void editCellProperties(const QModelIndex& index) override;
    bool applyPaletteElement(const QModelIndex& index, Qt::KeyboardModifiers modifiers) override;

    // customCount is the number of custom items among the indices; 0 skips the question.
    void queryRemove(const QModelIndexList& indices, int customCount);
    // Acts at once, with no edit check or question of its own; queryRemove does both first.
    void remove(const QModelIndexList& indices, RemoveAction action);

private:
    void showHideOrDeleteDialog(const QString& question, std::function<void(RemoveAction)> resultHandler) const;

    QAbstractItemModel* _model;
    PaletteTreeModel* _userPalette;
    // The visibility that dropped cells receive.
    bool _visible = true;
    // Counts only while _filterCustom is on: true then admits custom cells only, false the others
    // only.
    bool _custom = false;
    bool _filterCustom = false;
    // When off, canEdit refuses every index.
    bool _userEditable = true;
};

}  // namespace Cv

#endif
