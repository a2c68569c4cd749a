/*
 * Builds the list of versions available for one score and finds them by row or by kind. Setting a
 * score and calling update() both rebuild the whole list inside a model reset, so a pointer from
 * version() must not be kept across either.
 */
#include "scoreversionlistmodel.h"

#include "model/masterscore.h"

namespace Cv {

ScoreVersionListModel::ScoreVersionListModel(MasterScore* score, QObject* parent)
    : QAbstractListModel(parent)
{
    setScore(score);
}

void ScoreVersionListModel::setScore(MasterScore* score)
{
    _score = score;
    update();
}

void ScoreVersionListModel::update()
{
    beginResetModel();
    _versions.clear();
    if (_score) {
        _versions.emplace_back(_score, tr("Current version"), ScoreVersion::INDEX_CURRENT, true);
        QFileInfo file = _score->fileInfo();
        // QFileInfo caches what it has read from the disk; without the refresh, a file written or
        // deleted since would be judged by old data.
        file.refresh();
        if (file.isReadable()) {
            _versions.emplace_back(_score, tr("Last saved version"), ScoreVersion::INDEX_LAST_SAVED, file, false);
        }
        QFileInfo backup = _score->backupInfo();
        backup.refresh();
        if (!backup.filePath().isEmpty() && backup.isReadable()) {
            _versions.emplace_back(_score, tr("Session start"), ScoreVersion::INDEX_SESSION_START, backup, false);
        }
    }
    endResetModel();
}

int ScoreVersionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_versions.size());
}

QVariant ScoreVersionListModel::data(const QModelIndex& index, int role) const
{
    const ScoreVersion* v = version(index.row());
    if (!v || role != Qt::DisplayRole) {
        return QVariant();
    }
    return v->name;
}

const ScoreVersion* ScoreVersionListModel::version(int row) const
{
    return row >= 0 && row < int(_versions.size()) ? &_versions[size_t(row)] : nullptr;
}

// Takes one of the INDEX_ constants, not a row: with a readable backup but no readable saved file,
// INDEX_SESSION_START is found at row 1.
int ScoreVersionListModel::getPosition(int index) const
{
    for (size_t i = 0; i < _versions.size(); ++i) {
        if (_versions[i].index == index) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace Cv
