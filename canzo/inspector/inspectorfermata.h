#ifndef CV_INSPECTORFERMATA_H
#define CV_INSPECTORFERMATA_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of fermatas; it shows the element section.
class InspectorFermata : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFermata(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
