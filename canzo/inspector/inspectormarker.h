#ifndef CV_INSPECTORMARKER_H
#define CV_INSPECTORMARKER_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of markers; it shows the element section.
class InspectorMarker : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorMarker(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
