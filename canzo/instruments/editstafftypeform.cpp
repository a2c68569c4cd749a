/*
 * Builds the staff type dialog in code: the common controls on top, a stack with a page for each
 * staff group in the middle, the templates and buttons at the bottom. setupUi creates and lays out
 * the widgets, then calls retranslateUi, which needs the widgets and tabs to exist. Small helpers
 * give the number boxes their limits, make each row of radio buttons exclusive and frame the
 * previews. Apart from OK and Cancel nothing is connected here; the dialog class fills in values,
 * connects the widgets and decides which are enabled.
 */
#include "editstafftypeform.h"

#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/exampleview.h"
#include "controls/namedwidget.h"

namespace Cv {

namespace {

// A box for lengths in staff spaces. The caller picks the lower bound: 0.0 for the line distance,
// -99.99 for vertical offsets, which can go either way. The box rounds to two decimals and clamps,
// so a value read back can differ from the one set.
QDoubleSpinBox* spacesBox(QWidget* parent, const char* name, double min)
{
    auto* box = namedWidget<QDoubleSpinBox>(parent, name);
    box->setDecimals(2);
    box->setRange(min, 99.99);
    box->setSingleStep(0.25);
    return box;
}

// A box for font sizes in points. A smaller size than the minimum is raised when set, so 4.0 reads
// back as 5.0.
QDoubleSpinBox* pointsBox(QWidget* parent, const char* name)
{
    auto* box = namedWidget<QDoubleSpinBox>(parent, name);
    box->setDecimals(1);
    box->setMinimum(5.0);
    return box;
}

// One grid row of radio buttons, exclusive among themselves.
void radioRow(QGridLayout* grid, int row, QLabel* label, std::initializer_list<QRadioButton*> radios)
{
    // Radio buttons with the same parent are exclusive together by default, so without a group of
    // its own each row would clear the choices of the others on its page. The label is the group's
    // parent and frees it.
    auto* group = new QButtonGroup(label);
    auto* line = new QHBoxLayout;
    for (QRadioButton* r : radios) {
        group->addButton(r);
        line->addWidget(r);
    }
    line->addStretch();
    grid->addWidget(label, row, 0);
    grid->addLayout(line, row, 1, 1, 2);
}

// Frames one example view. The view is handed out through the pointer argument because the caller
// needs both: the box to give it a title later, and the view for the dialog to show its score in.
QGroupBox* previewBox(QWidget* parent, const char* name, int minHeight, ExampleView** view, const char* viewName)
{
    auto* box = namedWidget<QGroupBox>(parent, name);
    box->setMinimumHeight(minHeight);
    auto* layout = new QVBoxLayout(box);
    *view = namedWidget<ExampleView>(box, viewName);
    layout->addWidget(*view);
    return box;
}

}  // namespace

// The form's pointers are null until this has run, so it must come before any other use of them.
// The widgets belong to the dialog through their parents and are deleted with it. The order of
// creation is also the default Tab order, so moving a creation line moves the widget for keyboard
// users.
void EditStaffTypeForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditStaffType"));
    }
    dialog->resize(662, 605);
    auto* layout = new QVBoxLayout(dialog);

    // what every staff type has
    groupName = namedWidget<QLabel>(dialog, "groupName");
    QFont bold = groupName->font();
    bold.setBold(true);
    groupName->setFont(bold);
    groupName->setAlignment(Qt::AlignCenter);
    layout->addWidget(groupName);
    name = namedWidget<QLineEdit>(dialog, "name");
    // The user cannot edit the name, but setFromDlg still reads it from here, so what this box
    // shows becomes the name of the edited type.
    name->setReadOnly(true);
    layout->addWidget(name);
    auto* top = new QGridLayout;
    linesLabel = namedWidget<QLabel>(dialog, "linesLabel");
    lines = namedWidget<QSpinBox>(dialog, "lines");
    // This also limits loaded types: one with 16 lines would show 14, and the dialog writes that
    // back into its working type.
    lines->setRange(0, 14);
    linesLabel->setBuddy(lines);
    lineDistanceLabel = namedWidget<QLabel>(dialog, "lineDistanceLabel");
    lineDistance = spacesBox(dialog, "lineDistance", 0.0);
    lineDistanceLabel->setBuddy(lineDistance);
    genClef = namedWidget<QCheckBox>(dialog, "genClef");
    genTimesig = namedWidget<QCheckBox>(dialog, "genTimesig");
    showBarlines = namedWidget<QCheckBox>(dialog, "showBarlines");
    top->addWidget(linesLabel, 0, 0);
    top->addWidget(lines, 0, 1);
    top->addWidget(genClef, 0, 2);
    top->addWidget(genTimesig, 0, 3);
    top->addWidget(lineDistanceLabel, 1, 0);
    top->addWidget(lineDistance, 1, 1);
    top->addWidget(showBarlines, 1, 2);
    layout->addLayout(top);

    // The dialog uses the number of the staff group as the page index, so the order in which pages
    // are added counts: standard is 0, percussion 1, tablature 2. Swapped pages would show a group
    // the wrong controls.
    stack = namedWidget<QStackedWidget>(dialog, "stack");

    // standard
    auto* standardPage = namedWidget<QWidget>(stack, "standardPage");
    auto* standard = new QGridLayout(standardPage);
    // The percussion page has its own boxes for these three settings; setFromDlg reads only those
    // of the current group.
    genKeysigPitched = namedWidget<QCheckBox>(standardPage, "genKeysigPitched");
    showLedgerLinesPitched = namedWidget<QCheckBox>(standardPage, "showLedgerLinesPitched");
    stemlessPitched = namedWidget<QCheckBox>(standardPage, "stemlessPitched");
    noteHeadSchemeLabel = namedWidget<QLabel>(standardPage, "noteHeadSchemeLabel");
    noteHeadScheme = namedWidget<QComboBox>(standardPage, "noteHeadScheme");
    noteHeadSchemeLabel->setBuddy(noteHeadScheme);
    standard->addWidget(genKeysigPitched, 0, 0);
    standard->addWidget(showLedgerLinesPitched, 0, 1);
    standard->addWidget(stemlessPitched, 0, 2);
    standard->addWidget(noteHeadSchemeLabel, 1, 0);
    standard->addWidget(noteHeadScheme, 1, 1, 1, 2);
    standardPreviewBox = previewBox(standardPage, "standardPreviewBox", 150, &standardPreview, "standardPreview");
    standard->addWidget(standardPreviewBox, 2, 0, 1, 3);
    standard->setRowStretch(2, 1);
    stack->addWidget(standardPage);

    // percussion
    auto* percussionPage = namedWidget<QWidget>(stack, "percussionPage");
    auto* percussion = new QGridLayout(percussionPage);
    genKeysigPercussion = namedWidget<QCheckBox>(percussionPage, "genKeysigPercussion");
    showLedgerLinesPercussion = namedWidget<QCheckBox>(percussionPage, "showLedgerLinesPercussion");
    stemlessPercussion = namedWidget<QCheckBox>(percussionPage, "stemlessPercussion");
    percussion->addWidget(genKeysigPercussion, 0, 0);
    percussion->addWidget(showLedgerLinesPercussion, 0, 1);
    percussion->addWidget(stemlessPercussion, 0, 2);
    // Row 1 is empty and takes the spare height, which keeps the check boxes at the top of a page
    // without a preview.
    percussion->setRowStretch(1, 1);
    stack->addWidget(percussionPage);

    // tablature
    auto* tabPage = namedWidget<QWidget>(stack, "tablaturePage");
    auto* tab = new QVBoxLayout(tabPage);
    upsideDown = namedWidget<QCheckBox>(tabPage, "upsideDown");
    tab->addWidget(upsideDown);
    // The titles are set later by tab number, so fret marks must be added first and note values
    // second.
    tabWidget = namedWidget<QTabWidget>(tabPage, "tabWidget");

    auto* fretPage = namedWidget<QWidget>(tabWidget, "fretMarksTab");
    auto* fret = new QGridLayout(fretPage);
    fretFontNameLabel = namedWidget<QLabel>(fretPage, "fretFontNameLabel");
    fretFontName = namedWidget<QComboBox>(fretPage, "fretFontName");
    fretFontSizeLabel = namedWidget<QLabel>(fretPage, "fretFontSizeLabel");
    fretFontSize = pointsBox(fretPage, "fretFontSize");
    fretYLabel = namedWidget<QLabel>(fretPage, "fretYLabel");
    fretY = spacesBox(fretPage, "fretY", -99.99);
    fretFontNameLabel->setBuddy(fretFontName);
    fretFontSizeLabel->setBuddy(fretFontSize);
    fretYLabel->setBuddy(fretY);
    fret->addWidget(fretFontNameLabel, 0, 0);
    fret->addWidget(fretFontName, 0, 1);
    fret->addWidget(fretFontSizeLabel, 1, 0);
    fret->addWidget(fretFontSize, 1, 1);
    fret->addWidget(fretYLabel, 2, 0);
    fret->addWidget(fretY, 2, 1);
    marksAreLabel = namedWidget<QLabel>(fretPage, "marksAreLabel");
    numbersRadio = namedWidget<QRadioButton>(fretPage, "numbersRadio");
    lettersRadio = namedWidget<QRadioButton>(fretPage, "lettersRadio");
    // Only numbersRadio is read back; lettersRadio stands for its opposite and is there to be
    // chosen. The next two rows work the same way with onLinesRadio and linesThroughRadio.
    radioRow(fret, 3, marksAreLabel, { numbersRadio, lettersRadio });
    marksDrawnLabel = namedWidget<QLabel>(fretPage, "marksDrawnLabel");
    onLinesRadio = namedWidget<QRadioButton>(fretPage, "onLinesRadio");
    aboveLinesRadio = namedWidget<QRadioButton>(fretPage, "aboveLinesRadio");
    radioRow(fret, 4, marksDrawnLabel, { onLinesRadio, aboveLinesRadio });
    linesAreLabel = namedWidget<QLabel>(fretPage, "linesAreLabel");
    linesThroughRadio = namedWidget<QRadioButton>(fretPage, "linesThroughRadio");
    linesBrokenRadio = namedWidget<QRadioButton>(fretPage, "linesBrokenRadio");
    radioRow(fret, 5, linesAreLabel, { linesThroughRadio, linesBrokenRadio });
    showBackTied = namedWidget<QCheckBox>(fretPage, "showBackTied");
    showTabFingering = namedWidget<QCheckBox>(fretPage, "showTabFingering");
    fret->addWidget(showBackTied, 6, 0, 1, 3);
    fret->addWidget(showTabFingering, 7, 0, 1, 3);
    // The font boxes end in column 1, so column 2 takes the spare width and they do not stretch
    // with the dialog.
    fret->setColumnStretch(2, 1);
    tabWidget->addTab(fretPage, QString());

    auto* valuesPage = namedWidget<QWidget>(tabWidget, "noteValuesTab");
    auto* values = new QGridLayout(valuesPage);
    durFontNameLabel = namedWidget<QLabel>(valuesPage, "durFontNameLabel");
    durFontName = namedWidget<QComboBox>(valuesPage, "durFontName");
    durFontSizeLabel = namedWidget<QLabel>(valuesPage, "durFontSizeLabel");
    durFontSize = pointsBox(valuesPage, "durFontSize");
    durYLabel = namedWidget<QLabel>(valuesPage, "durYLabel");
    durY = spacesBox(valuesPage, "durY", -99.99);
    durFontNameLabel->setBuddy(durFontName);
    durFontSizeLabel->setBuddy(durFontSize);
    durYLabel->setBuddy(durY);
    values->addWidget(durFontNameLabel, 0, 0);
    values->addWidget(durFontName, 0, 1);
    values->addWidget(durFontSizeLabel, 1, 0);
    values->addWidget(durFontSize, 1, 1);
    values->addWidget(durYLabel, 2, 0);
    values->addWidget(durY, 2, 1);
    shownAsLabel = namedWidget<QLabel>(valuesPage, "shownAsLabel");
    noteValuesNone = namedWidget<QRadioButton>(valuesPage, "noteValuesNone");
    noteValuesSymb = namedWidget<QRadioButton>(valuesPage, "noteValuesSymb");
    noteValuesStems = namedWidget<QRadioButton>(valuesPage, "noteValuesStems");
    // This choice governs the rows below: the dialog enables the repeat row only for symbols, and
    // the stem and half-note rows only for stems.
    radioRow(values, 3, shownAsLabel, { noteValuesNone, noteValuesSymb, noteValuesStems });
    repeatLabel = namedWidget<QLabel>(valuesPage, "repeatLabel");
    valuesRepeatNever = namedWidget<QRadioButton>(valuesPage, "valuesRepeatNever");
    valuesRepeatSystem = namedWidget<QRadioButton>(valuesPage, "valuesRepeatSystem");
    valuesRepeatMeasure = namedWidget<QRadioButton>(valuesPage, "valuesRepeatMeasure");
    valuesRepeatAlways = namedWidget<QRadioButton>(valuesPage, "valuesRepeatAlways");
    // Changing the order here only moves the buttons on screen; their link to the enum's numbers
    // is the array in setTablatureValues.
    radioRow(values, 4, repeatLabel, { valuesRepeatNever, valuesRepeatSystem, valuesRepeatMeasure, valuesRepeatAlways });
    stemStyleLabel = namedWidget<QLabel>(valuesPage, "stemStyleLabel");
    stemBesideRadio = namedWidget<QRadioButton>(valuesPage, "stemBesideRadio");
    stemThroughRadio = namedWidget<QRadioButton>(valuesPage, "stemThroughRadio");
    // This row limits the next two: Through rules out short half-note stems and the choice between
    // Above and Below. A button group knows only its own row, so the dialog's compatibility
    // functions keep these rules.
    radioRow(values, 5, stemStyleLabel, { stemBesideRadio, stemThroughRadio });
    stemPositionLabel = namedWidget<QLabel>(valuesPage, "stemPositionLabel");
    stemAboveRadio = namedWidget<QRadioButton>(valuesPage, "stemAboveRadio");
    stemBelowRadio = namedWidget<QRadioButton>(valuesPage, "stemBelowRadio");
    radioRow(values, 6, stemPositionLabel, { stemAboveRadio, stemBelowRadio });
    halfNotesLabel = namedWidget<QLabel>(valuesPage, "halfNotesLabel");
    minimNoneRadio = namedWidget<QRadioButton>(valuesPage, "minimNoneRadio");
    minimShortRadio = namedWidget<QRadioButton>(valuesPage, "minimShortRadio");
    minimSlashedRadio = namedWidget<QRadioButton>(valuesPage, "minimSlashedRadio");
    radioRow(values, 7, halfNotesLabel, { minimNoneRadio, minimShortRadio, minimSlashedRadio });
    showRests = namedWidget<QCheckBox>(valuesPage, "showRests");
    values->addWidget(showRests, 8, 0, 1, 3);
    values->setColumnStretch(2, 1);
    tabWidget->addTab(valuesPage, QString());
    tab->addWidget(tabWidget);
    tabPreviewBox = previewBox(tabPage, "tabPreviewBox", 170, &tabPreview, "tabPreview");
    // The stretch gives spare height to the preview, not to the tabs.
    tab->addWidget(tabPreviewBox, 1);
    stack->addWidget(tabPage);
    layout->addWidget(stack, 1);

    // presets and buttons
    auto* bottom = new QHBoxLayout;
    templateLabel = namedWidget<QLabel>(dialog, "templateLabel");
    templateCombo = namedWidget<QComboBox>(dialog, "templateCombo");
    templateLabel->setBuddy(templateCombo);
    templateReset = namedWidget<QPushButton>(dialog, "templateReset");
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Neither button applies anything: the dialog's working type is kept up to date all along, and
    // the caller decides by the result of exec() whether to use it.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    bottom->addWidget(templateLabel);
    bottom->addWidget(templateCombo, 1);
    bottom->addWidget(templateReset);
    bottom->addWidget(buttonBox);
    layout->addLayout(bottom);

    retranslateUi(dialog);
    stack->setCurrentIndex(0);
    tabWidget->setCurrentIndex(0);
}

// Sets only texts, titles and suffixes, so it can run again after a change of language without
// disturbing the chosen values. The group's heading is not among them, since it depends on the
// type shown and is set in the dialog's setValues.
void EditStaffTypeForm::retranslateUi(QDialog* dialog)
{
    // The disambiguation tells equal source texts apart: None occurs both for note values and for
    // half notes, and a language may need a different word for each.
    auto tr = [](const char* s, const char* disambiguation = nullptr) {
        return QCoreApplication::translate("EditStaffType", s, disambiguation);
    };
    dialog->setWindowTitle(tr("Edit Staff Type"));
    linesLabel->setText(tr("Lines:"));
    lineDistanceLabel->setText(tr("Line distance:"));
    // The suffix is display only; value() still returns the bare number.
    lineDistance->setSuffix(tr("sp"));
    genClef->setText(tr("Show clef"));
    genTimesig->setText(tr("Show time signature"));
    showBarlines->setText(tr("Show barlines"));

    genKeysigPitched->setText(tr("Show key signature"));
    showLedgerLinesPitched->setText(tr("Show ledger lines"));
    stemlessPitched->setText(tr("Stemless"));
    noteHeadSchemeLabel->setText(tr("Notehead scheme:"));
    standardPreviewBox->setTitle(tr("Preview"));

    genKeysigPercussion->setText(tr("Show key signature"));
    showLedgerLinesPercussion->setText(tr("Show ledger lines"));
    stemlessPercussion->setText(tr("Stemless"));

    upsideDown->setText(tr("Upside down"));
    tabWidget->setTabText(0, tr("Fret Marks"));
    tabWidget->setTabText(1, tr("Note Values"));
    fretFontNameLabel->setText(tr("Font:"));
    fretFontSizeLabel->setText(tr("Size:"));
    fretFontSize->setSuffix(tr("pt"));
    fretYLabel->setText(tr("Vertical offset:"));
    fretY->setSuffix(tr("sp"));
    marksAreLabel->setText(tr("Marks are:"));
    numbersRadio->setText(tr("Numbers"));
    lettersRadio->setText(tr("Letters"));
    marksDrawnLabel->setText(tr("Marks are drawn:"));
    onLinesRadio->setText(tr("On lines"));
    aboveLinesRadio->setText(tr("Above lines"));
    linesAreLabel->setText(tr("Lines are:"));
    linesThroughRadio->setText(tr("Continuous"));
    linesBrokenRadio->setText(tr("Broken"));
    showBackTied->setText(tr("Show back-tied fret marks"));
    showTabFingering->setText(tr("Show fingering in tablature"));

    durFontNameLabel->setText(tr("Font:"));
    durFontSizeLabel->setText(tr("Size:"));
    durFontSize->setSuffix(tr("pt"));
    durYLabel->setText(tr("Vertical offset:"));
    durY->setSuffix(tr("sp"));
    shownAsLabel->setText(tr("Shown as:"));
    noteValuesNone->setText(tr("None", "neither note symbols nor stems and beams"));
    noteValuesSymb->setText(tr("Note symbols"));
    noteValuesStems->setText(tr("Stems and beams"));
    repeatLabel->setText(tr("Repeat:"));
    valuesRepeatNever->setText(tr("Never"));
    valuesRepeatSystem->setText(tr("At new system"));
    valuesRepeatMeasure->setText(tr("At new meas."));
    valuesRepeatAlways->setText(tr("Always"));
    stemStyleLabel->setText(tr("Stem style:"));
    stemBesideRadio->setText(tr("Beside staff"));
    stemThroughRadio->setText(tr("Through staff"));
    stemPositionLabel->setText(tr("Stem position:"));
    stemAboveRadio->setText(tr("Above"));
    stemBelowRadio->setText(tr("Below"));
    halfNotesLabel->setText(tr("Half notes:"));
    minimNoneRadio->setText(tr("None", "neither short nor slashed stem"));
    minimShortRadio->setText(tr("As short stem"));
    minimSlashedRadio->setText(tr("As slashed stem"));
    showRests->setText(tr("Show rests"));
    tabPreviewBox->setTitle(tr("Preview"));

    templateLabel->setText(tr("Template:"));
    templateReset->setText(tr("< Reset to Template"));
}

}  // namespace Cv
