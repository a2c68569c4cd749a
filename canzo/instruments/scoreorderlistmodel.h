#ifndef CV_SCOREORDERLISTMODEL_H
#define CV_SCOREORDERLISTMODEL_H

#include <QAbstractListModel>

namespace Cv {

class ScoreOrderList;

// The score orders of a list by their full names.
class ScoreOrderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    ScoreOrderListModel(ScoreOrderList* list, QObject* parent = nullptr);

    // The list changed.
    void rebuildData();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ScoreOrderList* _scoreOrders;
};

}  // namespace Cv

#endif
