#ifndef CV_INSPECTORTIMESIG_H
#define CV_INSPECTORTIMESIG_H

#include "inspector/inspectorelementbase.h"
#include "inspector/inspectorsegmentform.h"
#include "inspectortimesigform.h"

namespace Cv {

// The panel of time signatures: the leading space of their segment,
// courtesy (fixed for generated ones) and scale, and the properties
// dialog, which edits the first selected one as one undo step.
class InspectorTimeSig : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTimeSig(QWidget* parent);

    void setElement() override;

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorTimeSigForm& form() const { return t; }

public slots:
    void propertiesClicked();

private:
    InspectorSegmentForm s;
    InspectorTimeSigForm t;
};

}  // namespace Cv

#endif
