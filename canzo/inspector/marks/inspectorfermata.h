#ifndef CV_INSPECTORFERMATA_H
#define CV_INSPECTORFERMATA_H

#include "inspector/inspectorelementbase.h"
#include "inspectorfermataform.h"

namespace Cv {

// The panel of fermatas; "Play" enables the time stretch row.
class InspectorFermata : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFermata(QWidget* parent);

    void setElement() override;

    const InspectorFermataForm& form() const { return f; }

private:
    InspectorFermataForm f;
};

}  // namespace Cv

#endif
