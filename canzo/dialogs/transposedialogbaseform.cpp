/*
 * Builds the controls of the transpose dialog and fills its labels and lists. The setup step nests
 * the key and interval boxes inside the chromatic box, puts the diatonic box and the options
 * below, then has the translation step fill the four lists. The lists carry no item data, so a
 * choice is known by its index, and the order of the entries is part of their meaning. Refilling a
 * list keeps its chosen index, which lets the translation step run again on a dialog in use.
 */
#include "transposedialogbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "controls/radiobuttongroupbox.h"

namespace Cv {

namespace {

// One of two choices that exclude each other: its title shows a radio button.
QGroupBox* checkableBox(QWidget* parent, const char* name, bool checked)
{
    // Group boxes don't exclude each other on their own. The two boxes of a pair are therefore
    // created with opposite states, and TransposeDialog keeps them opposite on each click.
    auto* box = namedWidget<RadioButtonGroupBox>(parent, name);
    box->setCheckable(true);
    box->setChecked(checked);
    return box;
}

// A list with its up button on one row and "Down" below it.
void listRows(QGroupBox* box, QWidget* first, QComboBox* list, QRadioButton* up, QRadioButton* down)
{
    auto* grid = new QGridLayout(box);
    grid->addWidget(first, 0, 0);
    grid->addWidget(list, 0, 1);
    // For a key, "first" is the Closest button, with Up in row 1 and Down in row 2. For an
    // interval, "first" is the Up button itself and "up" is null, so Down moves to row 1.
    if (up) {
        grid->addWidget(up, 1, 0);
        grid->addWidget(down, 2, 0);
    } else {
        grid->addWidget(down, 1, 0);
    }
}

}  // namespace

void TransposeDialogBaseForm::setupUi(QDialog* dialog)
{
    // TransposeDialog has already set its own name, which therefore stays in place of this one.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("TransposeDialogBase"));
    }
    auto* layout = new QVBoxLayout(dialog);

    // With these starting states TransposeDialog::mode() gives TO_KEY, and the checked Closest
    // button makes direction() give CLOSEST.
    chromaticBox = checkableBox(dialog, "chromaticBox", true);
    auto* chromatic = new QVBoxLayout(chromaticBox);
    transposeByKey = checkableBox(chromaticBox, "transposeByKey", true);
    // The direction buttons are children of their own box, so they exclude each other only within
    // it. Each way of transposing keeps its own direction while another one is chosen.
    closestKey = namedWidget<QRadioButton>(transposeByKey, "closestKey");
    closestKey->setChecked(true);
    keyList = namedWidget<QComboBox>(transposeByKey, "keyList");
    upKey = namedWidget<QRadioButton>(transposeByKey, "upKey");
    downKey = namedWidget<QRadioButton>(transposeByKey, "downKey");
    listRows(transposeByKey, closestKey, keyList, upKey, downKey);
    chromatic->addWidget(transposeByKey);

    transposeByInterval = checkableBox(chromaticBox, "transposeByInterval", false);
    upInterval = namedWidget<QRadioButton>(transposeByInterval, "upInterval");
    upInterval->setChecked(true);
    intervalList = namedWidget<QComboBox>(transposeByInterval, "intervalList");
    downInterval = namedWidget<QRadioButton>(transposeByInterval, "downInterval");
    listRows(transposeByInterval, upInterval, intervalList, nullptr, downInterval);
    chromatic->addWidget(transposeByInterval);
    // As a child of the chromatic box it is disabled when that box is unchecked;
    // keepDegreeAlterations depends on the diatonic box in the same way.
    transposeKeys = namedWidget<QCheckBox>(chromaticBox, "transposeKeys");
    transposeKeys->setChecked(true);
    chromatic->addWidget(transposeKeys);
    layout->addWidget(chromaticBox);

    diatonicBox = checkableBox(dialog, "diatonicBox", false);
    upDiatonic = namedWidget<QRadioButton>(diatonicBox, "upDiatonic");
    upDiatonic->setChecked(true);
    degreeList = namedWidget<QComboBox>(diatonicBox, "degreeList");
    downDiatonic = namedWidget<QRadioButton>(diatonicBox, "downDiatonic");
    auto* diatonic = new QGridLayout(diatonicBox);
    diatonic->addWidget(upDiatonic, 0, 0);
    diatonic->addWidget(degreeList, 0, 1);
    diatonic->addWidget(downDiatonic, 1, 0);
    keepDegreeAlterations = namedWidget<QCheckBox>(diatonicBox, "keepDegreeAlterations");
    keepDegreeAlterations->setChecked(true);
    diatonic->addWidget(keepDegreeAlterations, 2, 0, 1, 2);
    layout->addWidget(diatonicBox);

    optionsBox = namedWidget<QGroupBox>(dialog, "optionsBox");
    auto* options = new QVBoxLayout(optionsBox);
    // Stands outside both boxes, so it applies to either way of transposing.
    transposeChordNames = namedWidget<QCheckBox>(optionsBox, "transposeChordNames");
    transposeChordNames->setChecked(true);
    options->addWidget(transposeChordNames);
    accidentalOptions = namedWidget<QComboBox>(optionsBox, "accidentalOptions");
    options->addWidget(accidentalOptions);
    layout->addWidget(optionsBox);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
    // Has to follow retranslateUi: before that the list is empty and an index of 1 would not take
    // effect. It makes double accidentals the starting choice, where the refill alone would leave
    // index 0.
    accidentalOptions->setCurrentIndex(1);
}

void TransposeDialogBaseForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("TransposeDialogBase", s); };
    dialog->setWindowTitle(tr("Transpose"));
    chromaticBox->setTitle(tr("Transpose Chromatically"));
    transposeByKey->setTitle(tr("To Key"));
    transposeByKey->setToolTip(tr("Transpose to key (specified at concert pitch)"));
    closestKey->setText(tr("Closest"));
    upKey->setText(tr("Up"));
    downKey->setText(tr("Down"));
    transposeByInterval->setTitle(tr("By Interval"));
    upInterval->setText(tr("Up"));
    downInterval->setText(tr("Down"));
    transposeKeys->setText(tr("Transpose key signatures"));
    diatonicBox->setTitle(tr("Transpose Diatonically"));
    upDiatonic->setText(tr("Up"));
    downDiatonic->setText(tr("Down"));
    keepDegreeAlterations->setText(tr("Keep degree alterations"));
    optionsBox->setTitle(tr("Options"));
    transposeChordNames->setText(tr("Transpose chord symbols"));

    // Clearing a combo box resets its index to -1, so the choice is saved first. On the first fill
    // the saved index is already -1, and qMax turns it into 0. If D major was chosen, index 9 is
    // saved and set again after the refill, whatever the language.
    const int key = keyList->currentIndex();
    keyList->clear();
    // index i: i - 7 sharps
    for (const char* k : { "C♭ major / A♭ minor", "G♭ major / E♭ minor", "D♭ major / B♭ minor",
                           "A♭ major / F minor", "E♭ major / C minor", "B♭ major / G minor",
                           "F major / D minor", "C major / A minor", "G major / E minor",
                           "D major / B minor", "A major / F♯ minor", "E major / C♯ minor",
                           "B major / G♯ minor", "F♯ major / D♯ minor", "C♯ major / A♯ minor" }) {
        keyList->addItem(tr(k));
    }
    keyList->setCurrentIndex(qMax(key, 0));
    const int interval = intervalList->currentIndex();
    // Adding, removing or sorting entries would shift the meaning of the later indexes. Perfect
    // Unison is 0, Perfect Fourth 11, Perfect Fifth 14 and Perfect Octave 25.
    intervalList->clear();
    // in the order of the engine's interval table
    for (const char* i : { "Perfect Unison", "Augmented Unison", "Diminished Second", "Minor Second",
                           "Major Second", "Augmented Second", "Diminished Third", "Minor Third",
                           "Major Third", "Augmented Third", "Diminished Fourth", "Perfect Fourth",
                           "Augmented Fourth", "Diminished Fifth", "Perfect Fifth", "Augmented Fifth",
                           "Diminished Sixth", "Minor Sixth", "Major Sixth", "Augmented Sixth",
                           "Diminished Seventh", "Minor Seventh", "Major Seventh", "Augmented Seventh",
                           "Diminished Octave", "Perfect Octave" }) {
        intervalList->addItem(tr(i));
    }
    intervalList->setCurrentIndex(qMax(interval, 0));
    const int degree = degreeList->currentIndex();
    degreeList->clear();
    // The list starts at the second, so an entry's index is one less than its number of scale
    // steps: "Fifth" has index 3 and lies four steps away.
    for (const char* d : { "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh" }) {
        degreeList->addItem(tr(d));
    }
    degreeList->setCurrentIndex(qMax(degree, 0));
    const int accidentals = accidentalOptions->currentIndex();
    accidentalOptions->clear();
    accidentalOptions->addItem(tr("Single ♯ and ♭ Only"));
    accidentalOptions->addItem(tr("Use Double ♯ and ♭"));
    // Keeps the user's choice on a later call; on the first call it gives 0, which setupUi then
    // changes to 1.
    accidentalOptions->setCurrentIndex(qMax(accidentals, 0));
}

}  // namespace Cv
