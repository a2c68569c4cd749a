#ifndef CV_INSPECTORTIMESIG_H
#define CV_INSPECTORTIMESIG_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of time signatures; it shows the element section.
class InspectorTimeSig : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTimeSig(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
