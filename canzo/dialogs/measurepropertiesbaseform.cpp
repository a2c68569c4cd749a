/*
 * Builds the controls of the measure dialog and gives them their texts. setupUi() creates the
 * widgets and nests the layouts: the staves on the left, length and other settings in a column on
 * the right, then the navigation row and the button box. It calls retranslateUi() only after the
 * widgets exist, since that method writes into them. retranslateUi() can run again later without
 * losing the chosen number mode. The values of a particular measure are left to the dialog, which
 * reaches the controls through the public members.
 */
#include "measurepropertiesbaseform.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "model/measure.h"

namespace Cv {

namespace {

// Used for the nominal length, which is shown but cannot be edited; the sunken frame sets it off
// from the plain captions.
QLabel* sunkenLabel(QWidget* parent, const char* name)
{
    auto* l = namedWidget<QLabel>(parent, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The dialog must not have a layout yet, since the QVBoxLayout made here installs itself on it.
// Widgets put into the layouts belong to their group box or the dialog and are deleted with it, so
// the members are not to be deleted by hand.
void MeasurePropertiesBaseForm::setupUi(QDialog* dialog)
{
    // A dialog that named itself beforehand keeps its name, as MeasureProperties does.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("MeasurePropertiesBase"));
    }
    auto* layout = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout();

    stavesBox = namedWidget<QGroupBox>(dialog, "stavesBox");
    auto* stavesLayout = new QVBoxLayout(stavesBox);
    staves = namedWidget<QTableWidget>(stavesBox, "staves");
    // The columns have to exist before retranslateUi() runs, because setHorizontalHeaderLabels()
    // labels only columns that are there.
    staves->setColumnCount(3);
    staves->setSelectionMode(QAbstractItemView::NoSelection);
    staves->verticalHeader()->setVisible(false);
    stavesLayout->addWidget(staves);
    top->addWidget(stavesBox);

    auto* right = new QVBoxLayout();
    durationBox = namedWidget<QGroupBox>(dialog, "durationBox");
    auto* duration = new QGridLayout(durationBox);
    nominalLabel = new QLabel(durationBox);
    nominalZ = sunkenLabel(durationBox, "nominalZ");
    nominalN = sunkenLabel(durationBox, "nominalN");
    duration->addWidget(nominalLabel, 0, 0);
    duration->addWidget(nominalZ, 0, 1);
    duration->addWidget(new QLabel(QStringLiteral("/"), durationBox), 0, 2);
    duration->addWidget(nominalN, 0, 3);
    actualLabel = new QLabel(durationBox);
    actualZ = namedWidget<QSpinBox>(durationBox, "actualZ");
    // Starting at 1 keeps a length of zero from being entered. The spin box also clamps values set
    // from code to this range.
    actualZ->setRange(1, 10000);
    actualN = namedWidget<QComboBox>(durationBox, "actualN");
    // Item i reads 1 << i. MeasureProperties::len() relies on that when it falls back to the
    // index, and its constant standardDenominators must equal the number of entries here, because
    // setMeasure() removes the items beyond it.
    for (const char* n : { "1", "2", "4", "8", "16", "32", "64" }) {
        actualN->addItem(QString::fromLatin1(n));
    }
    // Index 2 is the entry 1 << 2 = 4, so a denominator of 4 is shown until a measure is set.
    actualN->setCurrentIndex(2);
    duration->addWidget(actualLabel, 1, 0);
    duration->addWidget(actualZ, 1, 1);
    duration->addWidget(new QLabel(QStringLiteral("/"), durationBox), 1, 2);
    duration->addWidget(actualN, 1, 3);
    right->addWidget(durationBox);

    otherBox = namedWidget<QGroupBox>(dialog, "otherBox");
    auto* other = new QGridLayout(otherBox);
    irregular = namedWidget<QCheckBox>(otherBox, "irregular");
    other->addWidget(irregular, 0, 0, 1, 2);
    breakMultiMeasureRest = namedWidget<QCheckBox>(otherBox, "breakMultiMeasureRest");
    other->addWidget(breakMultiMeasureRest, 1, 0, 1, 2);
    labelCount = namedWidget<QLabel>(otherBox, "labelCount");
    count = namedWidget<QSpinBox>(otherBox, "count");
    // The limits come from Measure, so a count read from this box stays within what that class
    // declares.
    count->setRange(Measure::minRepeatCount, Measure::maxRepeatCount);
    other->addWidget(labelCount, 2, 0);
    other->addWidget(count, 2, 1);
    labelStretch = namedWidget<QLabel>(otherBox, "labelStretch");
    layoutStretch = namedWidget<QDoubleSpinBox>(otherBox, "layoutStretch");
    layoutStretch->setRange(0.0, 99.99);
    // The box rounds what it is given to two decimals: a stretch of 1.256 becomes 1.26.
    layoutStretch->setDecimals(2);
    layoutStretch->setSingleStep(0.1);
    layoutStretch->setValue(1.0);
    other->addWidget(labelStretch, 3, 0);
    other->addWidget(layoutStretch, 3, 1);
    labelOffset = namedWidget<QLabel>(otherBox, "labelOffset");
    measureNumberOffset = namedWidget<QSpinBox>(otherBox, "measureNumberOffset");
    // Negative values are allowed, so the numbering can be moved back as well as forward.
    measureNumberOffset->setRange(-9999, 9999);
    other->addWidget(labelOffset, 4, 0);
    other->addWidget(measureNumberOffset, 4, 1);
    labelMode = namedWidget<QLabel>(otherBox, "labelMode");
    // Stays empty until retranslateUi() adds the entries, because their texts are translated.
    measureNumberMode = namedWidget<QComboBox>(otherBox, "measureNumberMode");
    other->addWidget(labelMode, 5, 0);
    other->addWidget(measureNumberMode, 5, 1);
    right->addWidget(otherBox);
    // Takes up the spare height, so the two group boxes stay together at the top of the column.
    right->addStretch();
    top->addLayout(right);
    layout->addLayout(top);

    navigation = new QHBoxLayout();
    previousButton = namedWidget<QToolButton>(dialog, "previousButton");
    nextButton = namedWidget<QToolButton>(dialog, "nextButton");
    navigation->addWidget(previousButton);
    navigation->addWidget(nextButton);
    navigation->addStretch();
    layout->addLayout(navigation);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    retranslateUi(dialog);
    // Apply raises neither of these signals, so it leaves the dialog open; MeasureProperties picks
    // it up through clicked().
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void MeasurePropertiesBaseForm::retranslateUi(QDialog* dialog)
{
    // The form is not a QObject and has no tr() of its own. The context is a fixed string, so the
    // translations are found whatever object name the dialog has.
    auto tr = [](const char* s) { return QCoreApplication::translate("MeasurePropertiesBase", s); };
    dialog->setWindowTitle(tr("Measure Properties"));
    stavesBox->setTitle(tr("Staves"));
    staves->setHorizontalHeaderLabels({ tr("Staff"), tr("Visible"), tr("Stemless") });
    durationBox->setTitle(tr("Measure Duration"));
    nominalLabel->setText(tr("Nominal:"));
    actualLabel->setText(tr("Actual:"));
    otherBox->setTitle(tr("Other"));
    irregular->setText(tr("Exclude from measure count"));
    irregular->setToolTip(tr("Do not count"));
    breakMultiMeasureRest->setText(tr("Break multimeasure rest"));
    labelCount->setText(tr("Play count:"));
    labelStretch->setText(tr("Layout stretch:"));
    labelStretch->setToolTip(tr("Layout stretch factor"));
    labelOffset->setText(tr("Add to measure number:"));
    labelMode->setText(tr("Measure number mode:"));
    // clear() drops the selection, so the index is kept aside. On the first call the box is still
    // empty and gives -1, which becomes 0, the automatic mode.
    const int mode = measureNumberMode->currentIndex();
    measureNumberMode->clear();
    // MeasureProperties uses the index itself as the number mode, in both directions. The order is
    // therefore fixed at 0 automatic, 1 shown, 2 hidden; only the texts may change.
    measureNumberMode->addItems({ tr("Auto"), tr("Always Show"), tr("Always Hide") });
    measureNumberMode->setCurrentIndex(mode < 0 ? 0 : mode);
    previousButton->setToolTip(tr("Go to previous measure"));
    nextButton->setToolTip(tr("Go to next measure"));
}

}  // namespace Cv
