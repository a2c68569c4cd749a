#ifndef CV_INSPECTORAMBITUS_H
#define CV_INSPECTORAMBITUS_H

#include "inspector/inspectorelementbase.h"
#include "inspectorambitusform.h"
#include "inspector/inspectorsegmentform.h"

namespace Cv {

// The panel of ambitus marks: the element section, the leading space of
// the ambitus's segment and the ambitus section. "Match Staff" sets the
// range from the staff's notes as one undo step.
class InspectorAmbitus : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAmbitus(QWidget* parent);

    const InspectorAmbitusForm& form() const { return r; }
    const InspectorSegmentForm& segmentForm() const { return s; }

public slots:
    void setElement() override;
    void valueChanged(int idx) override;
    void updateRange();

private:
    InspectorSegmentForm s;
    InspectorAmbitusForm r;
};

}  // namespace Cv

#endif
