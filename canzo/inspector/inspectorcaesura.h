#ifndef CV_INSPECTORCAESURA_H
#define CV_INSPECTORCAESURA_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of breath marks and caesuras; it shows the element section.
class InspectorCaesura : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorCaesura(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
