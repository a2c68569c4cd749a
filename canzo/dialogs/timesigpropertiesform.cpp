/*
 * Creates the controls of the time signature dialog, lays them out and gives them their texts.
 * Values and appearance stand side by side, with the beam groups editor below them and the buttons
 * at the bottom. The form knows nothing of a time signature: the dialog class that inherits it
 * fills the fields after setup, sets the icons of the two buttons that have no text, and reads the
 * fields back on accept. Texts are written last, when the controls they belong to exist.
 */
#include "timesigpropertiesform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "notegroups.h"

namespace Cv {

namespace {

// The minimum of 1 keeps zero out of both parts of a fraction. Values beyond the limits are
// clamped, so setting 0 gives 1.
QSpinBox* valueBox(QWidget* parent, const char* name, int max)
{
    auto* b = namedWidget<QSpinBox>(parent, name);
    b->setRange(1, max);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

// A new label for each use, because a widget can sit in only one layout cell; the parent owns it.
QLabel* slash(QWidget* parent)
{
    return new QLabel(QStringLiteral("/"), parent);
}

}  // namespace

void TimeSigPropertiesForm::setupUi(QDialog* dialog)
{
    // TimeSigProperties sets its name before calling this, so the fallback serves only a dialog
    // that arrives unnamed.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("TimeSigProperties"));
    }
    auto* layout = new QVBoxLayout(dialog);
    mainBox = namedWidget<QGroupBox>(dialog, "mainBox");
    auto* main = new QVBoxLayout(mainBox);
    auto* top = new QHBoxLayout();

    valuesBox = namedWidget<QGroupBox>(mainBox, "valuesBox");
    auto* values = new QGridLayout(valuesBox);
    globalLabel = new QLabel(valuesBox);
    zNominal = valueBox(valuesBox, "zNominal", 1000000);
    nNominal = valueBox(valuesBox, "nNominal", 1000000);
    // Only the global pair is made read-only and loses its arrows here.
    for (QSpinBox* b : { zNominal, nNominal }) {
        b->setReadOnly(true);
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    values->addWidget(globalLabel, 0, 0);
    values->addWidget(zNominal, 0, 1);
    values->addWidget(slash(valuesBox), 0, 2);
    values->addWidget(nNominal, 0, 3);
    actualLabel = new QLabel(valuesBox);
    zActual = valueBox(valuesBox, "zActual", 100000);
    nActual = valueBox(valuesBox, "nActual", 100000);
    values->addWidget(actualLabel, 1, 0);
    values->addWidget(zActual, 1, 1);
    values->addWidget(slash(valuesBox), 1, 2);
    values->addWidget(nActual, 1, 3);
    // The empty third row takes the spare height and keeps the two value rows together at the top.
    values->setRowStretch(2, 1);
    top->addWidget(valuesBox);

    appearanceBox = namedWidget<QGroupBox>(mainBox, "appearanceBox");
    auto* appearance = new QGridLayout(appearanceBox);
    // The four radio buttons share appearanceBox as their parent, which makes them exclude each
    // other without a button group.
    textButton = namedWidget<QRadioButton>(appearanceBox, "textButton");
    zText = namedWidget<QLineEdit>(appearanceBox, "zText");
    nText = namedWidget<QLineEdit>(appearanceBox, "nText");
    appearance->addWidget(textButton, 0, 0);
    appearance->addWidget(zText, 0, 1);
    appearance->addWidget(slash(appearanceBox), 0, 2);
    appearance->addWidget(nText, 0, 3);
    fourfourButton = namedWidget<QRadioButton>(appearanceBox, "fourfourButton");
    // Spans the four columns that the text row needs for its button, two fields and slash.
    appearance->addWidget(fourfourButton, 1, 0, 1, 4);
    allaBreveButton = namedWidget<QRadioButton>(appearanceBox, "allaBreveButton");
    appearance->addWidget(allaBreveButton, 2, 0, 1, 4);
    otherButton = namedWidget<QRadioButton>(appearanceBox, "otherButton");
    otherCombo = namedWidget<QComboBox>(appearanceBox, "otherCombo");
    appearance->addWidget(otherButton, 3, 0);
    appearance->addWidget(otherCombo, 3, 1, 1, 3);
    top->addWidget(appearanceBox);
    main->addLayout(top);

    // Stays without content until the dialog hands it a signature and groups through setSig().
    groups = namedWidget<NoteGroups>(mainBox, "groups");
    main->addWidget(groups);
    layout->addWidget(mainBox);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    // Each call places its second widget right after its first, so the chain works only if every
    // call starts where the one before ended. A control added to it needs both neighbouring calls
    // changed.
    QWidget::setTabOrder(zNominal, nNominal);
    QWidget::setTabOrder(nNominal, zActual);
    QWidget::setTabOrder(zActual, nActual);
    QWidget::setTabOrder(nActual, textButton);
    QWidget::setTabOrder(textButton, zText);
    QWidget::setTabOrder(zText, nText);
    QWidget::setTabOrder(nText, fourfourButton);
    QWidget::setTabOrder(fourfourButton, allaBreveButton);
    QWidget::setTabOrder(allaBreveButton, otherButton);
    QWidget::setTabOrder(otherButton, otherCombo);
    QWidget::setTabOrder(otherCombo, buttonBox);

    retranslateUi(dialog);
    // accept() is virtual, so for a TimeSigProperties the OK button runs its override, which
    // writes the values back before closing.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void TimeSigPropertiesForm::retranslateUi(QDialog* dialog)
{
    // The context has to equal the one used in the translation files, otherwise the English texts
    // appear.
    auto tr = [](const char* s) { return QCoreApplication::translate("TimeSigProperties", s); };
    dialog->setWindowTitle(tr("Time Signature Properties"));
    mainBox->setTitle(tr("Time Signature Properties"));
    valuesBox->setTitle(tr("Values"));
    globalLabel->setText(tr("Global value:"));
    actualLabel->setText(tr("Actual value:"));
    appearanceBox->setTitle(tr("Appearance"));
    textButton->setText(tr("Text:"));
    otherButton->setText(tr("Other:"));
}

}  // namespace Cv
