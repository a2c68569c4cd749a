/*
 * Exposes the chord section's widgets, which setupUi creates and which are null before it; their
 * Qt parent, not this class, owns them.
 */
#ifndef CV_INSPECTORCHORDFORM_H
#define CV_INSPECTORCHORDFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;

namespace Cv {

class OffsetSelect;

// The chord section of the note panel: offset, size, stem and its direction.
class InspectorChordForm : public InspectorSectionForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* offsetLabel = nullptr;
    OffsetSelect* offset = nullptr;
    ResetButton* resetOffset = nullptr;
    // A layout, not a widget: it holds both check boxes and resetSmall, but not resetStemless.
    QHBoxLayout* smallLine = nullptr;
    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
    QCheckBox* stemless = nullptr;
    ResetButton* resetStemless = nullptr;
    QLabel* stemDirectionLabel = nullptr;
    QComboBox* stemDirection = nullptr;
    ResetButton* resetStemDirection = nullptr;
};

}  // namespace Cv

#endif
