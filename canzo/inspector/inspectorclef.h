#ifndef CV_INSPECTORCLEF_H
#define CV_INSPECTORCLEF_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of clefs; it shows the element section.
class InspectorClef : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorClef(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
