#include "timesigwizardform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

namespace {

QComboBox* timesigUnitBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* unit : { "1", "2", "4", "8", "16", "32", "64" }) {
        box->addItem(QString::fromLatin1(unit));
    }
    box->setCurrentIndex(2);
    return box;
}

QString tsTr(const char* text)
{
    return QCoreApplication::translate("TimesigWizard", text);
}

}  // namespace

void TimesigWizardForm::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("TimesigWizard"));
    }
    auto* layout = new QVBoxLayout(w);

    groupBox = new QGroupBox(w);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* sigLayout = new QHBoxLayout(groupBox);
    tsFraction = new QRadioButton(groupBox);
    tsFraction->setObjectName(QStringLiteral("tsFraction"));
    tsFraction->setChecked(true);
    sigLayout->addWidget(tsFraction);
    timesigZ = new QSpinBox(groupBox);
    timesigZ->setObjectName(QStringLiteral("timesigZ"));
    timesigZ->setRange(1, 63);
    timesigZ->setValue(4);
    sigLayout->addWidget(timesigZ);
    sigLayout->addWidget(new QLabel(QStringLiteral("/"), groupBox));
    timesigN = timesigUnitBox(groupBox, "timesigN");
    sigLayout->addWidget(timesigN);
    tsCommonTime = new QRadioButton(groupBox);
    tsCommonTime->setObjectName(QStringLiteral("tsCommonTime"));
    tsCommonTime->setIcon(QIcon(QStringLiteral(":/data/icons/timesig_common.svg")));
    sigLayout->addWidget(tsCommonTime);
    tsCutTime = new QRadioButton(groupBox);
    tsCutTime->setObjectName(QStringLiteral("tsCutTime"));
    tsCutTime->setIcon(QIcon(QStringLiteral(":/data/icons/timesig_allabreve.svg")));
    sigLayout->addWidget(tsCutTime);
    sigLayout->addStretch(1);
    layout->addWidget(groupBox);

    pickupMeasure = new QGroupBox(w);
    pickupMeasure->setObjectName(QStringLiteral("pickupMeasure"));
    pickupMeasure->setCheckable(true);
    auto* pickupLayout = new QHBoxLayout(pickupMeasure);
    pickupLabel = new QLabel(pickupMeasure);
    pickupLayout->addWidget(pickupLabel);
    pickupTimesigZ = new QSpinBox(pickupMeasure);
    pickupTimesigZ->setObjectName(QStringLiteral("pickupTimesigZ"));
    pickupTimesigZ->setRange(1, 63);
    pickupTimesigZ->setValue(1);
    pickupLayout->addWidget(pickupTimesigZ);
    pickupLayout->addWidget(new QLabel(QStringLiteral("/"), pickupMeasure));
    pickupTimesigN = timesigUnitBox(pickupMeasure, "pickupTimesigN");
    pickupLayout->addWidget(pickupTimesigN);
    pickupLayout->addStretch(1);
    layout->addWidget(pickupMeasure);

    groupBox_2 = new QGroupBox(w);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* measuresLayout = new QGridLayout(groupBox_2);
    measuresLabel = new QLabel(groupBox_2);
    measuresLayout->addWidget(measuresLabel, 0, 0);
    measureCount = new QSpinBox(groupBox_2);
    measureCount->setObjectName(QStringLiteral("measureCount"));
    measureCount->setRange(1, 9999);
    measureCount->setValue(32);
    measuresLayout->addWidget(measureCount, 0, 1);
    measuresLayout->setColumnStretch(2, 1);
    hintLabel = new QLabel(groupBox_2);
    hintLabel->setWordWrap(true);
    measuresLayout->addWidget(hintLabel, 1, 0, 1, 3);
    layout->addWidget(groupBox_2);

    tempoGroup = new QGroupBox(w);
    tempoGroup->setObjectName(QStringLiteral("tempoGroup"));
    tempoGroup->setCheckable(true);
    auto* tempoLayout = new QHBoxLayout(tempoGroup);
    bpmLabel = new QLabel(tempoGroup);
    tempoLayout->addWidget(bpmLabel);
    spinboxTempo = new QDoubleSpinBox(tempoGroup);
    spinboxTempo->setObjectName(QStringLiteral("spinboxTempo"));
    spinboxTempo->setDecimals(1);
    spinboxTempo->setRange(20.0, 400.0);
    spinboxTempo->setValue(120.0);
    tempoLayout->addWidget(spinboxTempo);
    tempoLayout->addStretch(1);
    layout->addWidget(tempoGroup);
    layout->addStretch(1);
    retranslateUi(w);
}

void TimesigWizardForm::retranslateUi(QWidget* w)
{
    w->setAccessibleName(tsTr("Time Signature Wizard"));
    groupBox->setTitle(tsTr("Enter Time Signature:"));
    groupBox->setAccessibleDescription(
        tsTr("Enter a numerical time signature or choose one of the time signature symbols"));
    tsFraction->setToolTip(tsTr("Custom numerical time signature"));
    tsFraction->setAccessibleName(tsTr("Custom numerical time signature"));
    tsFraction->setAccessibleDescription(tsTr("Enter a numerical time signature such as 4/4 or 6/8"));
    timesigZ->setToolTip(tsTr("Beats in a measure"));
    timesigZ->setAccessibleName(tsTr("Beats in a measure"));
    timesigZ->setAccessibleDescription(tsTr("The numerator, or upper number, in the time signature"));
    timesigN->setToolTip(tsTr("Beat unit"));
    timesigN->setAccessibleName(tsTr("Beat unit"));
    timesigN->setAccessibleDescription(tsTr("The denominator, or lower number, in the time signature"));
    tsCommonTime->setToolTip(tsTr("Common time"));
    tsCommonTime->setAccessibleName(tsTr("Common Time"));
    tsCommonTime->setAccessibleDescription(tsTr("Use the common time symbol, the letter C, and a 4/4 meter"));
    tsCutTime->setToolTip(tsTr("Cut time"));
    tsCutTime->setAccessibleName(tsTr("Cut Time"));
    tsCutTime->setAccessibleDescription(
        tsTr("Use the cut time symbol, the letter C with a vertical line through it, and a 2/2 meter"));

    pickupMeasure->setTitle(tsTr("Pickup Measure"));
    pickupMeasure->setAccessibleName(tsTr("Pickup Measure"));
    pickupMeasure->setAccessibleDescription(tsTr("Begin the score with an incomplete measure"));
    pickupLabel->setText(tsTr("Duration:"));
    pickupTimesigZ->setToolTip(tsTr("Number of beats in the pickup measure"));
    pickupTimesigZ->setAccessibleName(tsTr("Pickup beats"));
    pickupTimesigZ->setAccessibleDescription(tsTr("Number of beats in the pickup measure"));
    pickupTimesigN->setToolTip(tsTr("Beat unit"));
    pickupTimesigN->setStatusTip(tsTr("Beat unit for the pickup measure"));
    pickupTimesigN->setAccessibleName(tsTr("Pickup beat unit"));
    pickupTimesigN->setAccessibleDescription(tsTr("Beat unit for the pickup measure"));

    groupBox_2->setTitle(tsTr("Enter Number of Measures:"));
    groupBox_2->setAccessibleName(tsTr("Enter Number of Measures"));
    groupBox_2->setAccessibleDescription(tsTr("Hint: You can also add or remove measures after creation of the score."));
    measuresLabel->setText(tsTr("Measures:"));
    measureCount->setToolTip(tsTr("Number of measures"));
    measureCount->setAccessibleName(tsTr("Measures"));
    measureCount->setAccessibleDescription(tsTr("The number of measures initially present in the score"));
    hintLabel->setText(tsTr("Hint: You can also add or remove measures after creation of the score."));

    tempoGroup->setTitle(tsTr("Tempo"));
    tempoGroup->setAccessibleName(tsTr("Tempo"));
    bpmLabel->setText(tsTr("BPM:"));
    spinboxTempo->setToolTip(tsTr("Quarter notes per minute"));
    spinboxTempo->setAccessibleName(tsTr("Quarter notes per minute"));
}

}  // namespace Cv
