#ifndef CV_UI_INSPECTORNOTEDOT_H
#define CV_UI_INSPECTORNOTEDOT_H

#include "ui_inspectorsection.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of an augmentation dot: the dot position of its note.
class Ui_InspectorNoteDot : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* dotPositionLabel = nullptr;
    QComboBox* dotPosition = nullptr;
    ResetButton* resetDotPosition = nullptr;
};

}  // namespace Cv

#endif
