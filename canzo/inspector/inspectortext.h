#ifndef CV_INSPECTORTEXT_H
#define CV_INSPECTORTEXT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of plain texts and stickings; it shows the element section.
class InspectorText : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorText(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
