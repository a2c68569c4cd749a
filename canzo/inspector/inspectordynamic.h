#ifndef CV_INSPECTORDYNAMIC_H
#define CV_INSPECTORDYNAMIC_H

#include "inspectortextbase.h"
#include "ui_inspectordynamic.h"

namespace Cv {

// The panel of dynamics. A velocity entered here narrows the velocity
// change so that the two together stay within 1 to 127.
class InspectorDynamic : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorDynamic(QWidget* parent);

    void valueChanged(int idx, bool reset) override;

    const Ui_InspectorDynamic& form() const { return d; }

private:
    Ui_InspectorDynamic d;
};

}  // namespace Cv

#endif
