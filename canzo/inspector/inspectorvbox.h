#ifndef CV_INSPECTORVBOX_H
#define CV_INSPECTORVBOX_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of vertical and fretboard-diagram frames; it shows the element section.
class InspectorVBox : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorVBox(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
