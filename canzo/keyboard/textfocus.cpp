/*
 * Decides from an object's class and state whether typed characters belong to it. Editors that are
 * read-only count as not taking text. focusTakesText applies the same test to the active item of a
 * Qt Quick window.
 */
#include "textfocus.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextEdit>

namespace Cv {

bool takesText(const QObject* o)
{
    if (!o) {
        return false;
    }
    if (auto item = qobject_cast<const QQuickItem*>(o)) {
        // text inputs and editors of a declarative view take input methods
        return item->flags() & QQuickItem::ItemAcceptsInputMethod;
    }
    if (auto edit = qobject_cast<const QLineEdit*>(o)) {
        return !edit->isReadOnly();
    }
    if (auto box = qobject_cast<const QAbstractSpinBox*>(o)) {
        return !box->isReadOnly();
    }
    // QTextEdit and QPlainTextEdit are unrelated classes, so each needs its own test.
    if (auto edit = qobject_cast<const QTextEdit*>(o)) {
        return !edit->isReadOnly();
    }
    if (auto edit = qobject_cast<const QPlainTextEdit*>(o)) {
        return !edit->isReadOnly();
    }
    return false;
}

bool focusTakesText(const QWindow* window)
{
    // The cast gives null for a null window and for one of another kind, and both answer false.
    auto quick = qobject_cast<const QQuickWindow*>(window);
    return quick && takesText(quick->activeFocusItem());
}

}  // namespace Cv
