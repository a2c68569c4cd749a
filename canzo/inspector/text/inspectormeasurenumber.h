#ifndef CV_INSPECTORMEASURENUMBER_H
#define CV_INSPECTORMEASURENUMBER_H

#include "inspector/inspectortextbase.h"
#include "inspectormeasurenumberform.h"

namespace Cv {

// The panel of measure numbers and multimeasure rest ranges.
class InspectorMeasureNumber : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorMeasureNumber(QWidget* parent);

    const InspectorMeasureNumberForm& form() const { return m; }

private:
    InspectorMeasureNumberForm m;
};

}  // namespace Cv

#endif
