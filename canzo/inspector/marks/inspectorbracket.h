#ifndef CV_INSPECTORBRACKET_H
#define CV_INSPECTORBRACKET_H

#include "inspector/inspectorbase.h"
#include "inspectorbracketform.h"

namespace Cv {

// The panel of brackets and braces: the column of the bracket at its staff.
// A new column lays the systems out anew, which drops the laid-out bracket
// from the selection; the panel selects the one drawn for the same item.
class InspectorBracket : public InspectorBase
{
    Q_OBJECT

public:
    explicit InspectorBracket(QWidget* parent);

    const InspectorBracketForm& form() const { return b; }

public slots:
    void valueChanged(int idx, bool reset) override;

private:
    InspectorBracketForm b;
};

}  // namespace Cv

#endif
