#ifndef CV_UI_INSPECTORFRAMETEXT_H
#define CV_UI_INSPECTORFRAMETEXT_H

#include "ui_inspectorsection.h"

class QComboBox;
class QLabel;

namespace Cv {

// The section of a plain text or sticking: its text style, without reset.
class Ui_InspectorFrameText : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
};

}  // namespace Cv

#endif
