/*
 * Shows an element's type and subtype, lets the user tick what else must agree, and writes the
 * ticked criteria into a search pattern. The constructor enables the criteria that make sense for
 * the element, and setPattern() reads the boxes and the element again, so the element must outlive
 * that call. The window geometry is restored at the end of construction and saved whenever the
 * dialog is hidden.
 */
#include "selectdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "marks/articulation.h"
#include "dialogs/dialogwidgets.h"
#include "model/element.h"
#include "edit/elementpattern.h"
#include "notes/rest.h"
#include "model/score.h"
#include "edit/selection.h"
#include "selectoptions.h"
#include "model/system.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {
// The translation context depends on the type, because the subtype names are translated under
// different contexts. Articulations supply their own user name, and types not listed show the raw
// subtype name.
QString selectSubtypeText(const Element* e)
{
    switch (e->type()) {
    case ElementType::SLUR_SEGMENT:
        return QCoreApplication::translate("elementName", e->subtypeName().toUtf8().constData());
    case ElementType::ACCIDENTAL:
        return QCoreApplication::translate("accidental", e->subtypeName().toUtf8().constData());
    case ElementType::ARTICULATION:
        return static_cast<const Articulation*>(e)->userName();
    case ElementType::FINGERING:
    case ElementType::STAFF_TEXT:
        return QCoreApplication::translate("TextStyle", e->subtypeName().toUtf8().constData());
    default:
        return e->subtypeName();
    }
}
}  // namespace

SelectDialog::SelectDialog(const Element* e, QWidget* parent)
    : QDialog(parent), _e(e)
{
    setObjectName("SelectDialog");
    setWindowTitle(tr("Select"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(395, 364);

    auto select = new QGroupBox(tr("Select"));
    auto grid = new QGridLayout(select);
    _type = new QLineEdit(QCoreApplication::translate("elementName", e->userName().toUtf8().constData()));
    _type->setObjectName("type");
    _type->setReadOnly(true);
    _sameSubtype = namedCheckBox("sameSubtype", tr("Same subtype:"));
    _subtype = new QLineEdit(selectSubtypeText(e));
    _subtype->setObjectName("subtype");
    _subtype->setReadOnly(true);
    _sameStaff = namedCheckBox("sameStaff", tr("Same staff"));
    _options = new SelectOptions;
    // The box comes from the options widget but is placed in this grid, whose group box becomes
    // its parent. The options widget still reads it through isInSelection().
    QCheckBox* inSelection = _options->inSelectionBox();
    _sameVoice = namedCheckBox("sameVoice", tr("Same voice"));
    _sameSystem = namedCheckBox("sameSystem", tr("Same system"));
    _sameDuration = namedCheckBox("sameDuration", tr("Same duration"));
    _sameBeat = namedCheckBox("sameBeat", tr("Same beat"));
    _sameMeasure = namedCheckBox("sameMeasure", tr("Same measure"));
    grid->addWidget(new QLabel(tr("Element type:")), 0, 0);
    grid->addWidget(_type, 0, 1, 1, 2);
    grid->addWidget(_sameSubtype, 1, 0);
    grid->addWidget(_subtype, 1, 1, 1, 2);
    grid->addWidget(_sameStaff, 2, 0);
    grid->addWidget(inSelection, 2, 1);
    grid->addWidget(_sameVoice, 3, 0);
    grid->addWidget(_sameSystem, 3, 1, 1, 2);
    grid->addWidget(_sameDuration, 4, 0);
    grid->addWidget(_sameBeat, 4, 1);
    grid->addWidget(_sameMeasure, 5, 0);

    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(select);
    layout->addWidget(_options);
    layout->addWidget(okCancelButtons(this));

    // A subtype of -1 means the element has none, so there is nothing to compare.
    const bool hasSubtype = e->subtype() != -1;
    _sameSubtype->setEnabled(hasSubtype);
    _subtype->setEnabled(hasSubtype);
    inSelection->setEnabled(e->score()->selection().isRange());
    // Only rests have their duration read in setPattern(), through a cast to Rest.
    _sameDuration->setEnabled(e->type() == ElementType::REST);

    setTabOrder(_type, _sameSubtype);
    setTabOrder(_sameSubtype, _subtype);
    setTabOrder(_subtype, _sameStaff);
    setTabOrder(_sameStaff, inSelection);
    setTabOrder(inSelection, _sameVoice);
    setTabOrder(_sameVoice, _sameSystem);
    setTabOrder(_sameSystem, _sameDuration);
    setTabOrder(_sameDuration, _sameBeat);
    setTabOrder(_sameBeat, _sameMeasure);
    // Comes last so that a stored geometry replaces the default size set above.
    WindowGeometry::restore(this);
}

// Most unticked criteria are written as values that stand for no choice, such as voice -1 or a
// null measure, which replace what the pattern held before.
void SelectDialog::setPattern(ElementPattern* p) const
{
    p->type = int(_e->type());
    p->subtype = _e->subtype();
    // Same staff takes precedence over the selection's staves. The end is exclusive: an element on
    // staff 2 gives the range 2 to 3.
    if (_sameStaff->isChecked()) {
        p->staffStart = _e->staffIdx();
        p->staffEnd = _e->staffIdx() + 1;
    } else if (_options->isInSelection()) {
        p->staffStart = _e->score()->selection().staffStart();
        p->staffEnd = _e->score()->selection().staffEnd();
    } else {
        p->staffStart = -1;
        p->staffEnd = -1;
    }
    if (_sameDuration->isChecked() && _e->type() == ElementType::REST) {
        p->durationTicks = static_cast<const Rest*>(_e)->actualTicks();
    } else {
        p->durationTicks = Fraction(-1, 1);
    }
    p->beat = _sameBeat->isChecked() ? _e->beat() : Fraction(0, 0);
    p->measure = _sameMeasure->isChecked() ? _e->findMeasure() : nullptr;
    p->voice = _sameVoice->isChecked() ? _e->voice() : -1;
    // The subtype is stored in any case; this flag tells whether it counts.
    p->subtypeValid = _sameSubtype->isChecked() && _sameSubtype->isEnabled();
    if (_sameSystem->isChecked()) {
        // Climbs from the element through its parents to the nearest system. If the box is
        // unticked or no system is found, the pattern's system is left as the caller set it.
        for (const Element* a = _e; a; a = a->parent()) {
            if (a->type() == ElementType::SYSTEM) {
                p->system = static_cast<const System*>(a);
                break;
            }
        }
    }
}

// Hiding covers OK, Cancel and closing the window alike, so the geometry is saved in each case.
void SelectDialog::hideEvent(QHideEvent* e)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(e);
}

}  // namespace Cv
