#ifndef CV_INSPECTORJUMP_H
#define CV_INSPECTORJUMP_H

#include "inspectortextbase.h"
#include "ui_inspectorjump.h"

namespace Cv {

// The panel of jumps: the text sections and the labels that steer playback.
class InspectorJump : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorJump(QWidget* parent);

    const Ui_InspectorJump& form() const { return j; }

private:
    Ui_InspectorJump j;
};

}  // namespace Cv

#endif
