#ifndef CV_INSPECTOROTTAVAFORM_H
#define CV_INSPECTOROTTAVAFORM_H

#include "inspectorplacementlineform.h"

class QCheckBox;

namespace Cv {

// The ottava section: its type, placement and whether only numbers show.
class InspectorOttavaForm : public InspectorPlacementLineForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* ottavaTypeLabel = nullptr;
    QComboBox* ottavaType = nullptr;
    QCheckBox* numbersOnly = nullptr;
    ResetButton* resetNumbersOnly = nullptr;
};

}  // namespace Cv

#endif
