/*
 * Turns undo and redo keys pressed in a watched box into the window's actions. A key first arrives
 * as ShortcutOverride; accepting that makes Qt deliver it as a KeyPress, which commits the typed
 * text and queues the action.
 */
#include "inspectorundokeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "shortcut.h"

namespace Cv {

namespace {

bool matches(const QKeyEvent* event, const QList<QKeySequence>& keys)
{
    // Dropping the keypad flag lets a key that carries it match a shortcut written without it.
    const int modifiers = int(event->modifiers() & ~Qt::KeypadModifier);
    const QKeySequence pressed(event->key() | modifiers);
    for (const QKeySequence& k : keys) {
        // One key press cannot complete a sequence of several keys, so those are passed over.
        if (k.count() == 1 && k == pressed) {
            return true;
        }
    }
    return false;
}

QList<QKeySequence> actionKeys(const char* name, QKeySequence::StandardKey standard)
{
    const QAction* a = getAction(name);
    // The action's own shortcuts win; the platform's standard keys serve when it has none or does
    // not exist.
    return a && !a->shortcuts().isEmpty() ? a->shortcuts() : QKeySequence::keyBindings(standard);
}

}  // namespace

void InspectorUndoKeys::watch(QAbstractSpinBox* box)
{
    box->installEventFilter(this);
    if (QLineEdit* edit = box->findChild<QLineEdit*>()) {
        edit->installEventFilter(this);
    }
}

const char* InspectorUndoKeys::command(const QKeyEvent* event)
{
    if (matches(event, actionKeys("undo", QKeySequence::Undo))) {
        return "undo";
    }
    if (matches(event, actionKeys("redo", QKeySequence::Redo))) {
        return "redo";
    }
    return nullptr;
}

bool InspectorUndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const char* name = type == QEvent::ShortcutOverride || type == QEvent::KeyPress
                           ? command(static_cast<QKeyEvent*>(event))
                           : nullptr;
    if (!name) {
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // the key comes here as a key press, not to the box's own text undo
        event->accept();
        return true;
    }
    auto box = qobject_cast<QAbstractSpinBox*>(watched);
    // The filter also sits on the line edit, whose parent is the box.
    if (!box && watched->parent()) {
        box = qobject_cast<QAbstractSpinBox*>(watched->parent());
    }
    if (box) {
        box->interpretText();
    }
    // from the event loop: the undo may rebuild the panel that holds the box
    if (QAction* a = getAction(name)) {
        // With the action as context, the call is dropped if the action is destroyed first.
        QTimer::singleShot(0, a, [a]() {
            if (a->isEnabled()) {
                a->trigger();
            }
        });
    }
    return true;
}

}  // namespace Cv
