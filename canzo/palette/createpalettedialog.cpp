/*
 * Builds a small form in code and keeps its Create button in step with the text field, so that the
 * dialog can be accepted through the button only with a name typed in. The caller reads
 * paletteName() after the dialog is accepted.
 */
#include "createpalettedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cv {

CreatePaletteDialog::CreatePaletteDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("CreatePaletteDialog");
    resize(200, 108);
    setWindowTitle(tr("Create Palette"));
    auto layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    auto label = new QLabel(tr("Name your new custom palette"), this);
    label->setObjectName("label");
    layout->addWidget(label);
    _name = new QLineEdit(this);
    _name->setObjectName("paletteNameLineEdit");
    layout->addWidget(_name);
    auto box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    box->setObjectName("buttonBox");
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    _create = box->button(QDialogButtonBox::Ok);
    _create->setText(tr("Create"));
    // The field starts empty and textChanged has not fired yet, so the button must be disabled by
    // hand. A single space already counts as a name.
    _create->setEnabled(false);
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) { _create->setEnabled(!t.isEmpty()); });
}

QString CreatePaletteDialog::paletteName() const
{
    return _name->text();
}

}  // namespace Cv
