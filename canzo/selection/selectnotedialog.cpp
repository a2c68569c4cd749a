/*
 * Builds a modal question about one note and turns the ticked boxes into search criteria. The
 * constructor lays out a row per criterion, most showing the note's own value beside the box, and
 * setPattern later reads the same note again to fill a NotePattern. The note is held only by
 * pointer, so it has to outlive the dialog. The action box is shared between two places: its "In
 * selection" choice sits among the criteria, while its radio buttons stay below them.
 */
#include "selectnotedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "notes/chord.h"
#include "dialogs/dialogwidgets.h"
#include "edit/elementpattern.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "selectoptions.h"
#include "model/system.h"
#include "windows/windowgeometry.h"

namespace Cv {

SelectNoteDialog::SelectNoteDialog(const Note* n, QWidget* parent)
    : QDialog(parent), _n(n)
{
    setObjectName("SelectNoteDialog");
    setWindowTitle(tr("Select Notes"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(403, 468);
    const Chord* c = n->chord();

    auto select = new QGroupBox(tr("Select"));
    auto grid = new QGridLayout(select);
    _options = new SelectOptions;
    // Adding a widget to this grid also makes the group box its parent, so the boxes and labels
    // created without a parent are deleted with the dialog.
    auto row = [grid](int r, QWidget* left, QWidget* right) {
        grid->addWidget(left, r, 0);
        grid->addWidget(right, r, 1);
    };
    auto label = [](const char* name, const QString& text) {
        auto l = new QLabel(text);
        l->setObjectName(name);
        return l;
    };
    _sameNotehead = namedCheckBox("sameNotehead", tr("Same notehead:"));
    row(0, _sameNotehead, label("notehead", NoteHead::group2userName(n->headGroup())));
    _samePitch = namedCheckBox("samePitch", tr("Same pitch:"));
    row(1, _samePitch, label("pitch", n->tpcUserName(false)));
    _sameString = namedCheckBox("sameString", tr("Same string:"));
    // The note counts strings from zero and the label from one, so string 0 is shown as "1". The
    // label is kept in a member because the caller hides it together with its box when the
    // instrument has no strings.
    _string = label("string", QString::number(n->string() + 1));
    row(2, _sameString, _string);
    _sameType = namedCheckBox("sameType", tr("Same type:"));
    row(3, _sameType, label("type", n->noteTypeUserName()));
    _sameDurationType = namedCheckBox("sameDurationType", tr("Same note type:"));
    const TDuration shown = c->crossMeasure() == CrossMeasure::FIRST ? c->crossMeasureDurationType() : c->durationType();
    row(4, _sameDurationType, label("durationType", tr("%1 Note").arg(shown.durationTypeUserName())));
    _sameDurationTicks = namedCheckBox("sameDurationTicks", tr("Same duration:"));
    row(5, _sameDurationTicks, label("durationTicks", c->durationUserName()));
    _sameName = namedCheckBox("sameName", tr("Same note name:"));
    row(6, _sameName, label("name", tpc2name(n->tpc(), NoteSpellingType::STANDARD, NoteCaseType::AUTO, false)));
    _sameStaff = namedCheckBox("sameStaff", tr("Same staff"));
    // The "In selection" box belongs visually to this grid, but SelectOptions keeps its pointer
    // and goes on answering isInSelection from it.
    row(7, _sameStaff, _options->inSelectionBox());
    _sameVoice = namedCheckBox("sameVoice", tr("Same voice"));
    _sameSystem = namedCheckBox("sameSystem", tr("Same system"));
    row(8, _sameVoice, _sameSystem);
    _sameBeat = namedCheckBox("sameBeat", tr("Same beat"));
    _sameMeasure = namedCheckBox("sameMeasure", tr("Same measure"));
    row(9, _sameBeat, _sameMeasure);

    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(select);
    layout->addWidget(_options);
    layout->addWidget(okCancelButtons(this));

    // Only a range selection has staff bounds and a span to scan, so without one the choice can't
    // be ticked.
    _options->inSelectionBox()->setEnabled(n->score()->selection().isRange());
    // Comes after the resize above, so that the default size doesn't overwrite a restored one.
    WindowGeometry::restore(this);
}

// Meant for a freshly made pattern, read after the dialog was accepted. The criteria in the plain
// if blocks are written only when ticked and otherwise keep the pattern's initial values; beat,
// measure, duration, staves and voice are written either way, with a fixed value for an unticked
// box.
void SelectNoteDialog::setPattern(NotePattern* p) const
{
    const Chord* c = _n->chord();
    if (_sameNotehead->isChecked()) {
        p->notehead = static_cast<signed char>(_n->headGroup());
    }
    if (_samePitch->isChecked()) {
        p->pitch = _n->pitch();
    }
    if (_sameString->isChecked()) {
        p->string = _n->string();
    }
    if (_sameName->isChecked()) {
        p->tpc = _n->tpc();
    }
    if (_sameType->isChecked()) {
        p->type = _n->noteType();
    }
    if (_sameDurationType->isChecked()) {
        // Type and dots go together: a dotted quarter is stored as a quarter with one dot, not as
        // a quarter alone.
        p->durationType = static_cast<signed char>(c->durationType().type());
        p->dots = static_cast<signed char>(c->durationType().dots());
    }
    p->beat = _sameBeat->isChecked() ? _n->beat() : Fraction(0, 0);
    p->measure = _sameMeasure->isChecked() ? _n->findMeasure() : nullptr;
    p->durationTicks = _sameDurationTicks->isChecked() ? c->actualTicks() : Fraction(-1, 1);
    // The end staff is exclusive: a note on staff 2 gives 2 to 3. "Same staff" goes before the
    // range's staves; with both ticked the pattern holds the one staff, and the scan itself is
    // still limited to the range.
    if (_sameStaff->isChecked()) {
        p->staffStart = _n->staffIdx();
        p->staffEnd = _n->staffIdx() + 1;
    } else if (_options->isInSelection()) {
        p->staffStart = _n->score()->selection().staffStart();
        p->staffEnd = _n->score()->selection().staffEnd();
    } else {
        p->staffStart = -1;
        p->staffEnd = -1;
    }
    p->voice = _sameVoice->isChecked() ? _n->voice() : -1;
    // A measure need not lie in a system, so the parent's type is tested before the cast. If a
    // link is absent, the pattern's system stays as it was.
    if (_sameSystem->isChecked() && c->segment() && c->segment()->measure()) {
        const Element* m = c->segment()->measure();
        if (m->parent() && m->parent()->type() == ElementType::SYSTEM) {
            p->system = static_cast<const System*>(m->parent());
        }
    }
}

// Accepting and cancelling both hide the dialog, so the geometry is saved either way.
void SelectNoteDialog::hideEvent(QHideEvent* e)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(e);
}

}  // namespace Cv
