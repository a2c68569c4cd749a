#ifndef CV_INSPECTORCAESURA_H
#define CV_INSPECTORCAESURA_H

#include "inspectorelementbase.h"
#include "ui_inspectorcaesura.h"

namespace Cv {

// The panel of breath marks and caesuras; its title names the kind when
// every selected mark is of one.
class InspectorCaesura : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorCaesura(QWidget* parent);

    const Ui_InspectorCaesura& form() const { return c; }

private:
    Ui_InspectorCaesura c;
};

}  // namespace Cv

#endif
