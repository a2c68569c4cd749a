#ifndef CV_INSPECTORINSTRUMENTCHANGE_H
#define CV_INSPECTORINSTRUMENTCHANGE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of instrument changes; it shows the element section.
class InspectorInstrumentChange : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorInstrumentChange(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
