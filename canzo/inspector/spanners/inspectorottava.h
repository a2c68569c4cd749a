#ifndef CV_INSPECTOROTTAVA_H
#define CV_INSPECTOROTTAVA_H

#include "inspectortextlinebase.h"
#include "inspectorottavaform.h"

namespace Cv {

// The panel of ottava segments: the text line sections, the ottava's type,
// placement and "Numbers only".
class InspectorOttava : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorOttava(QWidget* parent);

    const InspectorOttavaForm& ownForm() const { return f; }

private:
    InspectorOttavaForm f;
};

}  // namespace Cv

#endif
