/*
 * Holds the widget pointers for four trill properties, each paired with its own reset button.
 * Three have a separate label and a combo box, while playback has just a check box, which can
 * carry its own text; all pointers start null.
 */
#ifndef CV_UI_INSPECTORTRILL_H
#define CV_UI_INSPECTORTRILL_H

#include "ui_inspectorsection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Cv {

// The trill section: type, placement, playback and the ornament style played.
class Ui_InspectorTrill : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* trillTypeLabel = nullptr;
    QComboBox* trillType = nullptr;
    ResetButton* resetTrillType = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
    QCheckBox* playArticulation = nullptr;
    ResetButton* resetPlayArticulation = nullptr;
    QLabel* labelOrnamentStyle = nullptr;
    QComboBox* ornamentStyle = nullptr;
    ResetButton* resetOrnamentStyle = nullptr;
};

}  // namespace Cv

#endif
