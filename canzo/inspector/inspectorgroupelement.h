#ifndef CV_INSPECTORGROUPELEMENT_H
#define CV_INSPECTORGROUPELEMENT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of selections of elements of different kinds; it shows the element section.
class InspectorGroupElement : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorGroupElement(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
