#ifndef CV_INSPECTORMEASURENUMBER_H
#define CV_INSPECTORMEASURENUMBER_H

#include "inspectortextbase.h"
#include "ui_inspectormeasurenumber.h"

namespace Cv {

// The panel of measure numbers and multimeasure rest ranges.
class InspectorMeasureNumber : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorMeasureNumber(QWidget* parent);

    const Ui_InspectorMeasureNumber& form() const { return m; }

private:
    Ui_InspectorMeasureNumber m;
};

}  // namespace Cv

#endif
