#ifndef CV_BRACKETVIEW_H
#define CV_BRACKETVIEW_H

#include "showelementbase.h"
#include "bracketform.h"

namespace Cv {

// The debugger's view of a bracket and its bracket item.
class BracketView : public ShowElementBase
{
    Q_OBJECT

public:
    BracketView();
    void setElement(Element* e) override;

private:
    BracketForm form;
};

}  // namespace Cv

#endif
