#ifndef CV_INSPECTORSTAFFTEXT_H
#define CV_INSPECTORSTAFFTEXT_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of staff and system texts and rehearsal marks; it shows the element section.
class InspectorStaffText : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorStaffText(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
