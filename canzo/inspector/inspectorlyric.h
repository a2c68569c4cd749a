#ifndef CV_INSPECTORLYRIC_H
#define CV_INSPECTORLYRIC_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of lyrics; it shows the element section.
class InspectorLyric : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorLyric(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
