#ifndef CV_SCOREITEM_H
#define CV_SCOREITEM_H

#include <QListWidgetItem>
#include <QPixmap>

#include "scoreinfo.h"

namespace Cv {

// One score file of a score list: the file and the finished picture shown
// for it.
class ScoreItem : public QListWidgetItem
{
public:
    ScoreItem(const ScoreInfo& info, QListWidget* parent = nullptr) : QListWidgetItem(parent, Type), _info(info) {}

    ScoreInfo info() const { return _info; }

private:
    ScoreInfo _info;
};

}  // namespace Cv

#endif
