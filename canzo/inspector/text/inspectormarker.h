#ifndef CV_INSPECTORMARKER_H
#define CV_INSPECTORMARKER_H

#include "inspector/inspectortextbase.h"
#include "inspectormarkerform.h"

namespace Cv {

// The panel of markers: the text sections, the marker type and its label.
class InspectorMarker : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorMarker(QWidget* parent);

    const InspectorMarkerForm& form() const { return m; }

private:
    InspectorMarkerForm m;
};

}  // namespace Cv

#endif
