#ifndef CV_INSPECTORSPACER_H
#define CV_INSPECTORSPACER_H

#include "inspector/inspectorbase.h"
#include "inspectorspacerform.h"

namespace Cv {

// The panel of staff spacers: the height. Its section is not registered,
// so its title does not fold it.
class InspectorSpacer : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorSpacer(QWidget* parent);

    const InspectorSpacerForm& form() const { return sp; }

private:
    InspectorSpacerForm sp;
};

}  // namespace Cv

#endif
