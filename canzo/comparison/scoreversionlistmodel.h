#ifndef CV_SCOREVERSIONLISTMODEL_H
#define CV_SCOREVERSIONLISTMODEL_H

#include <vector>

#include <QAbstractListModel>

#include "scoreversion.h"

namespace Cv {

class MasterScore;

// The versions of one score that can be compared: the current one, the
// file as last saved, and the backup of the session's first save.
class ScoreVersionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ScoreVersionListModel(MasterScore* score, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    MasterScore* score() const { return _score; }
    // The entry of a row; null outside the list.
    const ScoreVersion* version(int row) const;
    // The row of the first entry of that kind, or -1.
    int getPosition(int index) const;

public slots:
    void update();
    void setScore(MasterScore* score);

private:
    MasterScore* _score = nullptr;
    std::vector<ScoreVersion> _versions;
};

}  // namespace Cv

#endif
