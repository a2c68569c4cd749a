/*
 * Builds the section of articulations and ornaments, with the playback rows in a nested container
 * apart from the others. setupUi creates the widgets and leaves the combo items blank;
 * retranslateUi, its last step, gives them text by index. The container has a grid and a row
 * counter of its own, while the other rows share the section's grid and the counter row.
 */
#include "inspectorarticulationform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorArticulationForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorArticulation");
    int row = 0;
    direction = new QComboBox(panel);
    direction->setObjectName("direction");
    // Three blanks for the three texts set in retranslateUi; anchor needs five and ornamentStyle
    // two in the same way.
    direction->addItems({ QString(), QString(), QString() });
    resetDirection = reset("resetDirection");
    directionLabel = formRow(*this, row, direction, resetDirection);
    anchor = new QComboBox(panel);
    anchor->setObjectName("anchor");
    anchor->addItems({ QString(), QString(), QString(), QString(), QString() });
    resetAnchor = reset("resetAnchor");
    anchorLabel = formRow(*this, row, anchor, resetAnchor);
    playArticulation = formCheck(panel, "playArticulation");
    resetPlayArticulation = reset("resetPlayArticulation");
    formCheckRow(*this, row, playArticulation, resetPlayArticulation);

    // the rows of playback, in a container of their own that "Play" enables
    gridWidget = new QWidget(panel);
    gridWidget->setObjectName("gridWidget");
    // A temporary form that only carries gridWidget and its grid, so that reset and formRow build
    // the playback rows there and not in panel. It may go when setupUi returns: the grid belongs
    // to gridWidget by Qt's parent rule, and the widget pointers are kept in this form's own
    // fields.
    InspectorSectionForm play;
    play.panel = gridWidget;
    play.gridLayout = new QGridLayout(gridWidget);
    play.gridLayout->setSpacing(3);
    play.gridLayout->setContentsMargins(0, 0, 0, 0);
    int playRow = 0;
    // The lower limit of 0.1 means that a stretch of 0 cannot be entered.
    timeStretch = formDoubleSpin(gridWidget, "timeStretch", 0.1, 99.99, 1.0);
    resetTimeStretch = play.reset("resetTimeStretch");
    timeStretchLabel = formRow(play, playRow, timeStretch, resetTimeStretch);
    ornamentStyle = new QComboBox(gridWidget);
    ornamentStyle->setObjectName("ornamentStyle");
    ornamentStyle->addItems({ QString(), QString() });
    resetOrnamentStyle = play.reset("resetOrnamentStyle");
    ornamentStyleLabel = formRow(play, playRow, ornamentStyle, resetOrnamentStyle);
    // The container takes one row of the outer grid across three columns, however many rows it
    // holds, so hiding the time stretch row inside it leaves the outer row numbers as they are.
    gridLayout->addWidget(gridWidget, row++, 0, 1, 3);

    properties = new QPushButton(panel);
    properties->setObjectName("properties");
    gridLayout->addWidget(properties, row++, 0, 1, 3);
    // Disabling a QWidget disables its children too, so this one connection covers both playback
    // rows. It acts only when the check state changes, which is why the panel sets the same state
    // itself after loading.
    QObject::connect(playArticulation, &QCheckBox::toggled, gridWidget, &QWidget::setEnabled);
    retranslateUi(form);
}

void InspectorArticulationForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorArticulation", text); };
    form->setAccessibleName(tr("Articulation Inspector"));
    title->setText(tr("Articulation/Ornament"));
    directionLabel->setText(tr("Direction:"));
    direction->setItemText(0, tr("Auto"));
    direction->setItemText(1, tr("Up"));
    direction->setItemText(2, tr("Down"));
    direction->setAccessibleName(tr("Direction"));
    resetDirection->setAccessibleName(tr("Reset 'Direction' value"));
    anchorLabel->setText(tr("Anchor:"));
    anchor->setItemText(0, tr("Above Staff"));
    anchor->setItemText(1, tr("Below Staff"));
    anchor->setItemText(2, tr("Chord Automatic"));
    anchor->setItemText(3, tr("Above Chord"));
    anchor->setItemText(4, tr("Below Chord"));
    anchor->setAccessibleName(tr("Anchor"));
    resetAnchor->setAccessibleName(tr("Reset 'Anchor' value"));
    playArticulation->setText(tr("Play"));
    resetPlayArticulation->setAccessibleName(tr("Reset 'Play' value"));
    timeStretchLabel->setText(tr("Time stretch:"));
    timeStretch->setAccessibleName(tr("Time stretch"));
    resetTimeStretch->setAccessibleName(tr("Reset 'Time stretch' value"));
    ornamentStyleLabel->setText(tr("Ornament style:"));
    ornamentStyle->setItemText(0, tr("Default"));
    ornamentStyle->setItemText(1, tr("Baroque"));
    ornamentStyle->setAccessibleName(tr("Ornament style"));
    resetOrnamentStyle->setAccessibleName(tr("Reset 'Ornament style' value"));
    properties->setText(tr("Properties"));
}

}  // namespace Cv
