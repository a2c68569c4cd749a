#ifndef CV_SYSTEMVIEW_H
#define CV_SYSTEMVIEW_H

#include "showelementbase.h"

class QListWidget;
class QTreeWidget;

namespace Cv {

// The debugger's view of a system: its spanner segments and its measures
// and frames, each a jump.
class SystemView : public ShowElementBase
{
    Q_OBJECT

public:
    SystemView();
    void setElement(Element* e) override;

public slots:
    void elementClicked(QTreeWidgetItem*);
    void measureClicked(QListWidgetItem*);

private:
    QTreeWidget* spanner = nullptr;
    QListWidget* measureList = nullptr;
};

}  // namespace Cv

#endif
