#ifndef CV_INSPECTORMMREST_H
#define CV_INSPECTORMMREST_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of the rests of multimeasure rests; it shows the element section.
class InspectorMMRest : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorMMRest(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
