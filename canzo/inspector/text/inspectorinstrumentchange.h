#ifndef CV_INSPECTORINSTRUMENTCHANGE_H
#define CV_INSPECTORINSTRUMENTCHANGE_H

#include "inspector/inspectortextbase.h"
#include "inspectorinstrumentchangeform.h"

namespace Cv {

// The panel of instrument changes: text style, placement and the chooser
// of the first selected change's new instrument.
class InspectorInstrumentChange : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorInstrumentChange(QWidget* parent);

    const InspectorInstrumentChangeForm& form() const { return ic; }

public slots:
    void selectInstrumentClicked();

private:
    InspectorInstrumentChangeForm ic;
};

}  // namespace Cv

#endif
