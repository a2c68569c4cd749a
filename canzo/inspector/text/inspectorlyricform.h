#ifndef CV_INSPECTORLYRICFORM_H
#define CV_INSPECTORLYRICFORM_H

#include "inspector/inspectorsectionform.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace Cv {

// The section of lyrics: the verse, counted from 1, the text style and the
// placement.
class InspectorLyricForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* verseLabel = nullptr;
    QSpinBox* verse = nullptr;
    ResetButton* resetVerse = nullptr;
    QLabel* styleLabel = nullptr;
    QComboBox* style = nullptr;
    ResetButton* resetStyle = nullptr;
    QLabel* placementLabel = nullptr;
    QComboBox* placement = nullptr;
    ResetButton* resetPlacement = nullptr;
};

}  // namespace Cv

#endif
