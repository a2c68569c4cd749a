#ifndef CV_INSPECTORSPACER_H
#define CV_INSPECTORSPACER_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of staff spacers; it shows the element section.
class InspectorSpacer : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorSpacer(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
