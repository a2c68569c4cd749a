#ifndef CV_UI_INSPECTORACCIDENTAL_H
#define CV_UI_INSPECTORACCIDENTAL_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The section of accidentals: size and bracket; the panel fills the brackets.
class Ui_InspectorAccidental : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
    QLabel* bracketLabel = nullptr;
    QComboBox* bracket = nullptr;
    ResetButton* resetBracket = nullptr;
};

}  // namespace Cv

#endif
