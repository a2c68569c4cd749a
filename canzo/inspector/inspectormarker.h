#ifndef CV_INSPECTORMARKER_H
#define CV_INSPECTORMARKER_H

#include "inspectortextbase.h"
#include "ui_inspectormarker.h"

namespace Cv {

// The panel of markers: the text sections, the marker type and its label.
class InspectorMarker : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorMarker(QWidget* parent);

    const Ui_InspectorMarker& form() const { return m; }

private:
    Ui_InspectorMarker m;
};

}  // namespace Cv

#endif
