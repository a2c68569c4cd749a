#ifndef CV_INSPECTORTBOX_H
#define CV_INSPECTORTBOX_H

#include "inspectorbase.h"
#include "ui_inspectortbox.h"

namespace Cv {

// The panel of text frames: gaps and margins.
class InspectorTBox : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorTBox(QWidget* parent);

    const Ui_InspectorTBox& form() const { return f; }

private:
    Ui_InspectorTBox f;
};

}  // namespace Cv

#endif
