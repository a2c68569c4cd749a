#ifndef CV_INSPECTORSTEM_H
#define CV_INSPECTORSTEM_H

#include "inspectorelementbase.h"
#include "ui_inspectorstem.h"

namespace Cv {

// The panel of stems: thickness, length change and direction.
class InspectorStem : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorStem(QWidget* parent);

    const Ui_InspectorStem& form() const { return s; }

private:
    Ui_InspectorStem s;
};

}  // namespace Cv

#endif
