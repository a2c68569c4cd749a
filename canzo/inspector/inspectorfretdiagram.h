#ifndef CV_INSPECTORFRETDIAGRAM_H
#define CV_INSPECTORFRETDIAGRAM_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of fretboard diagrams; it shows the element section.
class InspectorFretDiagram : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorFretDiagram(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
