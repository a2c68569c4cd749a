#ifndef CV_UI_INSPECTORTEXTLINE_H
#define CV_UI_INSPECTORTEXTLINE_H

#include "ui_inspectorplacementline.h"

class QCheckBox;

namespace Cv {

// The text line section: placement and whether the line belongs to the system.
class Ui_InspectorTextLine : public Ui_InspectorPlacementLine
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QCheckBox* systemTextLine = nullptr;
};

}  // namespace Cv

#endif
