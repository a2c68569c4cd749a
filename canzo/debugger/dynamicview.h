#ifndef CV_DYNAMICVIEW_H
#define CV_DYNAMICVIEW_H

#include "showelementbase.h"
#include "textbaseform.h"

class QSpinBox;

namespace Cv {

// The debugger's view of a dynamic: its text and its type.
class DynamicView : public ShowElementBase
{
    Q_OBJECT

public:
    DynamicView();
    void setElement(Element* e) override;

private:
    TextBaseForm tb;
    QSpinBox* subType = nullptr;
};

}  // namespace Cv

#endif
