#ifndef CV_INSPECTORFINGERING_H
#define CV_INSPECTORFINGERING_H

#include "inspectorstafftext.h"

namespace Cv {

// The panel of fingerings: the staff text panel offering the fingering
// text styles, without the properties dialog.
class InspectorFingering : public InspectorStaffText
{
    Q_OBJECT

public:
    explicit InspectorFingering(QWidget* parent);

    const std::vector<Tid>& allowedTextStyles() override;
};

}  // namespace Cv

#endif
