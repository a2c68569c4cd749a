#ifndef CV_INSPECTORJUMP_H
#define CV_INSPECTORJUMP_H

#include "inspector/inspectortextbase.h"
#include "inspectorjumpform.h"

namespace Cv {

// The panel of jumps: the text sections and the labels that steer playback.
class InspectorJump : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorJump(QWidget* parent);

    const InspectorJumpForm& form() const { return j; }

private:
    InspectorJumpForm j;
};

}  // namespace Cv

#endif
