#ifndef CV_INSPECTORCLEF_H
#define CV_INSPECTORCLEF_H

#include "inspectorelementbase.h"
#include "ui_inspectorclef.h"
#include "ui_inspectorsegment.h"

namespace Cv {

// The panel of clefs: the leading space of the clef's segment and the
// courtesy switch, which the framework also sets on the partner clef at
// the other side of the bar line.
class InspectorClef : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorClef(QWidget* parent);

    const Ui_InspectorSegment& segmentForm() const { return s; }
    const Ui_InspectorClef& form() const { return c; }

private:
    Ui_InspectorSegment s;
    Ui_InspectorClef c;
};

}  // namespace Cv

#endif
