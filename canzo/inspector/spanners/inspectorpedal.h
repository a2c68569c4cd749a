#ifndef CV_INSPECTORPEDAL_H
#define CV_INSPECTORPEDAL_H

#include "inspectortextlinebase.h"
#include "inspectorpedalform.h"

namespace Cv {

// The panel of pedal segments: the text line sections and the placement.
class InspectorPedal : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorPedal(QWidget* parent);

    const InspectorPedalForm& ownForm() const { return f; }

private:
    InspectorPedalForm f;
};

}  // namespace Cv

#endif
