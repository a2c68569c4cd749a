#ifndef CV_INSPECTORLASSO_H
#define CV_INSPECTORLASSO_H

#include "inspectorbase.h"
#include "ui_inspectorlasso.h"

namespace Cv {

// The panel of the image-capture frame: its position and size in
// millimetres, without an element section or reset buttons.
class InspectorLasso : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorLasso(QWidget* parent);

    const Ui_InspectorLasso& form() const { return l; }

private:
    Ui_InspectorLasso l;
};

}  // namespace Cv

#endif
