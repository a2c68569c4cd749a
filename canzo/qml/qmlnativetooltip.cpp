/*
 * Delays a tool tip for the QML item under the pointer: setItem notes the item and restarts one
 * single-shot timer, and showToolTip decides at the timeout what to show.
 */
#include "qmlnativetooltip.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QToolTip>

namespace Cv {

QmlNativeToolTip::QmlNativeToolTip(QWidget* widget, QObject* parent) : QObject(parent), widget(widget)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &QmlNativeToolTip::showToolTip);
}

void QmlNativeToolTip::setItem(QQuickItem* item)
{
    if (item == _item) {
        return;
    }
    if (!item || !shownText.isEmpty()) {
        // Leaving an item, or moving on while a tip is up, waits just 100 ms.
        timer.start(100);
    } else {
        timer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    }
    _item = item;
}

void QmlNativeToolTip::showToolTip()
{
    // Hides the tip only if it is still this object's, not one shown by others since.
    if (QToolTip::text() == shownText) {
        QToolTip::showText(QPoint(), QString());
    }
    shownText.clear();
    if (!_item) {
        return;
    }
    const QPointF topLeft = _item->mapToGlobal(QPointF(0, 0));
    const QRect rect(int(topLeft.x()), int(topLeft.y()), int(_item->width()), int(_item->height()));
    const QPoint pos = QCursor::pos();
    if (rect.contains(pos)) {
        QToolTip::showText(pos, text, widget, rect);
        shownText = text;
    }
}

}  // namespace Cv
