#ifndef CV_INSPECTORMEASURENUMBER_H
#define CV_INSPECTORMEASURENUMBER_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of measure numbers and multimeasure rest ranges; it shows the element section.
class InspectorMeasureNumber : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorMeasureNumber(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
