/*
 * Keeps pointers to the widgets of the ambitus section, so that the panel owning the form can
 * reach each one by name. They are null until setupUi has run, and retranslateUi dereferences
 * them, so it must not be called earlier.
 */
#ifndef CV_INSPECTORAMBITUSFORM_H
#define CV_INSPECTORAMBITUSFORM_H

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Cv {

// The section of an ambitus: its heads, the line between them, the top
// and bottom notes (name and octave) and "Match Staff".
class InspectorAmbitusForm : public InspectorSectionForm
{
public:
    // Creates new widgets and overwrites the pointers below, so it is meant to run once for a
    // form. It calls retranslateUi itself.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* noteHeadGroupLabel = nullptr;
    QComboBox* noteHeadGroup = nullptr;
    ResetButton* resetNoteHeadGroup = nullptr;
    QLabel* noteHeadTypeLabel = nullptr;
    QComboBox* noteHeadType = nullptr;
    ResetButton* resetNoteHeadType = nullptr;
    QLabel* directionLabel = nullptr;
    QComboBox* direction = nullptr;
    ResetButton* resetDirection = nullptr;
    QCheckBox* hasLine = nullptr;
    ResetButton* resetHasLine = nullptr;
    QLabel* labelLineWidth = nullptr;
    QDoubleSpinBox* lineWidth = nullptr;
    ResetButton* resetLineWidth = nullptr;
    QLabel* topNoteLabel = nullptr;
    // Holds topTpc and topOctave side by side in one cell of the grid.
    QHBoxLayout* topLayout = nullptr;
    QComboBox* topTpc = nullptr;
    QSpinBox* topOctave = nullptr;
    QLabel* bottomNoteLabel = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QComboBox* bottomTpc = nullptr;
    QSpinBox* bottomOctave = nullptr;
    QPushButton* updateRange = nullptr;
};

}  // namespace Cv

#endif
