#ifndef CV_INSPECTORACCIDENTAL_H
#define CV_INSPECTORACCIDENTAL_H

#include "inspectorelementbase.h"
#include "ui_inspectoraccidental.h"

namespace Cv {

// The panel of accidentals: size and bracket.
class InspectorAccidental : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAccidental(QWidget* parent);

    const Ui_InspectorAccidental& form() const { return a; }

private:
    Ui_InspectorAccidental a;
};

}  // namespace Cv

#endif
