#ifndef CV_INSPECTORELEMENTBASE_H
#define CV_INSPECTORELEMENTBASE_H

#include "inspectorbase.h"
#include "uiinspectorelement.h"

namespace Cv {

// The base of the panels that begin with the element section. Its six rows
// come first; the derived panel appends its own and calls mapSignals once.
class InspectorElementBase : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorElementBase(QWidget* parent);

    void setElement() override;

    const UiInspectorElement& elementForm() const { return e; }

protected:
    UiInspectorElement e;
};

}  // namespace Cv

#endif
