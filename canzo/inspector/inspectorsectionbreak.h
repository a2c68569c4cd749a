#ifndef CV_INSPECTORSECTIONBREAK_H
#define CV_INSPECTORSECTIONBREAK_H

#include "inspectorbase.h"
#include "ui_inspectorsectionbreak.h"

namespace Cv {

// The panel of section breaks: the pause and how the next section starts.
class InspectorSectionBreak : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorSectionBreak(QWidget* parent);

    const Ui_InspectorSectionBreak& form() const { return s; }

private:
    Ui_InspectorSectionBreak s;
};

}  // namespace Cv

#endif
