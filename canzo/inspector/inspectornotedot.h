#ifndef CV_INSPECTORNOTEDOT_H
#define CV_INSPECTORNOTEDOT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of augmentation dots; it shows the element section.
class InspectorNoteDot : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorNoteDot(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
