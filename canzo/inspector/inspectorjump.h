#ifndef CV_INSPECTORJUMP_H
#define CV_INSPECTORJUMP_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of jumps; it shows the element section.
class InspectorJump : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorJump(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
