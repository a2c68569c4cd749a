#ifndef CV_INSPECTORBRACKET_H
#define CV_INSPECTORBRACKET_H

#include "inspectorbase.h"
#include "ui_inspectorbracket.h"

namespace Cv {

// The panel of brackets and braces: the column of the bracket at its staff.
class InspectorBracket : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorBracket(QWidget* parent);

    const Ui_InspectorBracket& form() const { return b; }

private:
    Ui_InspectorBracket b;
};

}  // namespace Cv

#endif
