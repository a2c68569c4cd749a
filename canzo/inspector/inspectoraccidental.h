#ifndef CV_INSPECTORACCIDENTAL_H
#define CV_INSPECTORACCIDENTAL_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of accidentals; it shows the element section.
class InspectorAccidental : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAccidental(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
