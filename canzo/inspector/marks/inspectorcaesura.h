#ifndef CV_INSPECTORCAESURA_H
#define CV_INSPECTORCAESURA_H

#include "inspector/inspectorelementbase.h"
#include "inspectorcaesuraform.h"

namespace Cv {

// The panel of breath marks and caesuras; its title names the kind when
// every selected mark is of one.
class InspectorCaesura : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorCaesura(QWidget* parent);

    const InspectorCaesuraForm& form() const { return c; }

private:
    InspectorCaesuraForm c;
};

}  // namespace Cv

#endif
