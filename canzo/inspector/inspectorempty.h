#ifndef CV_INSPECTOREMPTY_H
#define CV_INSPECTOREMPTY_H

#include "inspectorbase.h"
#include "inspectoremptyform.h"

namespace Cv {

// The panel shown when nothing is selected, and for the texts of page
// headers and footers.
class InspectorEmpty : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorEmpty(QWidget* parent);

    QSize sizeHint() const override;
    // The size its rows take.
    static QSize rowsSize();

    const InspectorEmptyForm& form() const { return ie; }

private:
    InspectorEmptyForm ie;
};

}  // namespace Cv

#endif
