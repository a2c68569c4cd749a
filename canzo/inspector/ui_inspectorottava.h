#ifndef CV_UI_INSPECTOROTTAVA_H
#define CV_UI_INSPECTOROTTAVA_H

#include "ui_inspectorplacementline.h"

class QCheckBox;

namespace Cv {

// The ottava section: its type, placement and whether only numbers show.
class Ui_InspectorOttava : public Ui_InspectorPlacementLine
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
