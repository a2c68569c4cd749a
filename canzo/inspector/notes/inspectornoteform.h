/*
 * Exposes the note section's widgets as plain pointers, so that the panel can bind them to
 * properties and connect its slots. They are null until setupUi has run.
 */
#ifndef CV_INSPECTORNOTEFORM_H
#define CV_INSPECTORNOTEFORM_H

#include "inspector/inspectorsectionform.h"

// Pointers need only these names; a source file that calls the widgets includes their Qt headers
// itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;

namespace Cv {

// The note section of the note panel: size, head, mirroring, a fixed staff
// line, playback with tuning and velocity, and the buttons that select the
// note's dots, stem, flag, beam and tuplet.
class InspectorNoteForm : public InspectorSectionForm
{
public:
    // Run once, before anything reads the pointers, since it creates new widgets on every call.
    void setupUi(QWidget* form);
    // Needs the widgets from setupUi; it may be repeated, as it only sets texts.
    void retranslateUi(QWidget* form);

    QCheckBox* small = nullptr;
    ResetButton* resetSmall = nullptr;
    QLabel* noteHeadSchemeLabel = nullptr;
    QComboBox* noteHeadScheme = nullptr;
    ResetButton* resetNoteHeadScheme = nullptr;
    QLabel* noteHeadGroupLabel = nullptr;
    QComboBox* noteHeadGroup = nullptr;
    ResetButton* resetNoteHeadGroup = nullptr;
    QLabel* noteHeadTypeLabel = nullptr;
    QComboBox* noteHeadType = nullptr;
    ResetButton* resetNoteHeadType = nullptr;
    QLabel* mirrorHeadLabel = nullptr;
    QComboBox* mirrorHead = nullptr;
    ResetButton* resetMirrorHead = nullptr;
    QHBoxLayout* fixedLayout = nullptr;
    QCheckBox* fixed = nullptr;
    ResetButton* resetFixed = nullptr;
    QSpinBox* fixedLine = nullptr;
    ResetButton* resetFixedLine = nullptr;
    QCheckBox* play = nullptr;
    ResetButton* resetPlay = nullptr;
    // Parent of the tuning and velocity widgets, so hiding it hides them all.
    QWidget* playWidget = nullptr;
    QGridLayout* playLayout = nullptr;
    QLabel* tuningLabel = nullptr;
    QDoubleSpinBox* tuning = nullptr;
    ResetButton* resetTuning = nullptr;
    QLabel* velocityTypeLabel = nullptr;
    QComboBox* velocityType = nullptr;
    ResetButton* resetVelocityType = nullptr;
    QLabel* velocityLabel = nullptr;
    QSpinBox* velocity = nullptr;
    ResetButton* resetVelocity = nullptr;
    QLabel* selectLabel = nullptr;
    // These buttons have no reset partner, as they select parts of the note rather than edit a
    // value.
    QToolButton* dot1 = nullptr;
    QToolButton* dot2 = nullptr;
    QToolButton* dot3 = nullptr;
    QToolButton* dot4 = nullptr;
    QToolButton* stem = nullptr;
    QToolButton* hook = nullptr;
    QToolButton* beam = nullptr;
    QToolButton* tuplet = nullptr;
};

}  // namespace Cv

#endif
