#include "scorediffmodel.h"

#include "diff/scorediff.h"

namespace Cv {

ScoreDiffModel::ScoreDiffModel(ScoreDiff* diff, QObject* parent)
    : QAbstractListModel(parent), _diff(diff)
{
}

int ScoreDiffModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !_diff ? 0 : int(_diff->diffs().size());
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
    const int row = index.row();
    if (!_diff || row < 0 || row >= int(_diff->diffs().size())) {
        return nullptr;
    }
    return _diff->diffs()[size_t(row)];
}

void ScoreDiffModel::forgetDiff()
{
    beginResetModel();
    _diff = nullptr;
    endResetModel();
}

void ScoreDiffModel::diffAboutToBeUpdated()
{
    beginResetModel();
}

void ScoreDiffModel::diffUpdated()
{
    endResetModel();
}

}  // namespace Cv
