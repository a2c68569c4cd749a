#ifndef CV_INSPECTORLETRING_H
#define CV_INSPECTORLETRING_H

#include "inspectortextlinebase.h"
#include "ui_inspectorletring.h"

namespace Cv {

// The panel of let ring segments: the text line sections and the placement.
class InspectorLetRing : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorLetRing(QWidget* parent);

    const Ui_InspectorLetRing& ownForm() const { return f; }

private:
    Ui_InspectorLetRing f;
};

}  // namespace Cv

#endif
