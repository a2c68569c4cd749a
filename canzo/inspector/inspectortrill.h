#ifndef CV_INSPECTORTRILL_H
#define CV_INSPECTORTRILL_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of trill segments; it shows the element section.
class InspectorTrill : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTrill(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
