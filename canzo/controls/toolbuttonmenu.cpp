/*
 * Fills a drop-down menu from an exclusive action group and reacts when one of its actions is
 * triggered. The choice either replaces the button's default action or lends it an icon, and the
 * default action is then triggered if it is not yet checked.
 */
#include "toolbuttonmenu.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

namespace Cv {

ToolButtonMenu::ToolButtonMenu(const QString& title, QAction* defaultAction, QActionGroup* alternativeActions,
                               QWidget* parent, bool swapDefaultAction)
    : AccessibleToolButton(parent, defaultAction), _alternativeActions(alternativeActions),
      _swapDefaultAction(swapDefaultAction)
{
    auto menu = new QMenu(title, this);
    menu->setToolTipsVisible(true);
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    if (!_swapDefaultAction) {
        menu->addAction(defaultAction);
        menu->addSeparator();
    }
    for (QAction* a : _alternativeActions->actions()) {
        a->setCheckable(true);
        a->setIconVisibleInMenu(true);
    }
    _alternativeActions->setExclusive(true);
    menu->addActions(_alternativeActions->actions());
    // Listens to triggered, which setChecked() does not emit, so preselecting the first action
    // below leaves the mode alone and its icon has to be copied by hand.
    connect(_alternativeActions, &QActionGroup::triggered, this, &ToolButtonMenu::handleAlternativeAction);
    if (!_swapDefaultAction && !_alternativeActions->actions().isEmpty()) {
        QAction* first = _alternativeActions->actions().first();
        first->setChecked(true);
        defaultAction->setIcon(first->icon());
    }
}

void ToolButtonMenu::handleAlternativeAction(QAction* action)
{
    if (_swapDefaultAction) {
        setDefaultAction(action);
    } else {
        defaultAction()->setIcon(action->icon());
    }
    // Without this test, picking another alternative while the mode is on would trigger a
    // checkable default action again and switch it off.
    if (!defaultAction()->isChecked()) {
        // choosing a method also switches its mode on
        defaultAction()->trigger();
    }
}

void ToolButtonMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys open the menu below the button instead of clicking it, which makes the
        // alternatives reachable from the keyboard.
        menu()->exec(mapToGlobal(rect().bottomLeft()));
        break;
    default:
        AccessibleToolButton::keyPressEvent(event);
        break;
    }
}

}  // namespace Cv
