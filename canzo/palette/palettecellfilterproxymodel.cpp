/*
 * Keeps a row with children when at least one child passes, and a row without children when its
 * own text or its parent's matches.
 */
#include "palettecellfilterproxymodel.h"

namespace Cv {

PaletteCellFilterProxyModel::PaletteCellFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterRole(Qt::ToolTipRole);
}

bool PaletteCellFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* model = sourceModel();
    const QModelIndex idx = model->index(sourceRow, 0, sourceParent);
    if (model->hasChildren(idx)) {
        for (int i = 0; i < model->rowCount(idx); ++i) {
            if (filterAcceptsRow(i, idx)) {
                return true;
            }
        }
        return false;
    }
    if (QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent)) {
        return true;
    }
    // A match on the parent's name admits each of its cells, so searching for a panel by name
    // shows it complete.
    if (sourceParent.isValid()) {
        return QSortFilterProxyModel::filterAcceptsRow(sourceParent.row(), sourceParent.parent());
    }
    return false;
}

}  // namespace Cv
