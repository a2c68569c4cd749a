/*
 * Records a key sequence for one shortcut and reports by the dialog's result code whether it is to
 * be added or to replace the present keys; the shortcut itself is not changed here. Key presses on
 * nshrtLabel pass through eventFilter() to keyPress(), which extends capturedKey and asks
 * conflictingShortcut() whether the result may be accepted. clearClicked() returns to the empty
 * state, both at the start and on request.
 */
#include "shortcutcapturedialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shortcut.h"
#include "windows/windowgeometry.h"

namespace Cv {

// The shortcut is dereferenced at once and must not be null, whereas null entries in the map are
// skipped later. Neither is deleted here.
ShortcutCaptureDialog::ShortcutCaptureDialog(Shortcut* s, QMap<QString, Shortcut*> map, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ShortcutCaptureDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    shortcutMap = std::move(map);
    shortcut = s;

    addButton->setEnabled(false);
    replaceButton->setEnabled(false);
    oshrtLabel->setText(shortcut->keysToString());
    oshrtTextLabel->setAccessibleDescription(shortcut->keysToString());
    oshrtLabel->setEnabled(false);

    connect(clearButton, &QPushButton::clicked, this, &ShortcutCaptureDialog::clearClicked);
    connect(addButton, &QPushButton::clicked, this, &ShortcutCaptureDialog::addClicked);
    connect(replaceButton, &QPushButton::clicked, this, &ShortcutCaptureDialog::replaceClicked);
    clearClicked();

    nshrtLabel->installEventFilter(this);
    WindowGeometry::restore(this);
}

ShortcutCaptureDialog::~ShortcutCaptureDialog()
{
    nshrtLabel->removeEventFilter(this);
    releaseKeyboard();
}

// Emptying capturedKey is also the only way to record again once four keys are in. The focus goes
// back to nshrtLabel because only its events are recorded.
void ShortcutCaptureDialog::clearClicked()
{
    nshrtLabel->setAccessibleName(tr("New shortcut"));
    messageLabel->setText(QString());
    addButton->setEnabled(false);
    replaceButton->setEnabled(false);
    nshrtLabel->setText(QString());
    capturedKey = QKeySequence();
    nshrtLabel->setFocus();
}

void ShortcutCaptureDialog::addClicked()
{
    done(AddKey);
}

void ShortcutCaptureDialog::replaceClicked()
{
    done(ReplaceKeys);
}

bool ShortcutCaptureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != nshrtLabel) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // the keys of application-wide actions are recorded, not run
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
        QDialog::keyPressEvent(keyEvent);
        // ignored, it would go on to the dialog and move the focus
        keyEvent->accept();
    } else {
        keyPress(keyEvent);
    }
    // Keeps nshrtLabel from handling the key itself, so it shows the sequence written by
    // keyPress() and not the typed character.
    return true;
}

void ShortcutCaptureDialog::keyPress(QKeyEvent* event)
{
    // A QKeySequence holds at most four keys. This check also keeps the index n below within
    // codes.
    if (capturedKey.count() >= 4) {
        return;
    }
    const int key = event->key();
    switch (key) {
    // A modifier or lock key alone is not recorded; it arrives again as a modifier of the key that
    // follows.
    case 0:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return;
    default:
        break;
    }
    // Ctrl+Shift+S keeps both modifiers, while an exclamation mark typed with Shift is stored
    // without Shift.
    int k = key + int(event->modifiers());
    // Shift is part of the character typed, except on letters
    if ((k & Qt::SHIFT) && (key < Qt::Key_A || key > Qt::Key_Z)) {
        k &= ~int(Qt::SHIFT);
    }

    // Zero marks an unused place. With Ctrl+K recorded, pressing Ctrl+S gives n = 1 and the codes
    // Ctrl+K, Ctrl+S, 0, 0.
    int codes[4] = { 0, 0, 0, 0 };
    const int n = capturedKey.count();
    for (int i = 0; i < n; ++i) {
        codes[i] = capturedKey[uint(i)];
    }
    codes[n] = k;
    capturedKey = QKeySequence(codes[0], codes[1], codes[2], codes[3]);

    const QString conflictText = tr("Shortcut conflicts with %1");
    const QString conflictStart = conflictText.left(conflictText.indexOf("%1")).trimmed();
    const Shortcut* other = conflictingShortcut();
    if (other) {
        const QString message = conflictText.arg(other->descr());
        messageLabel->setText(message);
        if (!nshrtLabel->accessibleName().contains(conflictStart)) {
            nshrtLabel->setAccessibleName(message);
        }
    } else {
        messageLabel->setText(QString());
        if (!nshrtLabel->accessibleName().contains(tr("New shortcut"))) {
            nshrtLabel->setAccessibleName(tr("New shortcut"));
        }
    }
    addButton->setEnabled(!other);
    replaceButton->setEnabled(!other);
    nshrtLabel->setText(Shortcut::keySeqToString(capturedKey, QKeySequence::NativeText));
}

// Returns the first other shortcut that already has the captured sequence, or null. Shortcuts
// whose state bits do not overlap may share keys: states 1 and 2 never conflict, 1 and 3 do.
const Shortcut* ShortcutCaptureDialog::conflictingShortcut() const
{
    for (auto it = shortcutMap.cbegin(); it != shortcutMap.cend(); ++it) {
        const Shortcut* s = it.value();
        if (!s || s == shortcut || !(s->state() & shortcut->state())) {
            continue;
        }
        if (QKeySequence::keyBindings(s->standardKey()).contains(capturedKey) || s->keys().contains(capturedKey)) {
            return s;
        }
    }
    return nullptr;
}

// done() hides the dialog, so the geometry is saved whichever button ends it.
void ShortcutCaptureDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
