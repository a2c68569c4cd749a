#ifndef CV_INSPECTORIMAGE_H
#define CV_INSPECTORIMAGE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of images; it shows the element section.
class InspectorImage : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorImage(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
