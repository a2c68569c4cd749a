#ifndef CV_INSPECTORBARLINEFORM_H
#define CV_INSPECTORBARLINEFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Cv {

// The section of bar lines: style and span rows, "Set as staff default"
// and the span presets; the panel fills the styles.
class InspectorBarLineForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* typeLabel = nullptr;
    QComboBox* type = nullptr;
    ResetButton* resetType = nullptr;
    QCheckBox* span = nullptr;
    ResetButton* resetSpan = nullptr;
    QLabel* spanFromLabel = nullptr;
    QSpinBox* spanFrom = nullptr;
    ResetButton* resetSpanFrom = nullptr;
    QLabel* spanToLabel = nullptr;
    QSpinBox* spanTo = nullptr;
    ResetButton* resetSpanTo = nullptr;
    QPushButton* setAsStaffDefault = nullptr;
    QLabel* presetsLabel = nullptr;
    QPushButton* presetDefault = nullptr;
    QPushButton* presetTick1 = nullptr;
    QPushButton* presetTick2 = nullptr;
    QPushButton* presetShort1 = nullptr;
    QPushButton* presetShort2 = nullptr;
};

}  // namespace Cv

#endif
