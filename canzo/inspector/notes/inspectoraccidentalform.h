#ifndef CV_INSPECTORACCIDENTALFORM_H
#define CV_INSPECTORACCIDENTALFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The section of accidentals: size and bracket; the panel fills the brackets.
class InspectorAccidentalForm : public InspectorSectionForm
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
