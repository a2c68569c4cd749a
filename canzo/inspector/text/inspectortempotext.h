#ifndef CV_INSPECTORTEMPOTEXT_H
#define CV_INSPECTORTEMPOTEXT_H

#include "inspector/inspectortextbase.h"
#include "inspectortempotextform.h"

namespace Cv {

// The panel of tempo texts: the tempo, shown in beats per minute, is
// editable only while the tempo does not follow the text.
class InspectorTempoText : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorTempoText(QWidget* parent);

    void postInit() override;

    const InspectorTempoTextForm& form() const { return tt; }

private:
    InspectorTempoTextForm tt;
};

}  // namespace Cv

#endif
