#ifndef CV_INSPECTORTBOX_H
#define CV_INSPECTORTBOX_H

#include "inspector/inspectorbase.h"
#include "inspectortboxform.h"

namespace Cv {

// The panel of text frames: gaps and margins.
class InspectorTBox : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorTBox(QWidget* parent);

    const InspectorTBoxForm& form() const { return f; }

private:
    InspectorTBoxForm f;
};

}  // namespace Cv

#endif
