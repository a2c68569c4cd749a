#ifndef CV_INSPECTORBEAM_H
#define CV_INSPECTORBEAM_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of beams; it shows the element section.
class InspectorBeam : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBeam(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
