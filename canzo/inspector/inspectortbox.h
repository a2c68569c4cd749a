#ifndef CV_INSPECTORTBOX_H
#define CV_INSPECTORTBOX_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of text frames; it shows the element section.
class InspectorTBox : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTBox(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
