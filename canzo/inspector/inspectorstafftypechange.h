#ifndef CV_INSPECTORSTAFFTYPECHANGE_H
#define CV_INSPECTORSTAFFTYPECHANGE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of staff type changes; it shows the element section.
class InspectorStaffTypeChange : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorStaffTypeChange(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
