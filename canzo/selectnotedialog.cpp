#include "selectnotedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "elementpattern.h"
#include "note.h"
#include "selectoptions.h"

namespace Cv {

SelectNoteDialog::SelectNoteDialog(const Note* n, QWidget* parent)
    : QDialog(parent), _n(n)
{
    setObjectName("SelectNoteDialog");
    setWindowTitle(tr("Select Notes"));
    _samePitch = new QCheckBox(tr("Same pitch"));
    _samePitch->setObjectName("samePitch");
    _sameString = new QCheckBox(tr("Same string"));
    _sameString->setObjectName("sameString");
    _string = new QLabel(QString::number(n->string() + 1));
    _string->setObjectName("string");
    _sameStaff = new QCheckBox(tr("Same staff"));
    _sameStaff->setObjectName("sameStaff");
    _options = new SelectOptions;
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto layout = new QGridLayout(this);
    layout->addWidget(_samePitch, 0, 0);
    layout->addWidget(_sameString, 1, 0);
    layout->addWidget(_string, 1, 1);
    layout->addWidget(_sameStaff, 2, 0);
    layout->addWidget(_options, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

void SelectNoteDialog::setPattern(NotePattern* p) const
{
    if (_samePitch->isChecked()) {
        p->pitch = _n->pitch();
    }
    if (_sameString->isChecked()) {
        p->string = _n->string();
    }
    if (_sameStaff->isChecked()) {
        p->staffStart = _n->staffIdx();
        p->staffEnd = _n->staffIdx() + 1;
    }
}

}  // namespace Cv
