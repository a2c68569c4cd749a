#ifndef CV_INSPECTORLYRIC_H
#define CV_INSPECTORLYRIC_H

#include "inspector/inspectortextbase.h"
#include "inspectorlyricform.h"

namespace Cv {

// The panel of lyrics: verse, text style and placement.
class InspectorLyric : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorLyric(QWidget* parent);

    const InspectorLyricForm& form() const { return l; }

private:
    InspectorLyricForm l;
};

}  // namespace Cv

#endif
