#ifndef CV_INSPECTORTREMOLOBAR_H
#define CV_INSPECTORTREMOLOBAR_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of tremolo bars; it shows the element section.
class InspectorTremoloBar : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTremoloBar(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
