/*
 * Builds the window's widget tree in code and gives it its translated texts. setupUi creates the
 * transfer buttons, the gain strip and a tab widget with effects, tuning and dynamics pages, then
 * calls retranslateUi for the strings. retranslateUi also fills the two dynamics lists, which
 * resets their selection, so its caller has to select the rows again. No signals are connected
 * here; that is left to the class that inherits the form.
 */
#include "synthcontrolform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "meterslider.h"

namespace Cv {

void SynthControlForm::setupUi(QWidget* w)
{
    w->setObjectName("SynthControl");
    w->resize(602, 407);
    w->setWindowModality(Qt::NonModal);
    w->setFocusPolicy(Qt::ClickFocus);

    // The main grid holds the tabs in column 0 over rows 0 and 1, the button row below them in row
    // 2, and the gain strip in column 1 across all three rows.
    gridLayout_2 = new QGridLayout(w);
    gridLayout_2->setHorizontalSpacing(10);
    // A margin of -1 leaves that side to the style's default, so just the left one is fixed.
    gridLayout_2->setContentsMargins(10, -1, -1, -1);

    // Created without a parent because addLayout below hands it to gridLayout_2. The buttons
    // belong to w, not to the layout.
    gridLayout_4 = new QGridLayout;
    storeButton = new QPushButton(w);
    storeButton->setObjectName("storeButton");
    saveButton = new QPushButton(w);
    saveButton->setObjectName("saveButton");
    loadButton = new QPushButton(w);
    loadButton->setObjectName("loadButton");
    recallButton = new QPushButton(w);
    recallButton->setObjectName("recallButton");
    for (QPushButton* b : { storeButton, saveButton, loadButton, recallButton }) {
        // TabFocus lets the keyboard reach the buttons while a mouse click leaves the focus where
        // it was.
        b->setFocusPolicy(Qt::TabFocus);
    }
    gridLayout_4->addWidget(saveButton, 0, 0);
    gridLayout_4->addWidget(loadButton, 0, 1);
    // The expanding spacer keeps the score pair at the left and the default pair at the right.
    gridLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout_4->addWidget(storeButton, 0, 3);
    gridLayout_4->addWidget(recallButton, 0, 4);
    gridLayout_2->addLayout(gridLayout_4, 2, 0);

    verticalLayout = new QVBoxLayout;
    gainSlider = new Rir::MeterSlider(w);
    gainSlider->setObjectName("gainSlider");
    gainSlider->setChannel(2);
    gainSlider->setFocusPolicy(Qt::TabFocus);
    verticalLayout->addWidget(gainSlider);
    label_4 = new QLabel(w);
    label_4->setObjectName("label_4");
    label_4->setAlignment(Qt::AlignCenter);
    label_4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    verticalLayout->addWidget(label_4);
    gridLayout_2->addLayout(verticalLayout, 0, 1, 3, 1);

    tabWidget = new QTabWidget(w);
    tabWidget->setObjectName("tabWidget");

    masterEffectsTab = new QWidget;
    masterEffectsTab->setObjectName("masterEffectsTab");
    masterEffectsTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_7 = new QGridLayout(masterEffectsTab);
    effectStackA = new QStackedWidget(masterEffectsTab);
    effectStackA->setObjectName("effectStackA");
    effectStackA->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_5 = new QLabel(masterEffectsTab);
    label_5->setObjectName("label_5");
    effectA = new QComboBox(masterEffectsTab);
    effectA->setObjectName("effectA");
    effectA->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    effectStackB = new QStackedWidget(masterEffectsTab);
    effectStackB->setObjectName("effectStackB");
    effectStackB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_2 = new QLabel(masterEffectsTab);
    label_2->setObjectName("label_2");
    effectB = new QComboBox(masterEffectsTab);
    effectB->setObjectName("effectB");
    // The label numbers run against the boxes: label_2 reads "Effect A:" and stands before
    // effectA, while label_5 reads "Effect B:" and stands before effectB.
    gridLayout_7->addWidget(label_2, 0, 0);
    gridLayout_7->addWidget(effectA, 0, 1);
    gridLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout_7->addWidget(label_5, 0, 3);
    gridLayout_7->addWidget(effectB, 0, 4);
    // The stacks lie one under the other below the boxes, so the current pages of A and B show at
    // the same time.
    gridLayout_7->addWidget(effectStackA, 1, 0, 1, 6);
    gridLayout_7->addWidget(effectStackB, 2, 0, 1, 6);
    // The title stays empty until retranslateUi sets it, as for the other two pages.
    tabWidget->addTab(masterEffectsTab, QString());

    tab = new QWidget;
    tab->setObjectName("tab");
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout = new QGridLayout(tab);
    label_39 = new QLabel(tab);
    label_39->setObjectName("label_39");
    masterTuning = new QDoubleSpinBox(tab);
    masterTuning->setObjectName("masterTuning");
    masterTuning->setDecimals(1);
    // The range must come before the value: the spin box's default maximum of about 100 would
    // clamp 440. Later values are rounded to one decimal and held within the range, so 442.26
    // becomes 442.3 and 250 becomes 300.
    masterTuning->setRange(300.0, 600.0);
    masterTuning->setValue(440.0);
    masterTuning->setSuffix("Hz");
    changeTuningButton = new QPushButton(tab);
    changeTuningButton->setObjectName("changeTuningButton");
    // A click on this button does not take the focus, so a tuning being typed may still be
    // uncommitted at that moment; SynthControl calls interpretText before reading it.
    changeTuningButton->setFocusPolicy(Qt::TabFocus);
    gridLayout->addWidget(label_39, 0, 0);
    gridLayout->addWidget(masterTuning, 0, 1);
    gridLayout->addItem(new QSpacerItem(275, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout->addItem(new QSpacerItem(20, 127, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    gridLayout->addWidget(changeTuningButton, 2, 0);
    tabWidget->addTab(tab, QString());

    dynamicsTab = new QWidget;
    dynamicsTab->setObjectName("dynamicsTab");
    gridLayout_3 = new QGridLayout(dynamicsTab);
    gridLayout_3->setColumnStretch(0, 1);
    label_3 = new QLabel(dynamicsTab);
    label_3->setObjectName("label_3");
    dynamicsMethodList = new QComboBox(dynamicsTab);
    dynamicsMethodList->setObjectName("dynamicsMethodList");
    ccToUseList = new QComboBox(dynamicsTab);
    ccToUseList->setObjectName("ccToUseList");
    label = new QLabel(dynamicsTab);
    label->setObjectName("label");
    advancedSettings = new QGroupBox(dynamicsTab);
    advancedSettings->setObjectName("advancedSettings");
    gridLayout_6 = new QGridLayout(advancedSettings);
    label_6 = new QLabel(advancedSettings);
    label_6->setObjectName("label_6");
    switchExpr = new QPushButton(advancedSettings);
    switchExpr->setObjectName("switchExpr");
    switchNonExpr = new QPushButton(advancedSettings);
    switchNonExpr->setObjectName("switchNonExpr");
    resetExpr = new QPushButton(advancedSettings);
    resetExpr->setObjectName("resetExpr");
    gridLayout_6->addWidget(label_6, 0, 0);
    gridLayout_6->addWidget(switchExpr, 0, 1);
    gridLayout_6->addWidget(switchNonExpr, 0, 2);
    gridLayout_6->addWidget(resetExpr, 0, 3);
    gridLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    gridLayout_3->addWidget(label_3, 0, 0);
    gridLayout_3->addWidget(dynamicsMethodList, 0, 1);
    gridLayout_3->addWidget(label, 1, 0);
    gridLayout_3->addWidget(ccToUseList, 1, 1);
    gridLayout_3->addWidget(advancedSettings, 3, 0, 1, 2);
    tabWidget->addTab(dynamicsTab, QString());

    gridLayout_2->addWidget(tabWidget, 0, 0, 2, 1);

    // This must precede the selections below: the dynamics lists are empty until it runs, and
    // setCurrentIndex(1) on an empty list selects nothing.
    retranslateUi(w);
    // Index 2 is the Dynamics page while there are three tabs. SynthControl later inserts panels
    // in front and selects a tab again in readSettings.
    tabWidget->setCurrentIndex(2);
    // Row 1 is the entry marked as default in both lists; for the controller list that is CC 2.
    dynamicsMethodList->setCurrentIndex(1);
    ccToUseList->setCurrentIndex(1);

    // Each call starts from the widget the last one ended on, so the order of the calls matters. A
    // new widget in the chain needs two links, one from its predecessor and one to its successor.
    QWidget::setTabOrder(tabWidget, effectA);
    QWidget::setTabOrder(effectA, effectB);
    QWidget::setTabOrder(effectB, masterTuning);
    QWidget::setTabOrder(masterTuning, changeTuningButton);
    QWidget::setTabOrder(changeTuningButton, gainSlider);
    QWidget::setTabOrder(gainSlider, saveButton);
    QWidget::setTabOrder(saveButton, loadButton);
    QWidget::setTabOrder(loadButton, storeButton);
    QWidget::setTabOrder(storeButton, recallButton);
}

void SynthControlForm::retranslateUi(QWidget* w)
{
    // Strings are looked up in the "SynthControl" context; renaming it would detach them from
    // translations made under that name.
    auto tr = [](const char* s) { return QCoreApplication::translate("SynthControl", s); };
    w->setWindowTitle(tr("Synthesizer"));
    storeButton->setText(tr("Set as Default"));
    saveButton->setToolTip(tr("Save to score"));
    saveButton->setText(tr("Save to Score"));
    loadButton->setToolTip(tr("Load from score"));
    loadButton->setText(tr("Load from Score"));
    recallButton->setText(tr("Load Default"));
    gainSlider->setStatusTip(tr("Master volume"));
    gainSlider->setAccessibleName(tr("Master volume"));
    gainSlider->setAccessibleDescription(tr("Use up and down arrows to modify"));
    label_4->setText(tr("Vol."));
    label_5->setText(tr("Effect B:"));
    effectA->setAccessibleName(tr("Effect A"));
    label_2->setText(tr("Effect A:"));
    effectB->setAccessibleName(tr("Effect B"));
    // The page is looked up because its index can change: with two synthesizer panels inserted in
    // front it is at 2 instead of 0.
    tabWidget->setTabText(tabWidget->indexOf(masterEffectsTab), tr("Master Effects"));
    label_39->setText(tr("Master tuning:"));
    masterTuning->setAccessibleName(tr("Master tuning"));
    masterTuning->setAccessibleDescription(tr("Hertz"));
    changeTuningButton->setText(tr("Change Tuning"));
    tabWidget->setTabText(tabWidget->indexOf(tab), tr("Tuning"));
    label_3->setText(tr("Dynamics method:"));
    // Clearing first keeps a repeated call from appending a second set. The order of the entries
    // matters: SynthControl passes the row to setDynamicsMethod and disables the controller list
    // for row 0.
    dynamicsMethodList->clear();
    dynamicsMethodList->addItems({ tr("Velocity only (no single-note dynamics)"),
                                   tr("Default (single-note dynamics and velocity)"),
                                   tr("CC events only (constant velocity)") });
    ccToUseList->clear();
    // SynthControl passes on the row, not the controller number: CC 4 is row 2 and CC 11 is row 3.
    // Inserting or moving an entry would shift these indexes.
    ccToUseList->addItems({ tr("CC 1"), tr("CC 2 (default)"), tr("CC 4"), tr("CC 11") });
    label->setText(tr("CC to use:"));
    advancedSettings->setTitle(tr("Advanced Settings"));
    advancedSettings->setAccessibleName(tr("Advanced Settings"));
    label_6->setText(tr("Switch all sounds:"));
    switchExpr->setText(tr("To Expressive"));
    switchExpr->setAccessibleName(tr("Switch all sounds to expressive"));
    switchNonExpr->setText(tr("To Non-Expressive"));
    switchNonExpr->setAccessibleName(tr("Switch all sounds to non-expressive"));
    resetExpr->setText(tr("Reset All"));
    resetExpr->setAccessibleName(tr("Reset all sounds to defaults"));
    tabWidget->setTabText(tabWidget->indexOf(dynamicsTab), tr("Dynamics"));
}

}  // namespace Cv
