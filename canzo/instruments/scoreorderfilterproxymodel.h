#ifndef CV_SCOREORDERFILTERPROXYMODEL_H
#define CV_SCOREORDERFILTERPROXYMODEL_H

#include <QSortFilterProxyModel>

namespace Cv {

class ScoreOrder;
class ScoreOrderList;

// The score orders that are not customized, and the one customized order
// that is to be shown.
class ScoreOrderFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    ScoreOrderFilterProxyModel(ScoreOrderList* list, QObject* parent = nullptr);

    // Shows the order if it is customized, else no customized order.
    void setCustomizedOrder(const ScoreOrder* order);
    const ScoreOrder* customizedOrder() const { return _customizedOrder; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ScoreOrderList* _scoreOrders;
    const ScoreOrder* _customizedOrder = nullptr;
};

}  // namespace Cv

#endif
