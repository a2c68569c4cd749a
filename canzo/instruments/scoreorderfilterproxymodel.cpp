/*
 * Filters score orders by looking up each source row in the list itself, so the source model must
 * keep its rows in the order of that list.
 */
#include "scoreorderfilterproxymodel.h"

#include "model/scoreorder.h"

namespace Cv {

ScoreOrderFilterProxyModel::ScoreOrderFilterProxyModel(ScoreOrderList* list, QObject* parent)
    : QSortFilterProxyModel(parent), _scoreOrders(list)
{
}

void ScoreOrderFilterProxyModel::setCustomizedOrder(const ScoreOrder* order)
{
    _customizedOrder = (order && order->isCustomized()) ? order : nullptr;
    // The member just set decides which rows pass, so they must be tested again.
    invalidateFilter();
}

bool ScoreOrderFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid() || sourceRow < 0 || sourceRow >= _scoreOrders->size()) {
        return false;
    }
    const ScoreOrder* order = (*_scoreOrders)[sourceRow];
    return !order->isCustomized() || order == _customizedOrder;
}

}  // namespace Cv
