/*
 * Builds the articulation properties dialog: a group with two combo boxes, two checkable groups
 * holding a list each, and OK and Cancel. setupUi() creates the widgets with blank combo box items
 * and then has retranslateUi() fill in the texts, a step that can be repeated without losing the
 * selection. The lists are left empty for the dialog to fill.
 */
#include "articulationpropertiesform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

// Makes the box checkable and adds a list that fills it. Qt disables the children of an unchecked
// group box, so a list made with checked set to false cannot be used until the user ticks the box.
QListWidget* listIn(QGroupBox* box, const char* name, bool checked)
{
    box->setCheckable(true);
    box->setChecked(checked);
    auto* layout = new QVBoxLayout(box);
    auto* list = namedWidget<QListWidget>(box, name);
    layout->addWidget(list);
    return list;
}

}  // namespace

void ArticulationPropertiesForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("ArticulationProperties"));
    }
    dialog->resize(315, 574);
    auto* layout = new QVBoxLayout(dialog);

    appearance = namedWidget<QGroupBox>(dialog, "appearance");
    auto* grid = new QGridLayout(appearance);
    directionLabel = namedWidget<QLabel>(appearance, "directionLabel");
    direction = namedWidget<QComboBox>(appearance, "direction");
    anchorLabel = namedWidget<QLabel>(appearance, "anchorLabel");
    anchor = namedWidget<QComboBox>(appearance, "anchor");
    // The items are added blank because setItemText() ignores an index that does not exist. The
    // counts here, 3 and 5, must match the arrays and loops in retranslateUi().
    for (int i = 0; i < 3; ++i) {
        direction->addItem(QString());
    }
    for (int i = 0; i < 5; ++i) {
        anchor->addItem(QString());
    }
    directionLabel->setBuddy(direction);
    anchorLabel->setBuddy(anchor);
    grid->addWidget(directionLabel, 0, 0);
    grid->addWidget(direction, 0, 1);
    grid->addWidget(anchorLabel, 1, 0);
    grid->addWidget(anchor, 1, 1);
    // Spare width goes to the combo boxes, while the label column keeps its natural size.
    grid->setColumnStretch(1, 1);
    layout->addWidget(appearance);

    channelChange = namedWidget<QGroupBox>(dialog, "channelChange");
    channelList = listIn(channelChange, "channelList", true);
    layout->addWidget(channelChange);
    midiAction = namedWidget<QGroupBox>(dialog, "midiAction");
    // This group starts unticked, unlike the channel group, so its list is visible but disabled at
    // first.
    midiActionList = listIn(midiAction, "midiActionList", false);
    layout->addWidget(midiAction);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void ArticulationPropertiesForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("ArticulationProperties", s); };
    dialog->setWindowTitle(tr("Articulation Properties"));
    appearance->setTitle(tr("Appearance"));
    directionLabel->setText(tr("Direction:"));
    anchorLabel->setText(tr("Anchor:"));
    // The position in each array is the combo box index, which ArticulationProperties casts to and
    // from the enum. Moving "Down" away from index 2, for instance, would make the same choice
    // store another direction, with no error from the compiler.
    const char* directions[] = { "Auto", "Up", "Down" };
    const char* anchors[] = { "Above Staff", "Below Staff", "Chord Automatic", "Above Chord", "Below Chord" };
    for (int i = 0; i < 3; ++i) {
        // Replacing an item's text leaves the current index alone, so a choice survives a change
        // of language.
        direction->setItemText(i, tr(directions[i]));
    }
    for (int i = 0; i < 5; ++i) {
        anchor->setItemText(i, tr(anchors[i]));
    }
    channelChange->setTitle(tr("Channel"));
    midiAction->setTitle(tr("MIDI Action"));
}

}  // namespace Cv
