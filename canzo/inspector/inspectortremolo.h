#ifndef CV_INSPECTORTREMOLO_H
#define CV_INSPECTORTREMOLO_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of two-note tremolos whose stroke style can be chosen; it shows the element section.
class InspectorTremolo : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTremolo(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
