#ifndef CV_INSPECTORTEXTLINEFORM_H
#define CV_INSPECTORTEXTLINEFORM_H

#include "inspectorplacementlineform.h"

class QCheckBox;

namespace Cv {

// The text line section: placement and whether the line belongs to the system.
class InspectorTextLineForm : public InspectorPlacementLineForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* systemTextLine = nullptr;
};

}  // namespace Cv

#endif
