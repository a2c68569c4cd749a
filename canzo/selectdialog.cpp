/*
 * Offers two tick boxes and further options for one element, then turns the boxes into a search
 * pattern. The element is kept by pointer and read again in setPattern(), so it must still exist
 * then.
 */
#include "selectdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "dialogwidgets.h"
#include "element.h"
#include "elementpattern.h"
#include "selectoptions.h"

namespace Cv {

SelectDialog::SelectDialog(const Element* e, QWidget* parent)
    : QDialog(parent), _e(e)
{
    setObjectName("SelectDialog");
    setWindowTitle(tr("Select"));
    _sameSubtype = namedCheckBox("sameSubtype", tr("Same subtype"));
    _sameStaff = namedCheckBox("sameStaff", tr("Same staff"));
    _options = new SelectOptions;
    QDialogButtonBox* buttons = okCancelButtons(this);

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
    // The end is exclusive: staff 2 gives 2 to 3. Unticked, the pattern keeps its own range.
    if (_sameStaff->isChecked()) {
        p->staffStart = _e->staffIdx();
        p->staffEnd = _e->staffIdx() + 1;
    }
}

}  // namespace Cv
