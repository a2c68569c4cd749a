#ifndef CV_SHOWPAGEWIDGET_H
#define CV_SHOWPAGEWIDGET_H

#include "showelementbase.h"

class QSpinBox;

namespace Cv {

// The debugger's view of a page: its number.
class ShowPageWidget : public ShowElementBase
{
    Q_OBJECT

public:
    ShowPageWidget();
    void setElement(Element* e) override;

private:
    QSpinBox* pageNo = nullptr;
};

}  // namespace Cv

#endif
