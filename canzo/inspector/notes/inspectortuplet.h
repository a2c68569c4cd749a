#ifndef CV_INSPECTORTUPLET_H
#define CV_INSPECTORTUPLET_H

#include "inspector/inspectorelementbase.h"
#include "inspectortupletform.h"

namespace Cv {

// The panel of tuplets: the element section and the tuplet's rows.
class InspectorTuplet : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTuplet(QWidget* parent);

    const InspectorTupletForm& form() const { return t; }

private:
    InspectorTupletForm t;
};

}  // namespace Cv

#endif
