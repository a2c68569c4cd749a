/*
 * Builds the rows of the note section from top to bottom, with one running row number for the
 * outer grid. Labels sit in column 0, editors in column 1 and reset buttons in column 2, while
 * check boxes span the first two columns. The playback values live in a nested grid of their own,
 * and the selection buttons in two lines at the bottom. Widgets are created without text; setupUi
 * ends by calling retranslateUi, which gives them their wording.
 */
#include "inspectornoteform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorNoteForm::setupUi(QWidget* form)
{
    // Must run before the rows, which use panel as parent and gridLayout as their grid.
    setupSection(form, "InspectorNote");
    int row = 0;

    small = new QCheckBox(panel);
    small->setObjectName("small");
    resetSmall = reset("resetSmall");
    gridLayout->addWidget(small, row, 0, 1, 2);
    // row++ stands in the last call for a row, so the box and its reset button share row 0 and the
    // next row starts at 1.
    gridLayout->addWidget(resetSmall, row++, 2);

    // a label, a combo box filled by the panel and a reset button
    auto comboRow = [this, &row](QLabel*& label, QComboBox*& cb, ResetButton*& rb, const char* name,
                                 const char* resetName) {
        // The pointers come in by reference because the members are still null here; the lambda
        // creates the widgets and stores them in the members.
        label = new QLabel(panel);
        cb = new QComboBox(panel);
        cb->setObjectName(name);
        label->setBuddy(cb);
        rb = reset(resetName);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(cb, row, 1);
        gridLayout->addWidget(rb, row++, 2);
    };
    comboRow(noteHeadSchemeLabel, noteHeadScheme, resetNoteHeadScheme, "noteHeadScheme", "resetNoteHeadScheme");
    comboRow(noteHeadGroupLabel, noteHeadGroup, resetNoteHeadGroup, "noteHeadGroup", "resetNoteHeadGroup");
    noteHeadGroup->setMaxVisibleItems(14);
    comboRow(noteHeadTypeLabel, noteHeadType, resetNoteHeadType, "noteHeadType", "resetNoteHeadType");
    comboRow(mirrorHeadLabel, mirrorHead, resetMirrorHead, "mirrorHead", "resetMirrorHead");
    // Of the four combo boxes above, only this one is filled here; its data 0 to 2 match the Auto,
    // Left and Right set by retranslateUi.
    for (int i = 0; i < 3; ++i) {
        mirrorHead->addItem(QString(), i);
    }

    // Two properties share this grid row: the nested layout holds the check box with its own reset
    // button and, pushed right by the stretch, the line number, whose reset button sits in column
    // 2.
    fixedLayout = new QHBoxLayout;
    fixed = new QCheckBox(panel);
    fixed->setObjectName("fixed");
    resetFixed = reset("resetFixed");
    fixedLine = new QSpinBox(panel);
    fixedLine->setObjectName("fixedLine");
    // Values outside the range are clamped, so 35 would show as 30.
    fixedLine->setRange(-20, 30);
    fixedLayout->addWidget(fixed);
    fixedLayout->addWidget(resetFixed);
    fixedLayout->addStretch();
    fixedLayout->addWidget(fixedLine);
    gridLayout->addLayout(fixedLayout, row, 0, 1, 2);
    resetFixedLine = reset("resetFixedLine");
    gridLayout->addWidget(resetFixedLine, row++, 2);

    play = new QCheckBox(panel);
    play->setObjectName("play");
    resetPlay = reset("resetPlay");
    gridLayout->addWidget(play, row, 0, 1, 2);
    gridLayout->addWidget(resetPlay, row++, 2);

    // The playback rows hang on one widget, so that a single call shows or hides them together;
    // its zero margins add no indent.
    playWidget = new QWidget(panel);
    playWidget->setObjectName("playWidget");
    playLayout = new QGridLayout(playWidget);
    playLayout->setSpacing(3);
    playLayout->setContentsMargins(0, 0, 0, 0);
    tuningLabel = new QLabel(playWidget);
    tuning = new QDoubleSpinBox(playWidget);
    tuning->setObjectName("tuning");
    // One step moves the value by 10, and two decimals are kept: 12.346 becomes 12.35.
    tuning->setRange(-300.0, 300.0);
    tuning->setSingleStep(10.0);
    tuning->setDecimals(2);
    tuningLabel->setBuddy(tuning);
    resetTuning = new ResetButton(playWidget);
    resetTuning->setObjectName("resetTuning");
    velocityTypeLabel = new QLabel(playWidget);
    velocityType = new QComboBox(playWidget);
    velocityType->setObjectName("velocityType");
    velocityType->addItem(QString(), 0);
    velocityType->addItem(QString(), 1);
    velocityTypeLabel->setBuddy(velocityType);
    resetVelocityType = new ResetButton(playWidget);
    resetVelocityType->setObjectName("resetVelocityType");
    velocityLabel = new QLabel(playWidget);
    velocity = new QSpinBox(playWidget);
    velocity->setObjectName("velocity");
    // One range serves both velocity types, so an offset of -20 fits as well as a user value of
    // 80.
    velocity->setRange(-127, 127);
    velocityLabel->setBuddy(velocity);
    resetVelocity = new ResetButton(playWidget);
    resetVelocity->setObjectName("resetVelocity");
    playLayout->addWidget(tuningLabel, 0, 0);
    playLayout->addWidget(tuning, 0, 1);
    playLayout->addWidget(resetTuning, 0, 2);
    playLayout->addWidget(velocityTypeLabel, 1, 0);
    playLayout->addWidget(velocityType, 1, 1);
    playLayout->addWidget(resetVelocityType, 1, 2);
    playLayout->addWidget(velocityLabel, 2, 0);
    playLayout->addWidget(velocity, 2, 1);
    playLayout->addWidget(resetVelocity, 2, 2);
    gridLayout->addWidget(playWidget, row++, 0, 1, 3);

    // The expanding spacer takes up spare height, which keeps the rows above together and the
    // selection buttons at the bottom.
    gridLayout->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    selectLabel = new QLabel(panel);
    selectLabel->setObjectName("selectLabel");
    selectLabel->setStyleSheet("font: bold;");
    selectLabel->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(selectLabel, row++, 0, 1, 3);

    // Expanding width makes the buttons of a line fill it.
    auto button = [this](const char* name) {
        auto b = new QToolButton(panel);
        b->setObjectName(name);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    auto dots = new QHBoxLayout;
    auto parts = new QHBoxLayout;
    dots->setSpacing(3);
    parts->setSpacing(3);
    dot1 = button("dot1");
    dot2 = button("dot2");
    dot3 = button("dot3");
    dot4 = button("dot4");
    stem = button("stem");
    hook = button("hook");
    beam = button("beam");
    tuplet = button("tuplet");
    for (QToolButton* b : { dot1, dot2, dot3, dot4 }) {
        dots->addWidget(b);
    }
    for (QToolButton* b : { stem, hook, beam, tuplet }) {
        parts->addWidget(b);
    }
    gridLayout->addLayout(dots, row++, 0, 1, 3);
    gridLayout->addLayout(parts, row++, 0, 1, 3);

    // These act when a box changes state, by click or by code, not when it is set to the state it
    // already has.
    QObject::connect(fixed, &QCheckBox::toggled, fixedLine, &QWidget::setEnabled);
    QObject::connect(play, &QCheckBox::toggled, playWidget, &QWidget::setVisible);

    retranslateUi(form);
}

void InspectorNoteForm::retranslateUi(QWidget* form)
{
    // Translations are looked up under this fixed context and the English text, so a change to
    // either string leaves the English wording until the translation files follow.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorNote", text); };
    form->setAccessibleName(tr("Note Inspector"));
    title->setText(tr("Note"));
    small->setText(tr("Small"));
    resetSmall->setAccessibleName(tr("Reset 'Small' value"));
    noteHeadSchemeLabel->setText(tr("Head scheme:"));
    noteHeadScheme->setAccessibleName(tr("Head scheme"));
    resetNoteHeadScheme->setAccessibleName(tr("Reset 'Head scheme' value"));
    noteHeadGroupLabel->setText(tr("Head group:"));
    noteHeadGroup->setAccessibleName(tr("Head group"));
    resetNoteHeadGroup->setAccessibleName(tr("Reset 'Head group' value"));
    noteHeadTypeLabel->setText(tr("Head type:"));
    noteHeadType->setAccessibleName(tr("Head type"));
    resetNoteHeadType->setAccessibleName(tr("Reset 'Head type' value"));
    mirrorHeadLabel->setText(tr("Mirror head:"));
    // Replaces texts by position and leaves item data and the current index alone, so a language
    // change does not alter the choice.
    mirrorHead->setItemText(0, tr("Auto"));
    mirrorHead->setItemText(1, tr("Left"));
    mirrorHead->setItemText(2, tr("Right"));
    mirrorHead->setAccessibleName(tr("Mirror head"));
    resetMirrorHead->setAccessibleName(tr("Reset 'Mirror head' value"));
    fixed->setText(tr("Fix to line:"));
    resetFixed->setAccessibleName(tr("Reset 'Fix to line' value"));
    fixedLine->setAccessibleName(tr("Line"));
    resetFixedLine->setAccessibleName(tr("Reset 'Line' value"));
    play->setText(tr("Play"));
    resetPlay->setAccessibleName(tr("Reset 'Play' value"));
    tuningLabel->setText(tr("Tuning:"));
    tuning->setAccessibleName(tr("Tuning"));
    resetTuning->setAccessibleName(tr("Reset 'Tuning' value"));
    velocityTypeLabel->setText(tr("Velocity type:"));
    velocityType->setItemText(0, tr("Offset"));
    velocityType->setItemText(1, tr("User"));
    velocityType->setAccessibleName(tr("Velocity type"));
    resetVelocityType->setAccessibleName(tr("Reset 'Velocity type' value"));
    velocityLabel->setText(tr("Velocity:"));
    velocity->setAccessibleName(tr("Velocity"));
    resetVelocity->setAccessibleName(tr("Reset 'Velocity' value"));
    selectLabel->setText(tr("Select"));
    dot1->setText(tr("Dot 1"));
    dot2->setText(tr("Dot 2"));
    dot3->setText(tr("Dot 3"));
    dot4->setText(tr("Dot 4"));
    stem->setText(tr("Stem"));
    // The member is called hook, but the user reads Flag.
    hook->setText(tr("Flag"));
    beam->setText(tr("Beam"));
    tuplet->setText(tr("Tuplet"));
}

}  // namespace Cv
