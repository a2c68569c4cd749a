#ifndef CV_INSPECTORSTAFFTYPECHANGE_H
#define CV_INSPECTORSTAFFTYPECHANGE_H

#include "inspectorbase.h"
#include "ui_inspectorstafftypechange.h"

namespace Cv {

// The panel of staff type changes: fifteen rows of the staff type they
// carry. A tablature staff never generates key signatures, so that row is
// locked when a tablature change is selected.
class InspectorStaffTypeChange : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorStaffTypeChange(QWidget* parent);

    const Ui_InspectorStaffTypeChange& form() const { return sl; }

public slots:
    void setElement() override;

private:
    Ui_InspectorStaffTypeChange sl;
};

}  // namespace Cv

#endif
