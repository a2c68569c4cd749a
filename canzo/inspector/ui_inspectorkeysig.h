#ifndef CV_UI_INSPECTORKEYSIG_H
#define CV_UI_INSPECTORKEYSIG_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The section of key signatures: courtesy and mode; the panel fills the modes.
class Ui_InspectorKeySig : public Ui_InspectorSection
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
