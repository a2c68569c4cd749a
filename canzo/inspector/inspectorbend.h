#ifndef CV_INSPECTORBEND_H
#define CV_INSPECTORBEND_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of bends; it shows the element section.
class InspectorBend : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBend(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
