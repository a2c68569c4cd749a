#ifndef CV_INSPECTORAMBITUS_H
#define CV_INSPECTORAMBITUS_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of ambitus marks; it shows the element section.
class InspectorAmbitus : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAmbitus(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
