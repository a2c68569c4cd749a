#ifndef CV_UI_INSPECTORBRACKET_H
#define CV_UI_INSPECTORBRACKET_H

#include "ui_inspectorsection.h"

class QLabel;
class QSpinBox;

namespace Cv {

// The section of a bracket or brace: its column.
class Ui_InspectorBracket : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* columnLabel = nullptr;
    QSpinBox* column = nullptr;
    ResetButton* resetColumn = nullptr;
};

}  // namespace Cv

#endif
