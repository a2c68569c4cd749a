#ifndef CV_INSPECTORVOLTA_H
#define CV_INSPECTORVOLTA_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of volta segments; it shows the element section.
class InspectorVolta : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorVolta(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
