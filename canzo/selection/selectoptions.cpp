/*
 * Offers the ways in which found elements change the selection and reports the choice through
 * plain queries. The state lives in the buttons themselves, so an answer is what is checked at the
 * moment of the call.
 */
#include "selectoptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "dialogs/dialogwidgets.h"

namespace Cv {

SelectOptions::SelectOptions(QWidget* parent)
    : QGroupBox(tr("Action"), parent)
{
    // Left out of this box's own grid: the dialog fetches it through inSelectionBox and places it,
    // which also gives it a parent.
    _inSelection = namedCheckBox("inSelection", tr("In selection"));

    auto grid = new QGridLayout(this);
    auto radio = [this](const QString& text, const char* name) {
        auto b = new QRadioButton(text, this);
        b->setObjectName(name);
        return b;
    };
    _replace = radio(tr("Replace selection"), "replace");
    _add = radio(tr("Add to selection"), "add");
    _fromSelection = radio(tr("Search in selection"), "fromSelection");
    _subtract = radio(tr("Subtract from selection"), "subtract");
    _fromSelection->setEnabled(false);
    // Radio buttons with the same parent exclude each other, so with this default one action is
    // always chosen.
    _replace->setChecked(true);
    grid->addWidget(_replace, 0, 0);
    grid->addWidget(_add, 0, 1);
    grid->addWidget(_fromSelection, 1, 0);
    grid->addWidget(_subtract, 1, 1);
}

bool SelectOptions::isInSelection() const
{
    return _inSelection->isChecked();
}

bool SelectOptions::doReplace() const
{
    return _replace->isChecked();
}

bool SelectOptions::doAdd() const
{
    return _add->isChecked();
}

bool SelectOptions::doSubtract() const
{
    return _subtract->isChecked();
}

bool SelectOptions::doFromSelection() const
{
    return _fromSelection->isChecked();
}

}  // namespace Cv
