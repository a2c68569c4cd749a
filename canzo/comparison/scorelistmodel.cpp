/*
 * Mirrors a shared list of scores as rows whose texts are read from the tab bar whenever they are
 * asked for. Score number n and tab number n must belong together, since the text is looked up by
 * row alone. The tab signals all end in rowsChanged(), which reports changed texts and never row
 * insertions or removals.
 */
#include "scorelistmodel.h"

#include <algorithm>


#include "cvtabbar.h"
#include "model/masterscore.h"
#include "scoretab.h"

namespace Cv {

ScoreListModel::ScoreListModel(const QList<MasterScore*>* scores, ScoreTab* tab, QObject* parent)
    : QAbstractListModel(parent), _scores(scores), _tab(tab)
{
    connect(tab, &ScoreTab::tabInserted, this, &ScoreListModel::tabInserted);
    connect(tab, &ScoreTab::tabRemoved, this, &ScoreListModel::tabRemoved);
    connect(tab, &ScoreTab::tabRenamed, this, &ScoreListModel::tabRenamed);
    connect(tab->getTab(), &QTabBar::tabMoved, this, &ScoreListModel::tabMoved);
    for (int row = 0; row < _scores->size(); ++row) {
        _shown.append(rowText(row));
    }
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
    return rowText(row);
}

QString ScoreListModel::rowText(int row) const
{
    // the tab tells files of one name apart
    return _tab->getTab()->tabText(row);
}

MasterScore* ScoreListModel::getScore(int row) const
{
    return _scores->value(row, nullptr);
}

// Tells of the given range first, then of each other row whose text differs from the one
// remembered in _shown. With four scores and tab 1 removed, rows 1 to 2 are told at once and row 0
// only if its text has changed.
void ScoreListModel::rowsChanged(int first, int last)
{
    if (first >= 0 && last >= first) {
        emit dataChanged(index(first), index(last), _roles);
    }
    // a name shared or no longer shared changes rows outside the range
    QStringList shown;
    for (int row = 0; row < _scores->size(); ++row) {
        shown.append(rowText(row));
        const bool told = row >= first && row <= last;
        if (!told && shown[row] != _shown.value(row)) {
            emit dataChanged(index(row), index(row), _roles);
        }
    }
    _shown = shown;
}

void ScoreListModel::tabInserted(int idx)
{
    rowsChanged(idx, _scores->size() - 1);
}

// Removing the last of three tabs gives the range 2 to 1, which is skipped as empty; rows 0 and 1
// are still checked.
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
