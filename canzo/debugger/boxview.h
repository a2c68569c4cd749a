#ifndef CV_BOXVIEW_H
#define CV_BOXVIEW_H

#include "showelementbase.h"
#include "ui_boxbase.h"

namespace Cv {

// The debugger's view of a frame: its size, gaps and margins.
class BoxView : public ShowElementBase
{
    Q_OBJECT

public:
    BoxView();
    void setElement(Element* e) override;

private:
    Ui_BoxBase form;
};

}  // namespace Cv

#endif
