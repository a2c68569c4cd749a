#ifndef CV_INSPECTORLASSOFORM_H
#define CV_INSPECTORLASSOFORM_H

#include "inspector/inspectorsectionform.h"

class QLabel;

namespace Cv {

class OffsetSelect;
class SizeSelect;

// The section of the image-capture frame: its position and size.
class InspectorLassoForm : public InspectorSectionForm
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
