#ifndef CV_SHORTCUTCAPTUREDIALOG_H
#define CV_SHORTCUTCAPTUREDIALOG_H

#include <QDialog>
#include <QKeySequence>
#include <QMap>
#include <QString>

#include "shortcutcapturedialogbaseform.h"

class QHideEvent;
class QKeyEvent;

namespace Cv {

class Shortcut;

// Records up to four key combinations as one new key sequence for an
// action, and tells whether it clashes with another action's keys. Closes
// with 0 (cancelled), 1 (add the sequence) or 2 (replace the old keys with
// it); the caller changes the keys.
class ShortcutCaptureDialog : public QDialog, public ShortcutCaptureDialogBaseForm
{
    Q_OBJECT

public:
    enum Result { Cancelled = 0, AddKey = 1, ReplaceKeys = 2 };

    // map: every action's entry by name, for the conflict check.
    ShortcutCaptureDialog(Shortcut* shortcut, QMap<QString, Shortcut*> map, QWidget* parent = nullptr);
    ~ShortcutCaptureDialog() override;

    // The sequence pressed so far; read by the caller after Add or Replace.
    QKeySequence capturedKey;

public slots:
    void clearClicked();
    void addClicked();
    void replaceClicked();

public:
    void keyPress(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The entry whose keys equal capturedKey, among those sharing a state
    // with the edited one; null when there is none.
    const Shortcut* conflictingShortcut() const;

    Shortcut* shortcut = nullptr;
    QMap<QString, Shortcut*> shortcutMap;
};

}  // namespace Cv

#endif
