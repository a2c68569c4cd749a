#ifndef CV_UI_INSPECTORSLUR_H
#define CV_UI_INSPECTORSLUR_H

#include "ui_inspectorsection.h"

class QComboBox;
class QLabel;

namespace Cv {

// The slur and tie section: line type and direction of the whole line.
class Ui_InspectorSlur : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* lineTypeLabel = nullptr;
    QComboBox* lineType = nullptr;
    ResetButton* resetLineType = nullptr;
    QLabel* slurDirectionLabel = nullptr;
    QComboBox* slurDirection = nullptr;
    ResetButton* resetSlurDirection = nullptr;
};

}  // namespace Cv

#endif
