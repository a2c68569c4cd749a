#ifndef CV_INSPECTORTEXT_H
#define CV_INSPECTORTEXT_H

#include "inspectortextbase.h"
#include "ui_inspectorframetext.h"

namespace Cv {

// The panel of plain texts and stickings: the text sections and the text
// style, which has no reset button.
class InspectorText : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorText(QWidget* parent);

    const Ui_InspectorFrameText& form() const { return f; }

private:
    Ui_InspectorFrameText f;
};

}  // namespace Cv

#endif
