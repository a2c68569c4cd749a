#ifndef CV_INSPECTORHBOX_H
#define CV_INSPECTORHBOX_H

#include "inspector/inspectorbase.h"
#include "inspectorhboxform.h"

namespace Cv {

// The panel of horizontal frames: gaps, width and the system header after them.
class InspectorHBox : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorHBox(QWidget* parent);

    const InspectorHBoxForm& form() const { return f; }

private:
    InspectorHBoxForm f;
};

}  // namespace Cv

#endif
