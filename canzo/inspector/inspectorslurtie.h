#ifndef CV_INSPECTORSLURTIE_H
#define CV_INSPECTORSLURTIE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of slur and tie segments; it shows the element section.
class InspectorSlurTie : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorSlurTie(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
