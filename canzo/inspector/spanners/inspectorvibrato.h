#ifndef CV_INSPECTORVIBRATO_H
#define CV_INSPECTORVIBRATO_H

#include "inspector/inspectorelementbase.h"
#include "inspectorvibratoform.h"

namespace Cv {

// The panel of vibrato segments: the element section and the vibrato's
// type, placement and playback.
class InspectorVibrato : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorVibrato(QWidget* parent);

    const InspectorVibratoForm& ownForm() const { return f; }

private:
    InspectorVibratoForm f;
};

}  // namespace Cv

#endif
