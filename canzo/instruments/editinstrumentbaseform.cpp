/*
 * Lays out the instrument dialog as a group box with a three-column grid above the OK and Cancel
 * buttons. setupUi creates the widgets and gives each spin box its range, then calls retranslateUi
 * for the visible texts. Signals are not connected here; EditInstrument does that after setupUi,
 * when the widget pointers are set.
 */
#include "editinstrumentbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "instruments/instrumenttemplate.h"

namespace Cv {

namespace {

// QSpinBox clamps what setValue is given, so the range also changes values that lie outside it: a
// template with 0 staves shows 1, and 1 is what is read back.
QSpinBox* rangedSpinBox(QWidget* parent, const char* name, int min, int max)
{
    auto* box = namedWidget<QSpinBox>(parent, name);
    box->setRange(min, max);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

}  // namespace

void EditInstrumentBaseForm::setupUi(QDialog* dialog)
{
    // A name set beforehand is kept: EditInstrument names itself before the call, so the fallback
    // applies just to dialogs without a name.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditInstrumentBase"));
    }
    dialog->resize(360, 250);
    auto* layout = new QVBoxLayout(dialog);
    groupBox = namedWidget<QGroupBox>(dialog, "groupBox");
    auto* grid = new QGridLayout(groupBox);

    nameLabel = namedWidget<QLabel>(groupBox, "nameLabel");
    nameEdit = namedWidget<QLineEdit>(groupBox, "nameEdit");
    nameLabel->setBuddy(nameEdit);
    grid->addWidget(nameLabel, 0, 0);
    // The field spans columns 1 and 2, which makes it as wide as the pairs of boxes in the pitch
    // and transpose rows.
    grid->addWidget(nameEdit, 0, 1, 1, 2);

    shortNameLabel = namedWidget<QLabel>(groupBox, "shortNameLabel");
    shortNameEdit = namedWidget<QLineEdit>(groupBox, "shortNameEdit");
    shortNameLabel->setBuddy(shortNameEdit);
    grid->addWidget(shortNameLabel, 1, 0);
    grid->addWidget(shortNameEdit, 1, 1, 1, 2);

    pitchLabel = namedWidget<QLabel>(groupBox, "pitchLabel");
    minPitch = rangedSpinBox(groupBox, "minPitch", 0, 127);
    maxPitch = rangedSpinBox(groupBox, "maxPitch", 0, 127);
    pitchLabel->setBuddy(minPitch);
    grid->addWidget(pitchLabel, 2, 0);
    grid->addWidget(minPitch, 2, 1);
    grid->addWidget(maxPitch, 2, 2);

    // a transposing instrument sounds below its written pitch as often as above
    transposeLabel = namedWidget<QLabel>(groupBox, "transposeLabel");
    // Both ranges are symmetric around 0 and fit a signed char, the type the values are cast to
    // when stored.
    transposeChromatic = rangedSpinBox(groupBox, "transposeChromatic", -127, 127);
    transposeDiatonic = rangedSpinBox(groupBox, "transposeDiatonic", -99, 99);
    transposeLabel->setBuddy(transposeChromatic);
    grid->addWidget(transposeLabel, 3, 0);
    grid->addWidget(transposeChromatic, 3, 1);
    grid->addWidget(transposeDiatonic, 3, 2);

    midiProgramLabel = namedWidget<QLabel>(groupBox, "midiProgramLabel");
    midiProgram = rangedSpinBox(groupBox, "midiProgram", 0, 127);
    midiProgramLabel->setBuddy(midiProgram);
    grid->addWidget(midiProgramLabel, 4, 0);
    grid->addWidget(midiProgram, 4, 1);

    // a template holds the clefs and lines of this many staves at most
    stavesLabel = namedWidget<QLabel>(groupBox, "stavesLabel");
    staves = rangedSpinBox(groupBox, "staves", 1, InstrumentTemplate::MAX_STAVES);
    stavesLabel->setBuddy(staves);
    grid->addWidget(stavesLabel, 5, 0);
    grid->addWidget(staves, 5, 1);
    layout->addWidget(groupBox);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    // The standard buttons get their texts from Qt, so retranslateUi leaves them alone.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
}

void EditInstrumentBaseForm::retranslateUi(QDialog* dialog)
{
    // The translation context is this fixed string, whatever object name the dialog has.
    auto tr = [](const char* s) { return QCoreApplication::translate("EditInstrumentBase", s); };
    dialog->setWindowTitle(tr("Edit Instrument Properties"));
    groupBox->setTitle(tr("Instrument Properties"));
    nameLabel->setText(tr("Name:"));
    shortNameLabel->setText(tr("Short name:"));
    pitchLabel->setText(tr("Pitch:"));
    transposeLabel->setText(tr("Transpose:"));
    midiProgramLabel->setText(tr("MIDI program:"));
    stavesLabel->setText(tr("Staves:"));
}

}  // namespace Cv
