#ifndef CV_INSPECTORTREMOLO_H
#define CV_INSPECTORTREMOLO_H

#include "inspector/inspectorelementbase.h"
#include "inspectortremoloform.h"

namespace Cv {

// The panel of two-note tremolos that take a stroke style of their own.
class InspectorTremolo : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTremolo(QWidget* parent);

    const InspectorTremoloForm& form() const { return t; }

private:
    InspectorTremoloForm t;
};

}  // namespace Cv

#endif
