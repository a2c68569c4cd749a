#ifndef CV_INSPECTORARTICULATION_H
#define CV_INSPECTORARTICULATION_H

#include "inspector/inspectorelementbase.h"
#include "inspectorarticulationform.h"

namespace Cv {

// The panel of articulations and ornaments. Its title names the kind when
// every selected mark is of one; "Play" enables the playback rows; the
// properties dialog edits the first selected mark as one undo step.
class InspectorArticulation : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorArticulation(QWidget* parent);

    void setElement() override;

    const InspectorArticulationForm& form() const { return ar; }

public slots:
    void propertiesClicked();

private:
    InspectorArticulationForm ar;
};

}  // namespace Cv

#endif
