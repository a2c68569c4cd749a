#ifndef CV_BOXVIEW_H
#define CV_BOXVIEW_H

#include "showelementbase.h"
#include "boxbaseform.h"

namespace Cv {

// The debugger's view of a frame: its size, gaps and margins.
class BoxView : public ShowElementBase
{
    Q_OBJECT

public:
    BoxView();
    void setElement(Element* e) override;

private:
    BoxBaseForm form;
};

}  // namespace Cv

#endif
