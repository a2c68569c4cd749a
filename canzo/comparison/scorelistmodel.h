#ifndef CV_SCORELISTMODEL_H
#define CV_SCORELISTMODEL_H

#include <QAbstractListModel>
#include <QList>
#include <QVector>

namespace Cv {

class MasterScore;
class ScoreTab;

// The open scores, in tab order, named as their tabs are. The list is the
// main window's own: the model reads it and tells only of changed rows.
class ScoreListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    ScoreListModel(const QList<MasterScore*>* scores, ScoreTab* tab, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The score of a row; null outside the list.
    MasterScore* getScore(int row) const;

public slots:
    void tabInserted(int idx);
    void tabRemoved(int idx);
    void tabRenamed(int idx);
    void tabMoved(int from, int to);

private:
    void rowsChanged(int first, int last);

    const QVector<int> _roles { Qt::DisplayRole };
    const QList<MasterScore*>* _scores;
    ScoreTab* _tab;
};

}  // namespace Cv

#endif
