#ifndef CV_INSPECTORKEYSIGFORM_H
#define CV_INSPECTORKEYSIGFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The section of key signatures: courtesy and mode; the panel fills the modes.
class InspectorKeySigForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* showCourtesy = nullptr;
    ResetButton* resetShowCourtesy = nullptr;
    QLabel* keysigModeLabel = nullptr;
    QComboBox* keysigMode = nullptr;
    ResetButton* resetKeysigMode = nullptr;
};

}  // namespace Cv

#endif
