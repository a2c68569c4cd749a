#ifndef CV_INSPECTORTEMPOTEXT_H
#define CV_INSPECTORTEMPOTEXT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of tempo texts; it shows the element section.
class InspectorTempoText : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTempoText(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
