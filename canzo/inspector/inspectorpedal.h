#ifndef CV_INSPECTORPEDAL_H
#define CV_INSPECTORPEDAL_H

#include "inspectortextlinebase.h"
#include "ui_inspectorpedal.h"

namespace Cv {

// The panel of pedal segments: the text line sections and the placement.
class InspectorPedal : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorPedal(QWidget* parent);

    const Ui_InspectorPedal& ownForm() const { return f; }

private:
    Ui_InspectorPedal f;
};

}  // namespace Cv

#endif
