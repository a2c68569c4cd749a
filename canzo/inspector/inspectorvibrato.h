#ifndef CV_INSPECTORVIBRATO_H
#define CV_INSPECTORVIBRATO_H

#include "inspectorelementbase.h"
#include "ui_inspectorvibrato.h"

namespace Cv {

// The panel of vibrato segments: the element section and the vibrato's
// type, placement and playback.
class InspectorVibrato : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorVibrato(QWidget* parent);

    const Ui_InspectorVibrato& ownForm() const { return f; }

private:
    Ui_InspectorVibrato f;
};

}  // namespace Cv

#endif
