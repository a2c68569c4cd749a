#ifndef CV_INSPECTORTEXTLINE_H
#define CV_INSPECTORTEXTLINE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of text line segments; it shows the element section.
class InspectorTextLine : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTextLine(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
