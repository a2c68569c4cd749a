#ifndef CV_INSPECTORTEXTLINE_H
#define CV_INSPECTORTEXTLINE_H

#include "inspectortextlinebase.h"
#include "ui_inspectortextline.h"

namespace Cv {

// The panel of text line segments: the text line sections, the placement
// and the system flag.
class InspectorTextLine : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorTextLine(QWidget* parent);

    const Ui_InspectorTextLine& ownForm() const { return f; }

private:
    Ui_InspectorTextLine f;
};

}  // namespace Cv

#endif
