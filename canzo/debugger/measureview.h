#ifndef CV_MEASUREVIEW_H
#define CV_MEASUREVIEW_H

#include "showelementbase.h"
#include "measurebaseform.h"

namespace Cv {

// The debugger's view of a measure: numbers and flags, jumps to the
// neighbours in the measure list, to its multi-measure rest and to the
// elements it holds.
class MeasureView : public ShowElementBase
{
    Q_OBJECT

public:
    MeasureView();
    void setElement(Element* e) override;

public slots:
    void elementClicked(QTreeWidgetItem*);
    void prevClicked();
    void nextClicked();
    void mmRestClicked();

private:
    MeasureBaseForm mb;
};

}  // namespace Cv

#endif
