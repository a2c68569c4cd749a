#ifndef CV_INSPECTORSTAFFTYPECHANGE_H
#define CV_INSPECTORSTAFFTYPECHANGE_H

#include "inspector/inspectorbase.h"
#include "inspectorstafftypechangeform.h"

namespace Cv {

// The panel of staff type changes: fifteen rows of the staff type they
// carry. A tablature staff never generates key signatures, so that row is
// locked when a tablature change is selected.
class InspectorStaffTypeChange : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorStaffTypeChange(QWidget* parent);

    const InspectorStaffTypeChangeForm& form() const { return sl; }

public slots:
    void setElement() override;

private:
    InspectorStaffTypeChangeForm sl;
};

}  // namespace Cv

#endif
