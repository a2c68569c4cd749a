/*
 * Builds a QMenu from the QML entries, runs it at a global position and drops it afterwards. Both
 * open and popup end in showMenu, which keeps the visible flag set for as long as the menu is up.
 */
#include "qmlnativemenu.h"

#include <QCursor>
#include <QMenu>

#include "qmlmenuitem.h"
#include "qmlmenuseparator.h"

namespace Cv {

QmlNativeMenu::QmlNativeMenu(QQuickItem* parent) : QQuickItem(parent) {}

QQmlListProperty<QObject> QmlNativeMenu::contentData()
{
    return QQmlListProperty<QObject>(this, &_contentData);
}

void QmlNativeMenu::setVisible(bool v)
{
    // Only a change to true acts: it blocks in open until the menu closes.
    if (v && !_visible) {
        open();
    }
}

void QmlNativeMenu::open()
{
    const QQuickItem* p = parentItem();
    const QPointF at(x(), y());
    // The item's x and y are relative to its parent, so the parent does the mapping.
    const QPointF global = p ? p->mapToGlobal(at) : at;
    showMenu(global.toPoint());
}

void QmlNativeMenu::popup()
{
    showMenu(QCursor::pos());
}

QMenu* QmlNativeMenu::createMenu() const
{
    auto menu = new QMenu;
    for (QObject* o : _contentData) {
        if (qobject_cast<QmlMenuSeparator*>(o)) {
            menu->addSeparator();
        } else if (auto item = qobject_cast<QmlMenuItem*>(o)) {
            QAction* a = menu->addAction(item->property("text").toString());
            a->setCheckable(item->property("checkable").toBool());
            a->setChecked(item->property("checked").toBool());
            a->setEnabled(item->property("enabled").toBool());
            // The item's own checked property is not written here; handlers get the new state as
            // the signal's argument.
            connect(a, &QAction::triggered, item, &QmlMenuItem::triggered);
        }
    }
    return menu;
}

void QmlNativeMenu::showMenu(const QPoint& globalPos)
{
    _visible = true;
    emit visibleChanged();
    QMenu* menu = createMenu();
    menu->exec(globalPos);
    menu->deleteLater();
    _visible = false;
    emit visibleChanged();
}

}  // namespace Cv
