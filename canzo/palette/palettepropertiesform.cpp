/*
 * Builds the widgets and layouts of the palette property form inside a given dialog. The widgets
 * are children of the dialog, which deletes them; the form keeps plain pointers for its users to
 * fill and read.
 */
#include "palettepropertiesform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

void PalettePropertiesForm::setupUi(QDialog* dialog)
{
    // Texts are looked up in one fixed translation context, whichever dialog shows the form.
    auto tp = [](const char* text) { return QCoreApplication::translate("PaletteProperties", text); };
    dialog->setWindowTitle(tp("Palette Properties"));
    auto form = new QFormLayout;
    name = new QLineEdit(dialog);
    name->setObjectName("name");
    form->addRow(tp("Name:"), name);
    form->addRow(new QLabel(tp("Cell size:"), dialog));
    auto sizeRow = new QHBoxLayout;
    cellWidth = new QSpinBox(dialog);
    cellWidth->setObjectName("cellWidth");
    // A minimum of 1 keeps a cell from getting a zero or negative size through the form.
    cellWidth->setRange(1, 1000);
    cellHeight = new QSpinBox(dialog);
    cellHeight->setObjectName("cellHeight");
    cellHeight->setRange(1, 1000);
    sizeRow->addWidget(new QLabel(tp("Width:"), dialog));
    sizeRow->addWidget(cellWidth);
    sizeRow->addWidget(new QLabel(tp("Height:"), dialog));
    sizeRow->addWidget(cellHeight);
    form->addRow(sizeRow);
    elementOffset = new QDoubleSpinBox(dialog);
    elementOffset->setObjectName("elementOffset");
    elementOffset->setMinimum(-99.0);
    elementOffset->setSuffix(tp("sp"));
    form->addRow(tp("Element offset:"), elementOffset);
    mag = new QDoubleSpinBox(dialog);
    mag->setObjectName("mag");
    // With the spin box's default two decimals, 0.01 is the smallest positive scale it can hold,
    // so zero cannot be entered.
    mag->setMinimum(0.01);
    mag->setSingleStep(0.1);
    form->addRow(tp("Scale:"), mag);
    showGrid = new QCheckBox(tp("Show grid"), dialog);
    showGrid->setObjectName("showGrid");
    form->addRow(showGrid);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    // Both slots are virtual in QDialog, so a dialog that overrides accept() or reject() gets its
    // own version called.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Constructing the layout with the dialog installs it there; the form layout added next
    // becomes its child and is deleted with it.
    auto top = new QVBoxLayout(dialog);
    top->addLayout(form);
    top->addWidget(buttonBox);
}

}  // namespace Cv
