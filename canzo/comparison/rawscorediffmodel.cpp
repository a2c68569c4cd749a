/*
 * Turns the text runs of a score difference into list rows. update() rebuilds the row pointers
 * inside a model reset, and data() reads the runs through them, so update() must run again
 * whenever the difference has been recomputed. After forgetDiff() the model stays empty, even if
 * update() is called.
 */
#include "rawscorediffmodel.h"

#include <QBrush>

#include "diff/scorediff.h"

namespace Cv {

RawScoreDiffModel::RawScoreDiffModel(ScoreDiff* diff, bool skipEqual, QObject* parent)
    : QAbstractListModel(parent), _diff(diff), _skipEqual(skipEqual)
{
    update();
}

void RawScoreDiffModel::update()
{
    beginResetModel();
    _rows.clear();
    if (_diff) {
        for (const TextDiff& d : _diff->textDiffs()) {
            if (_skipEqual && d.type == EQUAL) {
                continue;
            }
            _rows.push_back(&d);
            // The same pointer goes in twice, and data() tells the two rows apart by their
            // neighbour. With equal runs skipped, the runs EQUAL, REPLACE, INSERT give three rows:
            // row 0 shows the old lines, row 1 the new ones and row 2 the insertion.
            if (d.type == REPLACE) {
                _rows.push_back(&d);
            }
        }
    }
    endResetModel();
}

void RawScoreDiffModel::forgetDiff()
{
    beginResetModel();
    _diff = nullptr;
    _rows.clear();
    endResetModel();
}

int RawScoreDiffModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant RawScoreDiffModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= int(_rows.size())) {
        return QVariant();
    }
    const TextDiff* d = _rows[size_t(row)];
    switch (role) {
    case Qt::DisplayRole: {
        DiffType type = d->type;
        if (type == REPLACE) {
            // the first of the two rows holds the old lines
            const bool first = row == 0 || _rows[size_t(row - 1)] != d;
            type = first ? DELETE : INSERT;
        }
        return d->toString(type, false);
    }
    case Qt::BackgroundRole:
        if (d->type == INSERT) {
            return QBrush(Qt::green);
        }
        if (d->type == DELETE) {
            return QBrush(Qt::red);
        }
        return QVariant();
    default:
        return QVariant();
    }
}

}  // namespace Cv
