#ifndef CV_INSPECTORLYRIC_H
#define CV_INSPECTORLYRIC_H

#include "inspectortextbase.h"
#include "ui_inspectorlyric.h"

namespace Cv {

// The panel of lyrics: verse, text style and placement.
class InspectorLyric : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorLyric(QWidget* parent);

    const Ui_InspectorLyric& form() const { return l; }

private:
    Ui_InspectorLyric l;
};

}  // namespace Cv

#endif
