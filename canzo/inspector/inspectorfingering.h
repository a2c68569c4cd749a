#ifndef CV_INSPECTORFINGERING_H
#define CV_INSPECTORFINGERING_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of fingerings; it shows the element section.
class InspectorFingering : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFingering(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
