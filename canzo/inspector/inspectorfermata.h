#ifndef CV_INSPECTORFERMATA_H
#define CV_INSPECTORFERMATA_H

#include "inspectorelementbase.h"
#include "ui_inspectorfermata.h"

namespace Cv {

// The panel of fermatas; "Play" enables the time stretch row.
class InspectorFermata : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFermata(QWidget* parent);

    void setElement() override;

    const Ui_InspectorFermata& form() const { return f; }

private:
    Ui_InspectorFermata f;
};

}  // namespace Cv

#endif
