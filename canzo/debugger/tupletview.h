#ifndef CV_TUPLETVIEW_H
#define CV_TUPLETVIEW_H

#include "showelementbase.h"
#include "tupletbaseform.h"

namespace Cv {

// The debugger's view of a tuplet: its lengths, ratio and direction, and
// jumps to its elements, its number and the tuplet around it.
class TupletView : public ShowElementBase
{
    Q_OBJECT

public:
    TupletView();
    void setElement(Element* e) override;

public slots:
    void elementClicked(QTreeWidgetItem*);
    void numberClicked();
    void tupletClicked();

private:
    TupletBaseForm tb;
};

}  // namespace Cv

#endif
