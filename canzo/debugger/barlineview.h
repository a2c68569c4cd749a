#ifndef CV_BARLINEVIEW_H
#define CV_BARLINEVIEW_H

#include "showelementbase.h"
#include "barlinebaseform.h"

namespace Cv {

// The debugger's view of a bar line: its type and span.
class BarLineView : public ShowElementBase
{
    Q_OBJECT

public:
    BarLineView();
    void setElement(Element* e) override;

private:
    BarLineBaseForm form;
};

}  // namespace Cv

#endif
