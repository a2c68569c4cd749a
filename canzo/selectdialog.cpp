#include "selectdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "element.h"
#include "elementpattern.h"
#include "selectoptions.h"

namespace Cv {

SelectDialog::SelectDialog(const Element* e, QWidget* parent)
    : QDialog(parent), _e(e)
{
    setObjectName("SelectDialog");
    setWindowTitle(tr("Select"));
    _sameSubtype = new QCheckBox(tr("Same subtype"));
    _sameSubtype->setObjectName("sameSubtype");
    _sameStaff = new QCheckBox(tr("Same staff"));
    _sameStaff->setObjectName("sameStaff");
    _options = new SelectOptions;
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(_sameSubtype);
    layout->addWidget(_sameStaff);
    layout->addWidget(_options);
    layout->addWidget(buttons);
}

void SelectDialog::setPattern(ElementPattern* p) const
{
    p->type = int(_e->type());
    p->subtype = _e->subtype();
    p->subtypeValid = _sameSubtype->isChecked();
    if (_sameStaff->isChecked()) {
        p->staffStart = _e->staffIdx();
        p->staffEnd = _e->staffIdx() + 1;
    }
}

}  // namespace Cv
