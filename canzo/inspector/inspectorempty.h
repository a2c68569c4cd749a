#ifndef CV_INSPECTOREMPTY_H
#define CV_INSPECTOREMPTY_H

#include "inspectorbase.h"
#include "ui_inspectorempty.h"

namespace Cv {

// The panel shown when nothing is selected, and for the texts of page
// headers and footers.
class InspectorEmpty : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorEmpty(QWidget* parent);

    QSize sizeHint() const override;

    const Ui_InspectorEmpty& form() const { return ie; }

private:
    Ui_InspectorEmpty ie;
};

}  // namespace Cv

#endif
