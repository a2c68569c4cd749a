#ifndef CV_INSPECTORREST_H
#define CV_INSPECTORREST_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of rests; it shows the element section.
class InspectorRest : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorRest(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
