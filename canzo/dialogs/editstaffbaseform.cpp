#include "editstaffbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "colorlabel.h"
#include "controls/namedwidget.h"
#include "core/interval.h"

namespace Cv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("EditStaffBase", text);
}

QTextEdit* nameEdit(QWidget* parent, const char* name)
{
    auto* e = namedWidget<QTextEdit>(parent, name);
    e->setMinimumHeight(40);
    e->setTabChangesFocus(true);
    e->setAcceptRichText(false);
    return e;
}

QLineEdit* rangeField(QWidget* parent, const char* name)
{
    auto* e = namedWidget<QLineEdit>(parent, name);
    e->setReadOnly(true);
    return e;
}

// the order of the labels in EditStaffBaseForm::labels
const char* const labelTexts[] = { "Style group:", "Lines:", "Line distance:", "Extra distance above staff:", "Scale:",
                                   "Hide when empty:", "Staff line color:", "Instrument:", "Part name:",
                                   "Long instrument name:", "Short instrument name:", "Amateur:", "Professional:",
                                   "Transposition:", "Octave(s) +", "Number of strings:" };

// the interval table's names, by position
const char* const intervalNames[] = {
    "Perfect Unison", "Augmented Unison", "Diminished Second", "Minor Second", "Major Second", "Augmented Second",
    "Diminished Third", "Minor Third", "Major Third", "Augmented Third", "Diminished Fourth", "Perfect Fourth",
    "Augmented Fourth", "Diminished Fifth", "Perfect Fifth", "Augmented Fifth", "Diminished Sixth", "Minor Sixth",
    "Major Sixth", "Augmented Sixth", "Diminished Seventh", "Minor Seventh", "Major Seventh", "Augmented Seventh",
    "Diminished Octave", "Perfect Octave"
};

}  // namespace

void EditStaffBaseForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditStaffBase"));
    }
    dialog->resize(760, 600);
    dialog->setModal(true);
    for (QLabel*& l : labels) {
        l = new QLabel(dialog);
    }
    auto* layout = new QVBoxLayout(dialog);

    // the staff
    groupStaffProps = namedWidget<QGroupBox>(dialog, "groupStaffProps");
    auto* staffLayout = new QHBoxLayout(groupStaffProps);
    auto* form = new QFormLayout();
    staffGroupName = namedWidget<QLabel>(groupStaffProps, "staffGroupName");
    form->addRow(labels[0], staffGroupName);
    lines = namedWidget<QSpinBox>(groupStaffProps, "lines");
    lines->setRange(0, 14);
    lines->setValue(5);
    form->addRow(labels[1], lines);
    lineDistance = namedWidget<QDoubleSpinBox>(groupStaffProps, "lineDistance");
    lineDistance->setDecimals(2);
    lineDistance->setRange(0.0, 99.99);
    lineDistance->setSingleStep(0.25);
    form->addRow(labels[2], lineDistance);
    spinExtraDistance = namedWidget<QDoubleSpinBox>(groupStaffProps, "spinExtraDistance");
    spinExtraDistance->setDecimals(2);
    spinExtraDistance->setRange(-50.0, 50.0);
    spinExtraDistance->setSingleStep(0.25);
    form->addRow(labels[3], spinExtraDistance);
    mag = namedWidget<QDoubleSpinBox>(groupStaffProps, "mag");
    mag->setDecimals(1);
    mag->setRange(10.0, 1000.0);
    mag->setValue(100.0);
    form->addRow(labels[4], mag);
    staffLayout->addLayout(form);

    auto* grid = new QGridLayout();
    auto* hideRow = new QHBoxLayout();
    hideRow->addWidget(labels[5]);
    hideMode = namedWidget<QComboBox>(groupStaffProps, "hideMode");
    hideMode->addItems({ QString(), QString(), QString(), QString() });
    hideRow->addWidget(hideMode, 1);
    grid->addLayout(hideRow, 0, 0);
    showIfEmpty = namedWidget<QCheckBox>(groupStaffProps, "showIfEmpty");
    grid->addWidget(showIfEmpty, 0, 1);
    showClef = namedWidget<QCheckBox>(groupStaffProps, "showClef");
    grid->addWidget(showClef, 1, 0);
    small = namedWidget<QCheckBox>(groupStaffProps, "small");
    grid->addWidget(small, 1, 1);
    showTimesig = namedWidget<QCheckBox>(groupStaffProps, "showTimesig");
    grid->addWidget(showTimesig, 2, 0);
    invisible = namedWidget<QCheckBox>(groupStaffProps, "invisible");
    grid->addWidget(invisible, 2, 1);
    showBarlines = namedWidget<QCheckBox>(groupStaffProps, "showBarlines");
    grid->addWidget(showBarlines, 3, 0);
    auto* colorRow = new QHBoxLayout();
    colorRow->addWidget(labels[6]);
    color = namedWidget<Rir::ColorLabel>(groupStaffProps, "color");
    color->setFocusPolicy(Qt::TabFocus);
    colorRow->addWidget(color);
    colorRow->addStretch(1);
    grid->addLayout(colorRow, 3, 1);
    hideSystemBarLine = namedWidget<QCheckBox>(groupStaffProps, "hideSystemBarLine");
    grid->addWidget(hideSystemBarLine, 4, 0);
    cutaway = namedWidget<QCheckBox>(groupStaffProps, "cutaway");
    grid->addWidget(cutaway, 4, 1);
    mergeMatchingRests = namedWidget<QCheckBox>(groupStaffProps, "mergeMatchingRests");
    grid->addWidget(mergeMatchingRests, 5, 0);
    changeStaffType = namedWidget<QPushButton>(groupStaffProps, "changeStaffType");
    grid->addWidget(changeStaffType, 5, 1);
    staffLayout->addLayout(grid, 1);
    layout->addWidget(groupStaffProps);

    // the part
    groupPartProps = namedWidget<QGroupBox>(dialog, "groupPartProps");
    auto* partLayout = new QGridLayout(groupPartProps);
    int row = 0;
    partLayout->addWidget(labels[7], row, 0);
    instrumentName = namedWidget<QLabel>(groupPartProps, "instrumentName");
    partLayout->addWidget(instrumentName, row, 1, 1, 3);
    changeInstrument = namedWidget<QPushButton>(groupPartProps, "changeInstrument");
    partLayout->addWidget(changeInstrument, row++, 4);
    partLayout->addWidget(labels[8], row, 0);
    partName = namedWidget<QLineEdit>(groupPartProps, "partName");
    partLayout->addWidget(partName, row++, 1, 1, 4);
    partLayout->addWidget(labels[9], row, 0);
    longName = nameEdit(groupPartProps, "longName");
    partLayout->addWidget(longName, row++, 1, 1, 4);
    partLayout->addWidget(labels[10], row, 0);
    shortName = nameEdit(groupPartProps, "shortName");
    partLayout->addWidget(shortName, row++, 1, 1, 4);
    labelPitchRanges = namedWidget<QLabel>(groupPartProps, "labelPitchRanges");
    partLayout->addWidget(labelPitchRanges, row++, 0, 1, 5);
    auto rangeRow = [&](QLabel* label, QLineEdit*& lo, QToolButton*& loButton, QLineEdit*& hi, QToolButton*& hiButton,
                        const char* loName, const char* loButtonName, const char* hiName, const char* hiButtonName) {
        partLayout->addWidget(label, row, 0);
        auto* h = new QHBoxLayout();
        lo = rangeField(groupPartProps, loName);
        h->addWidget(lo);
        loButton = namedWidget<QToolButton>(groupPartProps, loButtonName);
        h->addWidget(loButton);
        h->addWidget(new QLabel(QStringLiteral("-"), groupPartProps));
        hi = rangeField(groupPartProps, hiName);
        h->addWidget(hi);
        hiButton = namedWidget<QToolButton>(groupPartProps, hiButtonName);
        h->addWidget(hiButton);
        h->addStretch(1);
        partLayout->addLayout(h, row++, 1, 1, 4);
    };
    rangeRow(labels[11], minPitchA, minPitchASelect, maxPitchA, maxPitchASelect, "minPitchA", "minPitchASelect",
             "maxPitchA", "maxPitchASelect");
    rangeRow(labels[12], minPitchP, minPitchPSelect, maxPitchP, maxPitchPSelect, "minPitchP", "minPitchPSelect",
             "maxPitchP", "maxPitchPSelect");
    line = namedWidget<QFrame>(groupPartProps, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    partLayout->addWidget(line, row++, 0, 1, 5);

    partLayout->addWidget(labels[13], row, 0);
    auto* transposition = new QHBoxLayout();
    octave = namedWidget<QSpinBox>(groupPartProps, "octave");
    octave->setRange(0, 10);
    transposition->addWidget(octave);
    transposition->addWidget(labels[14]);
    iList = namedWidget<QComboBox>(groupPartProps, "iList");
    for (int i = 0; i < 26; ++i) {
        iList->addItem(QString());
    }
    transposition->addWidget(iList);
    up = namedWidget<QRadioButton>(groupPartProps, "up");
    up->setChecked(true);
    transposition->addWidget(up);
    down = namedWidget<QRadioButton>(groupPartProps, "down");
    transposition->addWidget(down);
    transposition->addStretch(1);
    partLayout->addLayout(transposition, row++, 1, 1, 4);

    transp_PreferSharpFlat = namedWidget<QWidget>(groupPartProps, "transp_PreferSharpFlat");
    auto* prefer = new QHBoxLayout(transp_PreferSharpFlat);
    prefer->setContentsMargins(0, 0, 0, 0);
    prefer->addWidget(new QLabel(transp_PreferSharpFlat));
    preferSharpFlat = namedWidget<QComboBox>(transp_PreferSharpFlat, "preferSharpFlat");
    preferSharpFlat->addItems({ QString(), QString(), QString() });
    prefer->addWidget(preferSharpFlat);
    prefer->addStretch(1);
    partLayout->addWidget(transp_PreferSharpFlat, row++, 0, 1, 5);

    stringDataFrame = namedWidget<QFrame>(groupPartProps, "stringDataFrame");
    auto* strings = new QHBoxLayout(stringDataFrame);
    strings->setContentsMargins(0, 0, 0, 0);
    strings->addWidget(labels[15]);
    numOfStrings = namedWidget<QLabel>(stringDataFrame, "numOfStrings");
    strings->addWidget(numOfStrings);
    editStringData = namedWidget<QPushButton>(stringDataFrame, "editStringData");
    strings->addWidget(editStringData);
    strings->addStretch(1);
    labels[15]->setParent(stringDataFrame);
    partLayout->addWidget(stringDataFrame, row++, 0, 1, 5);

    singleNoteDynamics = namedWidget<QCheckBox>(groupPartProps, "singleNoteDynamics");
    partLayout->addWidget(singleNoteDynamics, row++, 0, 1, 5);
    layout->addWidget(groupPartProps, 1);

    // bottom row
    auto* bottom = new QHBoxLayout();
    previousButton = namedWidget<QToolButton>(dialog, "previousButton");
    previousButton->setMinimumSize(29, 29);
    bottom->addWidget(previousButton);
    nextButton = namedWidget<QToolButton>(dialog, "nextButton");
    nextButton->setMinimumSize(29, 29);
    bottom->addWidget(nextButton);
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    bottom->addWidget(buttonBox, 1);
    layout->addLayout(bottom);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void EditStaffBaseForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("Staff/Part Properties"));
    for (int i = 0; i < 16; ++i) {
        labels[i]->setText(tr(labelTexts[i]));
    }
    labels[13]->setToolTip(tr("Interval from written to sounding pitch"));
    groupStaffProps->setTitle(tr("Staff Properties"));
    lineDistance->setSuffix(tr("sp"));
    spinExtraDistance->setSuffix(tr("sp"));
    mag->setSuffix(tr("%"));
    int i = 0;
    for (const char* mode : { "Auto", "Always", "Never", "Instrument" }) {
        hideMode->setItemText(i++, tr(mode));
    }
    showIfEmpty->setText(tr("Do not hide if system is empty"));
    showClef->setText(tr("Show clef"));
    small->setText(tr("Small staff"));
    showTimesig->setText(tr("Show time signature"));
    invisible->setText(tr("Invisible staff lines"));
    showBarlines->setText(tr("Show barlines"));
    hideSystemBarLine->setText(tr("Hide system barline"));
    cutaway->setText(tr("Cutaway"));
    mergeMatchingRests->setText(tr("Merge matching rests"));
    changeStaffType->setText(tr("Advanced Style Properties…"));

    groupPartProps->setTitle(tr("Part Properties"));
    changeInstrument->setText(tr("Change Instrument…"));
    labelPitchRanges->setText(tr("Usable pitch range:"));
    octave->setAccessibleName(tr("Octave"));
    iList->setAccessibleName(tr("Interval"));
    for (int k = 0; k < 26; ++k) {
        iList->setItemText(k, QStringLiteral("%1 - %2").arg(int(intervalList[k].chromatic)).arg(tr(intervalNames[k])));
    }
    up->setText(tr("Up"));
    down->setText(tr("Down"));
    if (auto* l = transp_PreferSharpFlat->findChild<QLabel*>()) {
        l->setText(tr("Prefer sharps or flats for transposed key signatures:"));
    }
    i = 0;
    for (const char* v : { "Default", "Sharps", "Flats" }) {
        preferSharpFlat->setItemText(i++, tr(v));
    }
    editStringData->setText(tr("Edit String Data…"));
    singleNoteDynamics->setText(tr("Use single note dynamics"));
    singleNoteDynamics->setAccessibleName(tr("Use single note dynamics"));
    previousButton->setToolTip(tr("Go to previous staff"));
    nextButton->setToolTip(tr("Go to next staff"));
}

}  // namespace Cv
