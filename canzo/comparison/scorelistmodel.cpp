#include "scorelistmodel.h"

#include <algorithm>

#include "cvtabbar.h"
#include "scoretab.h"

namespace Cv {

ScoreListModel::ScoreListModel(const QList<MasterScore*>* scores, ScoreTab* tab, QObject* parent)
    : QAbstractListModel(parent), _scores(scores), _tab(tab)
{
    connect(tab, &ScoreTab::tabInserted, this, &ScoreListModel::tabInserted);
    connect(tab, &ScoreTab::tabRemoved, this, &ScoreListModel::tabRemoved);
    connect(tab, &ScoreTab::tabRenamed, this, &ScoreListModel::tabRenamed);
    connect(tab->getTab(), &QTabBar::tabMoved, this, &ScoreListModel::tabMoved);
}

int ScoreListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _scores->size();
}

QVariant ScoreListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (role != Qt::DisplayRole || row < 0 || row >= _scores->size()) {
        return QVariant();
    }
    return _tab->getTab()->tabText(row);
}

MasterScore* ScoreListModel::getScore(int row) const
{
    return _scores->value(row, nullptr);
}

void ScoreListModel::rowsChanged(int first, int last)
{
    if (first < 0 || last < first) {
        return;
    }
    emit dataChanged(index(first), index(last), _roles);
}

void ScoreListModel::tabInserted(int idx)
{
    rowsChanged(idx, _scores->size() - 1);
}

void ScoreListModel::tabRemoved(int idx)
{
    // the score has left the list already
    rowsChanged(idx, _scores->size() - 1);
}

void ScoreListModel::tabRenamed(int idx)
{
    rowsChanged(idx, idx);
}

void ScoreListModel::tabMoved(int from, int to)
{
    rowsChanged(std::min(from, to), std::max(from, to));
}

}  // namespace Cv
