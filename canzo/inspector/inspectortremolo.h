#ifndef CV_INSPECTORTREMOLO_H
#define CV_INSPECTORTREMOLO_H

#include "inspectorelementbase.h"
#include "ui_inspectortremolo.h"

namespace Cv {

// The panel of two-note tremolos that take a stroke style of their own.
class InspectorTremolo : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTremolo(QWidget* parent);

    const Ui_InspectorTremolo& form() const { return t; }

private:
    Ui_InspectorTremolo t;
};

}  // namespace Cv

#endif
