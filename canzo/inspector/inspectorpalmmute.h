#ifndef CV_INSPECTORPALMMUTE_H
#define CV_INSPECTORPALMMUTE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of palm-mute segments; it shows the element section.
class InspectorPalmMute : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorPalmMute(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
