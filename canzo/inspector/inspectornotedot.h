#ifndef CV_INSPECTORNOTEDOT_H
#define CV_INSPECTORNOTEDOT_H

#include "inspectorelementbase.h"
#include "ui_inspectornotedot.h"

namespace Cv {

// The panel of augmentation dots: the element section and the dot position
// of the note that owns the dot.
class InspectorNoteDot : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorNoteDot(QWidget* parent);

    const Ui_InspectorNoteDot& form() const { return d; }

private:
    Ui_InspectorNoteDot d;
};

}  // namespace Cv

#endif
