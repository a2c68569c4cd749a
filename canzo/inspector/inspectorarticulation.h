#ifndef CV_INSPECTORARTICULATION_H
#define CV_INSPECTORARTICULATION_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of articulations and ornaments; it shows the element section.
class InspectorArticulation : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorArticulation(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
