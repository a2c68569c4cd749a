#ifndef CV_TEMPLATEITEM_H
#define CV_TEMPLATEITEM_H

#include <QTreeWidgetItem>

#include "file/scoreinfo.h"

namespace Cv {

// A template file in the template browser.
class TemplateItem : public QTreeWidgetItem
{
public:
    TemplateItem(const ScoreInfo& info, QTreeWidgetItem* parent) : QTreeWidgetItem(parent), _info(info)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    }

    ScoreInfo& info() { return _info; }

private:
    ScoreInfo _info;
};

}  // namespace Cv

#endif
