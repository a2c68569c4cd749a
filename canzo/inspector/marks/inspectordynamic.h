#ifndef CV_INSPECTORDYNAMIC_H
#define CV_INSPECTORDYNAMIC_H

#include "inspector/inspectortextbase.h"
#include "inspectordynamicform.h"

namespace Cv {

// The panel of dynamics. A velocity entered here narrows the velocity
// change so that the two together stay within 1 to 127.
class InspectorDynamic : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorDynamic(QWidget* parent);

    void valueChanged(int idx, bool reset) override;

    const InspectorDynamicForm& form() const { return d; }

private:
    InspectorDynamicForm d;
};

}  // namespace Cv

#endif
