/*
 * Builds the widget tree of the drum set editor and gives it its texts. setupUi creates the
 * controls, places them in nested layouts, sets the tab order and then calls retranslateUi, which
 * writes into widgets that must exist by then. Texts are kept apart from construction, so they can
 * be set again without building anything twice. The OK and Cancel signals go straight to the
 * dialog's accept and reject; no other signal is connected here.
 */
#include "editdrumsetbaseform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "palette/palette.h"

namespace Cv {

// Runs once per dialog, before any of the member pointers is used. A second call would create a
// second set of controls, while QWidget refuses a second layout.
void EditDrumsetBaseForm::setupUi(QDialog* dialog)
{
    // A name the dialog was given before this call is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditDrumset"));
    }
    dialog->resize(720, 480);
    auto* grid = new QGridLayout(dialog);

    pitchList = namedWidget<QTreeWidget>(dialog, "pitchList");
    pitchList->setMinimumSize(250, 250);
    pitchList->setAlternatingRowColors(true);
    // No indentation and no root decoration: the tree then looks like a flat table, with no space
    // kept for expand arrows.
    pitchList->setIndentation(0);
    pitchList->setRootIsDecorated(false);
    // Rows added while sorting is on land at their sorted place, so a row's index does not tell
    // when it was inserted.
    pitchList->setSortingEnabled(true);
    pitchList->setAllColumnsShowFocus(true);
    pitchList->setColumnCount(4);
    pitchList->header()->setDefaultSectionSize(56);
    pitchList->header()->setMinimumSectionSize(20);
    grid->addWidget(pitchList, 0, 0);

    auto* right = new QVBoxLayout;
    auto* top = new QFormLayout;
    nameLabel = namedWidget<QLabel>(dialog, "nameLabel");
    name = namedWidget<QLineEdit>(dialog, "name");
    name->setMinimumWidth(250);
    nameLabel->setBuddy(name);
    top->addRow(nameLabel, name);
    noteHeadLabel = namedWidget<QLabel>(dialog, "noteHeadLabel");
    noteHead = namedWidget<QComboBox>(dialog, "noteHead");
    noteHead->setMinimumWidth(200);
    noteHeadLabel->setBuddy(noteHead);
    top->addRow(noteHeadLabel, noteHead);
    right->addLayout(top);

    customGbox = namedWidget<QGroupBox>(dialog, "customGbox");
    customGbox->setCheckable(true);
    // An unchecked group box disables its children, so the four head choosers start out disabled.
    customGbox->setChecked(false);
    auto* heads = new QFormLayout(customGbox);
    // Takes the pointers by reference so that the members themselves are set. The group box is the
    // parent, which lets its check mark switch the choosers on and off.
    auto addHead = [&](QLabel*& label, QComboBox*& box, const char* labelName, const char* boxName) {
        label = namedWidget<QLabel>(customGbox, labelName);
        box = namedWidget<QComboBox>(customGbox, boxName);
        box->setMinimumWidth(250);
        label->setBuddy(box);
        heads->addRow(label, box);
    };
    addHead(quarterLabel, quarterCmb, "quarterLabel", "quarterCmb");
    addHead(halfLabel, halfCmb, "halfLabel", "halfCmb");
    addHead(wholeLabel, wholeCmb, "wholeLabel", "wholeCmb");
    addHead(doubleWholeLabel, doubleWholeCmb, "doubleWholeLabel", "doubleWholeCmb");
    right->addWidget(customGbox);

    auto* exampleRow = new QHBoxLayout;
    drumNote = namedWidget<Palette>(dialog, "drumNote");
    drumNote->setMinimumWidth(120);
    exampleRow->addWidget(drumNote);
    auto* values = new QFormLayout;
    voiceLabel = namedWidget<QLabel>(dialog, "voiceLabel");
    voice = namedWidget<QComboBox>(dialog, "voice");
    voice->setMinimumWidth(50);
    // The index is the shown number less one: "1" is index 0, "4" is index 3.
    voice->addItems({ "1", "2", "3", "4" });
    voiceLabel->setBuddy(voice);
    values->addRow(voiceLabel, voice);
    staffLineLabel = namedWidget<QLabel>(dialog, "staffLineLabel");
    staffLine = namedWidget<QSpinBox>(dialog, "staffLine");
    // The spin box clamps what it is given: a line of -15 would show as -12.
    staffLine->setRange(-12, 99);
    staffLine->setMinimumWidth(50);
    staffLineLabel->setBuddy(staffLine);
    values->addRow(staffLineLabel, staffLine);
    shortcutLabel = namedWidget<QLabel>(dialog, "shortcutLabel");
    shortcut = namedWidget<QComboBox>(dialog, "shortcut");
    shortcut->setMinimumWidth(50);
    // Index 0 to 6 are the letters A to G, index 7 the dashes. These entries are not translated.
    shortcut->addItems({ "A", "B", "C", "D", "E", "F", "G", "--" });
    shortcutLabel->setBuddy(shortcut);
    values->addRow(shortcutLabel, shortcut);
    stemDirectionLabel = namedWidget<QLabel>(dialog, "stemDirectionLabel");
    stemDirection = namedWidget<QComboBox>(dialog, "stemDirection");
    stemDirection->setMinimumWidth(50);
    // Three empty entries hold the places for retranslateUi, since setItemText does nothing for an
    // index that does not exist.
    stemDirection->addItems({ QString(), QString(), QString() });
    stemDirectionLabel->setBuddy(stemDirection);
    values->addRow(stemDirectionLabel, stemDirection);
    exampleRow->addLayout(values);
    right->addLayout(exampleRow);
    right->addStretch(1);
    grid->addLayout(right, 0, 1);

    auto* bottom = new QHBoxLayout;
    loadButton = namedWidget<QPushButton>(dialog, "loadButton");
    // Push buttons in a QDialog are auto-default, so without this Enter in the name field could
    // press Load.
    loadButton->setAutoDefault(false);
    bottom->addWidget(loadButton);
    saveButton = namedWidget<QPushButton>(dialog, "saveButton");
    saveButton->setAutoDefault(false);
    bottom->addWidget(saveButton);
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    // The stretch gives the button box the spare width and leaves Load and Save at the left edge.
    bottom->addWidget(buttonBox, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);

    QWidget* order[] = { pitchList, name, noteHead, customGbox, quarterCmb, halfCmb, wholeCmb, doubleWholeCmb,
                         loadButton, saveButton };
    // Links neighbours from front to back, ten widgets in nine calls; each call puts the second
    // widget right after the first.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    retranslateUi(dialog);
    // Apply emits neither accepted nor rejected, so it has to be handled through the box's clicked
    // signal.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void EditDrumsetBaseForm::retranslateUi(QDialog* dialog)
{
    // The context is the key under which translations are looked up; it is not the class name, and
    // changing it would lose them.
    auto tr = [](const char* text) { return QCoreApplication::translate("EditDrumsetBase", text); };
    dialog->setWindowTitle(tr("Edit Drumset"));
    // The order fixes the column numbers: pitch number 0, note 1, shortcut 2, name 3.
    pitchList->setHeaderLabels({ tr("No."), tr("Note"), tr("Shortcut"), tr("Name") });
    nameLabel->setText(tr("Name:"));
    name->setPlaceholderText(tr("Enter a name to enable pitch editing"));
    noteHeadLabel->setText(tr("Notehead group:"));
    customGbox->setTitle(tr("Edit noteheads"));
    quarterLabel->setText(tr("Quarter note"));
    halfLabel->setText(tr("Half note"));
    wholeLabel->setText(tr("Whole note"));
    doubleWholeLabel->setText(tr("Double whole note"));
    voiceLabel->setText(tr("Default voice:"));
    staffLineLabel->setText(tr("Staff line:"));
    shortcutLabel->setText(tr("Shortcut:"));
    stemDirectionLabel->setText(tr("Stem direction:"));
    // The texts are replaced in place instead of clearing the box, so the selected index survives
    // a new translation.
    stemDirection->setItemText(0, tr("Auto"));
    stemDirection->setItemText(1, tr("Up"));
    stemDirection->setItemText(2, tr("Down"));
    loadButton->setText(tr("Load…"));
    saveButton->setText(tr("Save As…"));
}

}  // namespace Cv
