#ifndef CV_INSPECTORAMBITUS_H
#define CV_INSPECTORAMBITUS_H

#include "inspectorelementbase.h"
#include "ui_inspectorambitus.h"
#include "ui_inspectorsegment.h"

namespace Cv {

// The panel of ambitus marks: the element section, the leading space of
// the ambitus's segment and the ambitus section. "Match Staff" sets the
// range from the staff's notes as one undo step.
class InspectorAmbitus : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAmbitus(QWidget* parent);

    const Ui_InspectorAmbitus& form() const { return r; }
    const Ui_InspectorSegment& segmentForm() const { return s; }

public slots:
    void setElement() override;
    void valueChanged(int idx) override;
    void updateRange();

private:
    Ui_InspectorSegment s;
    Ui_InspectorAmbitus r;
};

}  // namespace Cv

#endif
