#ifndef CV_INSPECTORVBOX_H
#define CV_INSPECTORVBOX_H

#include "inspector/inspectorbase.h"
#include "inspectorvboxform.h"

namespace Cv {

// The panel of vertical and fretboard-diagram frames: gaps, height, margins and auto-size.
class InspectorVBox : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorVBox(QWidget* parent);

    const InspectorVBoxForm& form() const { return f; }

private:
    InspectorVBoxForm f;
};

}  // namespace Cv

#endif
