/*
 * Holds the widget pointers for three vibrato properties, each with its own reset button; type and
 * placement pair a label with a combo box, playback has just a check box, and all start null.
 */
#ifndef CV_UI_INSPECTORVIBRATO_H
#define CV_UI_INSPECTORVIBRATO_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The vibrato section: type, placement and playback.
class Ui_InspectorVibrato : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* vibratoTypeLabel = nullptr;
    QComboBox* vibratoType = nullptr;
    ResetButton* resetVibratoType = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
};

}  // namespace Cv

#endif
