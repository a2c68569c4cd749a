#include "scorelistmodel.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "cvtabbar.h"
#include "masterscore.h"
#include "scoretab.h"

namespace Cv {

namespace scorelistmodel {

// The folders of a file's path, innermost first.
QStringList folders(const MasterScore* score)
{
    const QString path = score->fileInfo().absolutePath();
    QStringList parts = QDir::fromNativeSeparators(path).split('/', Qt::SkipEmptyParts);
    std::reverse(parts.begin(), parts.end());
    return parts;
}

// The last n folders of a path, outermost first; all of them from the root
// when n reaches the path's depth.
QString lastFolders(const QStringList& innermostFirst, int n)
{
    QStringList parts = innermostFirst.mid(0, n);
    std::reverse(parts.begin(), parts.end());
    return (n >= innermostFirst.size() ? "/" : "") + parts.join('/');
}

}  // namespace scorelistmodel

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
    using namespace scorelistmodel;
    const QString text = _tab->getTab()->tabText(row);
    const MasterScore* score = _scores->value(row, nullptr);
    if (!score) {
        return text;
    }
    // the tab reads the file's name and a mark when it is modified
    const QString name = score->fileInfo().completeBaseName();
    const QStringList mine = folders(score);
    QList<QStringList> others;
    for (int i = 0; i < _scores->size(); ++i) {
        if (i != row && _scores->at(i)->fileInfo().completeBaseName() == name) {
            others.append(folders(_scores->at(i)));
        }
    }
    if (others.isEmpty()) {
        return text;
    }
    // the fewest folders that no other score of that name shares
    for (int n = 1; n <= mine.size(); ++n) {
        const QString folder = lastFolders(mine, n);
        const bool shared = std::any_of(others.cbegin(), others.cend(),
                                        [&](const QStringList& o) { return lastFolders(o, n) == folder; });
        if (!shared) {
            return QString("%1 (%2)").arg(text, folder);
        }
    }
    return text;
}

MasterScore* ScoreListModel::getScore(int row) const
{
    return _scores->value(row, nullptr);
}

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
