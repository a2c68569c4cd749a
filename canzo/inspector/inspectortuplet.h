#ifndef CV_INSPECTORTUPLET_H
#define CV_INSPECTORTUPLET_H

#include "inspectorelementbase.h"
#include "ui_inspectortuplet.h"

namespace Cv {

// The panel of tuplets: the element section and the tuplet's rows.
class InspectorTuplet : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTuplet(QWidget* parent);

    const Ui_InspectorTuplet& form() const { return t; }

private:
    Ui_InspectorTuplet t;
};

}  // namespace Cv

#endif
