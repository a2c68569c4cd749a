#ifndef CV_INSPECTORMMREST_H
#define CV_INSPECTORMMREST_H

#include "inspector/inspectorelementbase.h"
#include "inspectormmrestform.h"

namespace Cv {

// The panel of the rest of a measure shown as a multimeasure rest: the
// element section and the height of the rest's number.
class InspectorMMRest : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorMMRest(QWidget* parent);

    const InspectorMMRestForm& form() const { return r; }

private:
    InspectorMMRestForm r;
};

}  // namespace Cv

#endif
