#ifndef CV_INSPECTORSECTIONBREAK_H
#define CV_INSPECTORSECTIONBREAK_H

#include "inspector/inspectorbase.h"
#include "inspectorsectionbreakform.h"

namespace Cv {

// The panel of section breaks: the pause and how the next section starts.
class InspectorSectionBreak : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorSectionBreak(QWidget* parent);

    const InspectorSectionBreakForm& form() const { return s; }

private:
    InspectorSectionBreakForm s;
};

}  // namespace Cv

#endif
