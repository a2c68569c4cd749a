#ifndef CV_INSPECTORSLURTIE_H
#define CV_INSPECTORSLURTIE_H

#include "inspector/inspectorelementbase.h"
#include "inspectorslurform.h"

namespace Cv {

// The panel of slur and tie segments: the element section and the line
// type and direction, which the segments pass on to their whole slur or
// tie. The section is titled after the selection's kind when it holds one.
class InspectorSlurTie : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorSlurTie(QWidget* parent);

    void setElement() override;

    const InspectorSlurForm& form() const { return s; }

private:
    // "Slur" or "Tie" when the selection holds only one of the two.
    void updateTitle();

    InspectorSlurForm s;
};

}  // namespace Cv

#endif
