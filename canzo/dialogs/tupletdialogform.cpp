#include "tupletdialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

QSpinBox* ratioBox(QWidget* parent, const char* name, int value)
{
    auto* b = namedWidget<QSpinBox>(parent, name);
    b->setRange(1, 9999);
    b->setValue(value);
    return b;
}

// A group of three radio buttons in a column.
QGroupBox* column(QWidget* parent, const char* name, QRadioButton** a, const char* an, QRadioButton** b,
                  const char* bn, QRadioButton** c, const char* cn)
{
    auto* box = namedWidget<QGroupBox>(parent, name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    for (auto [button, buttonName] : { std::make_pair(a, an), std::make_pair(b, bn), std::make_pair(c, cn) }) {
        *button = namedWidget<QRadioButton>(box, buttonName);
        layout->addWidget(*button);
    }
    (*a)->setChecked(true);
    return box;
}

}  // namespace

void TupletDialogForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("TupletDialog"));
    }
    dialog->resize(303, 270);
    auto* layout = new QVBoxLayout(dialog);

    groupBox = namedWidget<QGroupBox>(dialog, "groupBox");
    auto* ratio = new QHBoxLayout(groupBox);
    label = namedWidget<QLabel>(groupBox, "label");
    actualNotes = ratioBox(groupBox, "actualNotes", 3);
    label_2 = namedWidget<QLabel>(groupBox, "label_2");
    normalNotes = ratioBox(groupBox, "normalNotes", 2);
    ratio->addWidget(label);
    ratio->addWidget(actualNotes);
    ratio->addWidget(label_2);
    ratio->addWidget(normalNotes);
    ratio->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(groupBox);

    groupBox_2 = namedWidget<QGroupBox>(dialog, "groupBox_2");
    auto* format = new QHBoxLayout(groupBox_2);
    format->setSpacing(9);
    format->setContentsMargins(6, 6, 6, 6);
    groupBox_3 = column(groupBox_2, "groupBox_3", &number, "number", &relation, "relation", &noNumber, "noNumber");
    groupBox_4 = column(groupBox_2, "groupBox_4", &autoBracket, "autoBracket", &bracket, "bracket", &noBracket,
                        "noBracket");
    format->addWidget(groupBox_3);
    format->addWidget(groupBox_4);
    layout->addWidget(groupBox_2);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);

    QWidget::setTabOrder(actualNotes, normalNotes);
    QWidget::setTabOrder(normalNotes, number);
    QWidget::setTabOrder(number, relation);
    QWidget::setTabOrder(relation, noNumber);
    QWidget::setTabOrder(noNumber, autoBracket);
    QWidget::setTabOrder(autoBracket, bracket);
    QWidget::setTabOrder(bracket, noBracket);
    QWidget::setTabOrder(noBracket, buttonBox);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void TupletDialogForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("TupletDialog", s); };
    dialog->setWindowTitle(tr("Create Tuplet"));
    groupBox->setTitle(tr("Type"));
    label->setText(tr("Ratio:"));
    label_2->setText(QStringLiteral("/"));
    groupBox_2->setTitle(tr("Format"));
    groupBox_3->setTitle(tr("Number"));
    number->setText(tr("Number"));
    relation->setText(tr("Ratio"));
    noNumber->setText(tr("None"));
    groupBox_4->setTitle(tr("Bracket"));
    autoBracket->setText(tr("Auto"));
    bracket->setText(tr("Bracket"));
    noBracket->setText(tr("None"));
}

}  // namespace Cv
