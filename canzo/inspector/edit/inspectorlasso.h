#ifndef CV_INSPECTORLASSO_H
#define CV_INSPECTORLASSO_H

#include "inspector/inspectorbase.h"
#include "inspectorlassoform.h"

namespace Cv {

// The panel of the image-capture frame: its position and size in
// millimetres, without an element section or reset buttons.
class InspectorLasso : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorLasso(QWidget* parent);

    const InspectorLassoForm& form() const { return l; }

private:
    InspectorLassoForm l;
};

}  // namespace Cv

#endif
