#ifndef CV_STEMVIEW_H
#define CV_STEMVIEW_H

#include "showelementbase.h"

class QDoubleSpinBox;

namespace Cv {

// The debugger's view of a stem: its laid-out and its user length.
class StemView : public ShowElementBase
{
    Q_OBJECT

public:
    StemView();
    void setElement(Element* e) override;

private:
    QDoubleSpinBox* len = nullptr;
    QDoubleSpinBox* userLen = nullptr;
};

}  // namespace Cv

#endif
