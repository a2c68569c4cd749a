#ifndef CV_RAWSCOREDIFFMODEL_H
#define CV_RAWSCOREDIFFMODEL_H

#include <vector>

#include <QAbstractListModel>

namespace Cv {

class ScoreDiff;
struct TextDiff;

// The line runs of a score difference, one row each; a replaced run takes
// two rows, its old lines and then its new ones. Rows point into the
// difference, which the model does not own.
class RawScoreDiffModel : public QAbstractListModel
{
    Q_OBJECT

public:
    RawScoreDiffModel(ScoreDiff* diff, bool skipEqual, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Lets go of the difference, before it is deleted: no rows from now on.
    void forgetDiff();

public slots:
    void update();

private:
    ScoreDiff* _diff;
    std::vector<const TextDiff*> _rows;
    bool _skipEqual;
};

}  // namespace Cv

#endif
