#ifndef CV_INSPECTORLETRING_H
#define CV_INSPECTORLETRING_H

#include "inspectortextlinebase.h"
#include "inspectorletringform.h"

namespace Cv {

// The panel of let ring segments: the text line sections and the placement.
class InspectorLetRing : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorLetRing(QWidget* parent);

    const InspectorLetRingForm& ownForm() const { return f; }

private:
    InspectorLetRingForm f;
};

}  // namespace Cv

#endif
