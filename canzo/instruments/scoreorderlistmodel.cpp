/*
 * Presents a score order list as a read-only model that keeps no copy and reads the list on each
 * call, so rebuildData has to follow a change of the list.
 */
#include "scoreorderlistmodel.h"

#include <QCoreApplication>

#include "model/scoreorder.h"

namespace Cv {

ScoreOrderListModel::ScoreOrderListModel(ScoreOrderList* list, QObject* parent)
    : QAbstractListModel(parent), _scoreOrders(list)
{
}

void ScoreOrderListModel::rebuildData()
{
    // Nothing happens between the two calls because the list has already changed; the reset makes
    // views drop their indexes and read everything anew.
    beginResetModel();
    endResetModel();
}

int ScoreOrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _scoreOrders->size();
}

QVariant ScoreOrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _scoreOrders->size() || role != Qt::DisplayRole) {
        return QVariant();
    }
    return (*_scoreOrders)[index.row()]->getFullName();
}

QVariant ScoreOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return QCoreApplication::translate("QAbstractListModel", "Ordering");
    }
    return QVariant();
}

}  // namespace Cv
