/*
 * Builds the grid dialog: two rows of label, fraction text and spin box in a group box, with OK
 * and Cancel below. Two helpers give both rows the same range and alignment, and retranslateUi
 * runs last because it writes into the finished widgets. A row reads as one fraction: the value 4
 * shows as "1 /" followed by "4sp".
 */
#include "editrasterform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

namespace {

// The value is read as a denominator, so the range starts at 1 and keeps zero out; a larger value
// such as 25 is clamped to 20.
QSpinBox* rasterSpinBox(QWidget* parent, const char* name)
{
    auto box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 20);
    box->setSingleStep(1);
    return box;
}

// Right-aligned, so that the fraction text stands directly before its number.
QLabel* rasterFractionLabel(QWidget* parent)
{
    auto label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

void EditRasterForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditRaster"));
    }
    dialog->resize(284, 196);
    auto outer = new QVBoxLayout(dialog);
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto grid = new QGridLayout(groupBox);
    label = new QLabel(groupBox);
    label_2 = rasterFractionLabel(groupBox);
    hraster = rasterSpinBox(groupBox, "hraster");
    label_3 = new QLabel(groupBox);
    label_4 = rasterFractionLabel(groupBox);
    vraster = rasterSpinBox(groupBox, "vraster");
    grid->addWidget(label, 0, 0);
    grid->addWidget(label_2, 0, 1);
    grid->addWidget(hraster, 0, 2);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(label_4, 1, 1);
    grid->addWidget(vraster, 1, 2);
    // The buddy is the spin box, not the fraction label that stands between them.
    label->setBuddy(hraster);
    label_3->setBuddy(vraster);
    outer->addWidget(groupBox);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    outer->addWidget(buttonBox);
    // accept is virtual, so this connection reaches a subclass's override as well.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    retranslateUi(dialog);
}

void EditRasterForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("EditRaster", s); };
    dialog->setWindowTitle(tr("Edit Grid"));
    groupBox->setTitle(tr("Edit Grid"));
    label->setText(tr("Horizontal grid:"));
    label_2->setText(tr("1 /"));
    hraster->setSuffix(tr("sp"));
    label_3->setText(tr("Vertical grid:"));
    label_4->setText(tr("1 /"));
    vraster->setSuffix(tr("sp"));
}

}  // namespace Cv
