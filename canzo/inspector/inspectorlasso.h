#ifndef CV_INSPECTORLASSO_H
#define CV_INSPECTORLASSO_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of the image-capture rectangle; it shows the element section.
class InspectorLasso : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorLasso(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
