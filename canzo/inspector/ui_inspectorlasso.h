#ifndef CV_UI_INSPECTORLASSO_H
#define CV_UI_INSPECTORLASSO_H

#include "ui_inspectorsection.h"

class QLabel;

namespace Cv {

class OffsetSelect;
class SizeSelect;

// The section of the image-capture frame: its position and size.
class Ui_InspectorLasso : public Ui_InspectorSection
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* posLabel = nullptr;
    OffsetSelect* pos = nullptr;
    QLabel* sizeLabel = nullptr;
    SizeSelect* size = nullptr;
};

}  // namespace Cv

#endif
