#ifndef CV_SCORELISTMODEL_H
#define CV_SCORELISTMODEL_H

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVector>

namespace Cv {

class MasterScore;
class ScoreTab;

// The open scores, in tab order, named as their tabs are; scores whose files
// have the same name carry as much of their folder as tells them apart. The
// list is the main window's own: the model reads it and tells only of
// changed rows.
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
    QString rowText(int row) const;


    const QVector<int> _roles { Qt::DisplayRole };
    const QList<MasterScore*>* _scores;
    ScoreTab* _tab;
    // the texts last told of, to tell of rows whose folder comes or goes
    QStringList _shown;
};

}  // namespace Cv

#endif
