#ifndef CV_INSPECTORSECTIONBREAK_H
#define CV_INSPECTORSECTIONBREAK_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of section breaks; it shows the element section.
class InspectorSectionBreak : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorSectionBreak(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
