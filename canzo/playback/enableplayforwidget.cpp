/*
 * Mirrors the play action in a local action of one widget, and filters the application's events on
 * that widget's behalf to follow changed shortcuts and to catch Escape.
 */
#include "enableplayforwidget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "accessibletoolbutton.h"
#include "mainwindow.h"
#include "shortcut.h"

namespace Cv {

EnablePlayForWidget::EnablePlayForWidget(QWidget* widget)
    : _widget(widget)
{
    QAction* play = getAction("play");
    _localPlayAction = new QAction(widget);
    if (play) {
        _localPlayAction->setData(play->data());
        _localPlayAction->setCheckable(play->isCheckable());
        _localPlayAction->setChecked(play->isChecked());
        _localPlayAction->setShortcuts(play->shortcuts());
    }
    _localPlayAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    widget->addAction(_localPlayAction);
    // The widget, not this object, is the filter, so its eventFilter must forward here or the
    // shortcuts and Escape go unhandled.
    qApp->installEventFilter(widget);
    if (mainWindowPlayButton()) {
        QObject::connect(_localPlayAction, &QAction::triggered, mainWindowPlayButton(), &QAbstractButton::click);
    }
}

void EnablePlayForWidget::showEvent(QShowEvent* /*event*/)
{
    _widget->setFocus(Qt::OtherFocusReason);
}

bool EnablePlayForWidget::eventFilter(QObject* obj, QEvent* event)
{
    QAction* play = getAction("play");
    if (play && obj == play) {
        // Only the shortcuts are kept in step; the other properties were copied once.
        _localPlayAction->setShortcuts(play->shortcuts());
        return false;
    }
    if (!obj->isWidgetType() || event->type() != QEvent::KeyPress) {
        return false;
    }
    auto e = static_cast<QKeyEvent*>(event);
    auto w = static_cast<QWidget*>(obj);
    // Escape in a child returns the focus to the widget and is consumed. On the widget itself it
    // passes through, so in the mixer a second Escape closes the dock.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && w != _widget && _widget->isAncestorOf(w)) {
        _widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

}  // namespace Cv
