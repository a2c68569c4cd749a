#ifndef CV_INSPECTORCLEF_H
#define CV_INSPECTORCLEF_H

#include "inspector/inspectorelementbase.h"
#include "inspectorclefform.h"
#include "inspector/inspectorsegmentform.h"

namespace Cv {

// The panel of clefs: the leading space of the clef's segment and the
// courtesy switch, which the framework also sets on the partner clef at
// the other side of the bar line.
class InspectorClef : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorClef(QWidget* parent);

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorClefForm& form() const { return c; }

private:
    InspectorSegmentForm s;
    InspectorClefForm c;
};

}  // namespace Cv

#endif
