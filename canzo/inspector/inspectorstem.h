#ifndef CV_INSPECTORSTEM_H
#define CV_INSPECTORSTEM_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of stems; it shows the element section.
class InspectorStem : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorStem(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
