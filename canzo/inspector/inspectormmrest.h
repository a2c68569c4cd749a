#ifndef CV_INSPECTORMMREST_H
#define CV_INSPECTORMMREST_H

#include "inspectorelementbase.h"
#include "ui_inspectormmrest.h"

namespace Cv {

// The panel of the rest of a measure shown as a multimeasure rest: the
// element section and the height of the rest's number.
class InspectorMMRest : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorMMRest(QWidget* parent);

    const Ui_InspectorMMRest& form() const { return r; }

private:
    Ui_InspectorMMRest r;
};

}  // namespace Cv

#endif
