#ifndef CV_INSPECTORHARMONY_H
#define CV_INSPECTORHARMONY_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of chord symbols; it shows the element section.
class InspectorHarmony : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorHarmony(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
