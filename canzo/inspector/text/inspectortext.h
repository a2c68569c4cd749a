#ifndef CV_INSPECTORTEXT_H
#define CV_INSPECTORTEXT_H

#include "inspector/inspectortextbase.h"
#include "inspectorframetextform.h"

namespace Cv {

// The panel of plain texts and stickings: the text sections and the text
// style, which has no reset button.
class InspectorText : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorText(QWidget* parent);

    const InspectorFrameTextForm& form() const { return f; }

private:
    InspectorFrameTextForm f;
};

}  // namespace Cv

#endif
