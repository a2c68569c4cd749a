#ifndef CV_INSPECTORJUMPFORM_H
#define CV_INSPECTORJUMPFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Cv {

// The section of a jump: the labels it jumps to, plays until and continues
// at, and whether repeats are played after it.
class InspectorJumpForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* jumpToLabel = nullptr;
    QLineEdit* jumpTo = nullptr;
    QLabel* playUntilLabel = nullptr;
    QLineEdit* playUntil = nullptr;
    QLabel* continueAtLabel = nullptr;
    QLineEdit* continueAt = nullptr;
    QCheckBox* playRepeats = nullptr;
    ResetButton* resetPlayRepeats = nullptr;
};

}  // namespace Cv

#endif
