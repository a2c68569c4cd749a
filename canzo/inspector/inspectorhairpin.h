#ifndef CV_INSPECTORHAIRPIN_H
#define CV_INSPECTORHAIRPIN_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of hairpin segments; it shows the element section.
class InspectorHairpin : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorHairpin(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
