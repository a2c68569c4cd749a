#ifndef CV_INSPECTORTEXTLINE_H
#define CV_INSPECTORTEXTLINE_H

#include "inspectortextlinebase.h"
#include "inspectortextlineform.h"

namespace Cv {

// The panel of text line segments: the text line sections, the placement
// and the system flag.
class InspectorTextLine : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorTextLine(QWidget* parent);

    const InspectorTextLineForm& ownForm() const { return f; }

private:
    InspectorTextLineForm f;
};

}  // namespace Cv

#endif
