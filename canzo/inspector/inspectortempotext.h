#ifndef CV_INSPECTORTEMPOTEXT_H
#define CV_INSPECTORTEMPOTEXT_H

#include "inspectortextbase.h"
#include "ui_inspectortempotext.h"

namespace Cv {

// The panel of tempo texts: the tempo, shown in beats per minute, is
// editable only while the tempo does not follow the text.
class InspectorTempoText : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorTempoText(QWidget* parent);

    void postInit() override;

    const Ui_InspectorTempoText& form() const { return tt; }

private:
    Ui_InspectorTempoText tt;
};

}  // namespace Cv

#endif
