#ifndef CV_INSPECTORTIMESIG_H
#define CV_INSPECTORTIMESIG_H

#include "inspectorelementbase.h"
#include "ui_inspectorsegment.h"
#include "ui_inspectortimesig.h"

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

    const Ui_InspectorSegment& segmentForm() const { return s; }
    const Ui_InspectorTimeSig& form() const { return t; }

public slots:
    void propertiesClicked();

private:
    Ui_InspectorSegment s;
    Ui_InspectorTimeSig t;
};

}  // namespace Cv

#endif
