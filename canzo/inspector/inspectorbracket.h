#ifndef CV_INSPECTORBRACKET_H
#define CV_INSPECTORBRACKET_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of brackets and braces; it shows the element section.
class InspectorBracket : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBracket(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
