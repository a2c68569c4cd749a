/*
 * Presents the items of a score difference as list rows, leaving out the tag items that only serve
 * linked copies. The rows are raw pointers into the difference's own list and last no longer than
 * it does. A recomputation is therefore bracketed by two slots: the first opens a model reset and
 * empties the rows, the second refills them and closes the reset.
 */
#include "scorediffmodel.h"

#include "diff/markupdiff.h"
#include "diff/scorediff.h"

namespace Cv {

namespace scorediffmodel {

// The tags that record how linked copies find their main element.
bool linkBookkeeping(const BaseDiff* item)
{
    if (item->itemType() != ItemType::MARKUP) {
        return false;
    }
    const QString& name = static_cast<const MarkupDiff*>(item)->name;
    return name == "linkedMain" || name == "linked" || name == "lid";
}

}  // namespace scorediffmodel

ScoreDiffModel::ScoreDiffModel(ScoreDiff* diff, QObject* parent)
    : QAbstractListModel(parent), _diff(diff)
{
    takeRows();
}

void ScoreDiffModel::takeRows()
{
    _rows.clear();
    if (!_diff) {
        return;
    }
    for (const BaseDiff* item : _diff->diffs()) {
        if (!scorediffmodel::linkBookkeeping(item)) {
            _rows.push_back(item);
        }
    }
}

int ScoreDiffModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ScoreDiffModel::data(const QModelIndex& index, int role) const
{
    const BaseDiff* item = diffItem(index);
    if (!item || role != Qt::DisplayRole) {
        return QVariant();
    }
    return item->toString();
}

const BaseDiff* ScoreDiffModel::diffItem(const QModelIndex& index) const
{
    // An invalid index has row -1, so it gives null here and an empty QVariant in data().
    const int row = index.row();
    if (row < 0 || row >= int(_rows.size())) {
        return nullptr;
    }
    return _rows[size_t(row)];
}

void ScoreDiffModel::forgetDiff()
{
    beginResetModel();
    _diff = nullptr;
    _rows.clear();
    endResetModel();
}

// Has to be followed by diffUpdated(), which ends the reset begun here.
void ScoreDiffModel::diffAboutToBeUpdated()
{
    beginResetModel();
    // the items go with the recomputation
    _rows.clear();
}

void ScoreDiffModel::diffUpdated()
{
    takeRows();
    endResetModel();
}

}  // namespace Cv
