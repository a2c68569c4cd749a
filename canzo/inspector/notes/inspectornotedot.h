#ifndef CV_INSPECTORNOTEDOT_H
#define CV_INSPECTORNOTEDOT_H

#include "inspector/inspectorelementbase.h"
#include "inspectornotedotform.h"

namespace Cv {

// The panel of augmentation dots: the element section and the dot position
// of the note that owns the dot.
class InspectorNoteDot : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorNoteDot(QWidget* parent);

    const InspectorNoteDotForm& form() const { return d; }

private:
    InspectorNoteDotForm d;
};

}  // namespace Cv

#endif
