#ifndef CV_SCOREDIFFMODEL_H
#define CV_SCOREDIFFMODEL_H

#include <QAbstractListModel>

#include <vector>

namespace Cv {

class BaseDiff;
class ScoreDiff;

// The difference items of a score difference, one row each, in the order
// the item report prints them, without the bookkeeping of linked copies
// (which element is the main one of its links): no musician made that
// difference. The difference is not owned.
class ScoreDiffModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ScoreDiffModel(ScoreDiff* diff, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The item of a row; null outside the list.
    const BaseDiff* diffItem(const QModelIndex& index) const;
    // Lets go of the difference, before it is deleted: no rows from now on.
    void forgetDiff();

public slots:
    void diffAboutToBeUpdated();
    void diffUpdated();

private:
    void takeRows();

    ScoreDiff* _diff;
    // the items shown, pointing into the difference's list
    std::vector<const BaseDiff*> _rows;
};

}  // namespace Cv

#endif
