/*
 * Asks which traits of a given note to search for and copies the ticked ones into a NotePattern.
 * The note is only pointed to, so it must live as long as the dialog.
 */
#include "selectnotedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "dialogwidgets.h"
#include "elementpattern.h"
#include "note.h"
#include "selectoptions.h"

namespace Cv {

SelectNoteDialog::SelectNoteDialog(const Note* n, QWidget* parent)
    : QDialog(parent), _n(n)
{
    setObjectName("SelectNoteDialog");
    setWindowTitle(tr("Select Notes"));
    _samePitch = namedCheckBox("samePitch", tr("Same pitch"));
    _sameString = namedCheckBox("sameString", tr("Same string"));
    // Strings count from zero in the note and from one on screen: string 3 reads "4".
    _string = new QLabel(QString::number(n->string() + 1));
    _string->setObjectName("string");
    _sameStaff = namedCheckBox("sameStaff", tr("Same staff"));
    _options = new SelectOptions;
    QDialogButtonBox* buttons = okCancelButtons(this);

    auto layout = new QGridLayout(this);
    layout->addWidget(_samePitch, 0, 0);
    layout->addWidget(_sameString, 1, 0);
    layout->addWidget(_string, 1, 1);
    layout->addWidget(_sameStaff, 2, 0);
    layout->addWidget(_options, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

// Unticked criteria leave their fields untouched, so the pattern should come in with its initial
// values.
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
        // The end is exclusive, so staff 0 gives the bounds 0 and 1.
        p->staffEnd = _n->staffIdx() + 1;
    }
}

}  // namespace Cv
