#ifndef CV_INSPECTORPALMMUTE_H
#define CV_INSPECTORPALMMUTE_H

#include "inspectortextlinebase.h"
#include "inspectorpalmmuteform.h"

namespace Cv {

// The panel of palm mute segments: the text line sections and the placement.
class InspectorPalmMute : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorPalmMute(QWidget* parent);

    const InspectorPalmMuteForm& ownForm() const { return f; }

private:
    InspectorPalmMuteForm f;
};

}  // namespace Cv

#endif
