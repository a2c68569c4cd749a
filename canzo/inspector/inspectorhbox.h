#ifndef CV_INSPECTORHBOX_H
#define CV_INSPECTORHBOX_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of horizontal frames; it shows the element section.
class InspectorHBox : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorHBox(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
