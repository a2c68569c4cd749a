#ifndef CV_INSPECTORBARLINE_H
#define CV_INSPECTORBARLINE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of bar lines; it shows the element section.
class InspectorBarLine : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBarLine(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
