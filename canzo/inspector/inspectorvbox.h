#ifndef CV_INSPECTORVBOX_H
#define CV_INSPECTORVBOX_H

#include "inspectorbase.h"
#include "ui_inspectorvbox.h"

namespace Cv {

// The panel of vertical and fretboard-diagram frames: gaps, height, margins and auto-size.
class InspectorVBox : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorVBox(QWidget* parent);

    const Ui_InspectorVBox& form() const { return f; }

private:
    Ui_InspectorVBox f;
};

}  // namespace Cv

#endif
