#ifndef CV_INSPECTORGROUPELEMENTFORM_H
#define CV_INSPECTORGROUPELEMENTFORM_H

#include "inspectorsectionform.h"

class QPushButton;

namespace Rir {
class ColorLabel;
}

namespace Cv {

// The section of a selection of mixed kinds: colour, visibility and
// automatic placement for all of it.
class InspectorGroupElementForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    Rir::ColorLabel* color = nullptr;
    QPushButton* setColor = nullptr;
    QPushButton* setVisible = nullptr;
    QPushButton* setInvisible = nullptr;
    QPushButton* enableAutoplace = nullptr;
    QPushButton* disableAutoplace = nullptr;
};

}  // namespace Cv

#endif
