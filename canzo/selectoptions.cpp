/*
 * Combines the choice of where to search with the choice of what to do with the matches. Nothing
 * is stored besides the buttons, so the queries reflect their current state.
 */
#include "selectoptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogwidgets.h"
namespace Cv {

SelectOptions::SelectOptions(QWidget* parent)
    : QWidget(parent)
{
    _inSelection = namedCheckBox("inSelection", tr("In selection"));

    auto actions = new QGroupBox(tr("Action"));
    auto actionsLayout = new QVBoxLayout(actions);
    // Each button gets the group box as its parent through the layout. That shared parent is what
    // makes the four exclude one another.
    auto radio = [actionsLayout](const QString& text, const char* name) {
        auto b = new QRadioButton(text);
        b->setObjectName(name);
        actionsLayout->addWidget(b);
        return b;
    };
    _replace = radio(tr("Replace selection"), "replace");
    _add = radio(tr("Add to selection"), "add");
    _subtract = radio(tr("Subtract from selection"), "subtract");
    _fromSelection = radio(tr("Search in selection"), "fromSelection");
    // Ensures that an action is chosen from the start; exclusive buttons can't be unchecked by
    // clicking them again.
    _replace->setChecked(true);

    auto layout = new QVBoxLayout(this);
    // The dialog's layout already supplies margins, so none are added around this widget's
    // contents.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_inSelection);
    layout->addWidget(actions);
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
