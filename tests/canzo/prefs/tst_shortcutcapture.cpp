// The dialog in which a new key sequence is pressed: which key presses it
// records, how many, the conflicts it finds, and its three results.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "scorestate.h"
#include "shortcut.h"
#include "prefs/shortcutcapturedialog.h"

namespace tst_shortcutcapture {

using namespace Cv;

// A small action table: the edited entry and entries that share its
// states, or do not.
struct Entries {
    // The members are built from their initializers below before this body gives them keys.
    Entries()
    {
        sameState.setKeys({ QKeySequence(Qt::CTRL + Qt::Key_K) });
        otherState.setKeys({ QKeySequence(Qt::CTRL + Qt::Key_J) });
        twoParts.setKeys({ QKeySequence(Qt::CTRL + Qt::Key_M, Qt::CTRL + Qt::Key_N) });
        // A standard key has no sequence written down here; Qt supplies the platform's own. The
        // conflict test expects it to be Ctrl+C.
        standard.setStandardKey(QKeySequence::Copy);
        edited.setKeys({ QKeySequence(Qt::Key_F7), QKeySequence(Qt::CTRL + Qt::Key_7) });
    }
    // The map holds plain pointers to the members, so this object has to outlive every dialog that
    // was given the map.
    QMap<QString, Shortcut*> map()
    {
        return { { "edited", &edited }, { "same", &sameState }, { "other", &otherState }, { "two", &twoParts },
                 { "std", &standard } };
    }
    // The states are bit flags, and two entries can clash when they have a bit in common. This one
    // shares STATE_EDIT with sameState and STATE_NORMAL with twoParts and standard, but nothing
    // with otherState, which has STATE_PLAY alone.
    Shortcut edited { CvWidget::SCORE_TAB, STATE_NORMAL | STATE_EDIT, "test-edited", "Edited" };
    Shortcut sameState { CvWidget::SCORE_TAB, STATE_EDIT | STATE_PLAY, "test-same", "Same", "Same state" };
    Shortcut otherState { CvWidget::SCORE_TAB, STATE_PLAY, "test-other", "Other", "Other state" };
    Shortcut twoParts { CvWidget::SCORE_TAB, STATE_NORMAL, "test-two", "Two", "Two parts" };
    Shortcut standard { CvWidget::MAIN_WINDOW, STATE_NORMAL, "test-std", "Standard", "Standard key" };
};

class ShortcutCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = std::make_unique<ShortcutCaptureDialog>(&entries.edited, entries.map());
        dialog->show();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the key straight to the field that records, wherever the focus is. Tests that care
        // about focus check it themselves.
        QTest::keyClick(dialog->nshrtLabel, Qt::Key(key), modifiers);
    }
    // True only if both buttons are enabled. A false result does not prove that both are off, so
    // some tests check them one by one.
    bool canUse() const { return dialog->addButton->isEnabled() && dialog->replaceButton->isEnabled(); }

    // Declared before dialog and so destroyed after it, because the dialog was given pointers into
    // it.
    Entries entries;
    std::unique_ptr<ShortcutCaptureDialog> dialog;
};

TEST_F(ShortcutCapture, OpensEmptyShowingTheOldKeys)
{
    EXPECT_EQ(dialog->objectName(), "ShortcutCaptureDialog");
    EXPECT_EQ(dialog->windowTitle(), "Enter Shortcut Sequence");
    // All the old sequences are shown in one line, separated by "; ". A comma would not do, as it
    // separates the parts of a single sequence.
    EXPECT_EQ(dialog->oshrtLabel->text(), "F7; Ctrl+7");
    EXPECT_FALSE(dialog->oshrtLabel->isEnabled());
    EXPECT_TRUE(dialog->nshrtLabel->text().isEmpty());
    EXPECT_TRUE(dialog->capturedKey.isEmpty());
    EXPECT_FALSE(dialog->addButton->isEnabled());
    EXPECT_FALSE(dialog->replaceButton->isEnabled());
    EXPECT_TRUE(dialog->focusWidget() == dialog->nshrtLabel);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
}

TEST_F(ShortcutCapture, RecordsKeysAsTyped)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QKeySequence recorded;  // empty: nothing recorded
    } cases[] = {
        { Qt::Key_Exclam, Qt::ShiftModifier, QKeySequence(Qt::Key_Exclam) },
        { Qt::Key_1, Qt::ShiftModifier | Qt::ControlModifier, QKeySequence(Qt::CTRL + Qt::Key_1) },
        { Qt::Key_F3, Qt::ShiftModifier, QKeySequence(Qt::Key_F3) },
        { Qt::Key_A, Qt::ShiftModifier, QKeySequence(Qt::SHIFT + Qt::Key_A) },
        { Qt::Key_Z, Qt::ShiftModifier | Qt::AltModifier, QKeySequence(Qt::SHIFT + Qt::ALT + Qt::Key_Z) },
        { Qt::Key_Shift, Qt::ShiftModifier, QKeySequence() },
        { Qt::Key_Control, Qt::ControlModifier, QKeySequence() },
        { Qt::Key_Alt, Qt::AltModifier, QKeySequence() },
        { Qt::Key_CapsLock, Qt::NoModifier, QKeySequence() },
        { Qt::Key_NumLock, Qt::NoModifier, QKeySequence() },
        { Qt::Key_Escape, Qt::NoModifier, QKeySequence(Qt::Key_Escape) },
        { Qt::Key_Return, Qt::NoModifier, QKeySequence(Qt::Key_Return) },
        { Qt::Key_Tab, Qt::NoModifier, QKeySequence() },
        { Qt::Key_Backtab, Qt::ShiftModifier, QKeySequence() },
        { Qt::Key_5, Qt::KeypadModifier, QKeySequence(Qt::KeypadModifier + Qt::Key_5) },
    };
    for (const auto& c : cases) {
        // Presses add up to one sequence, so without clearing, each row would be appended to the
        // one before it.
        dialog->clearClicked();
        press(c.key, c.modifiers);
        EXPECT_EQ(dialog->capturedKey, c.recorded) << c.key;
        // The field shows the text made from the recorded key, not the character typed, and is
        // empty when nothing was recorded.
        EXPECT_EQ(dialog->nshrtLabel->text(), Shortcut::keySeqToString(c.recorded, QKeySequence::NativeText))
            << c.key;
        EXPECT_EQ(canUse(), !c.recorded.isEmpty()) << c.key;
        EXPECT_TRUE(dialog->isVisible()) << "Escape and Return do not close it";
        EXPECT_TRUE(dialog->focusWidget() == dialog->nshrtLabel) << "Tab does not move on " << c.key;
    }
    // The result is still 0 after Return and Escape, which a QDialog would otherwise take as
    // accept and reject.
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(ShortcutCapture, KeepsFourCombinationsAtMost)
{
    // Five presses, one more than a QKeySequence can hold. The fifth, Ctrl+F, has to be ignored:
    // it neither replaces the last one nor starts a new sequence.
    for (int key : { Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F }) {
        press(key, Qt::ControlModifier);
    }
    EXPECT_EQ(dialog->capturedKey, QKeySequence(Qt::CTRL + Qt::Key_B, Qt::CTRL + Qt::Key_C, Qt::CTRL + Qt::Key_D,
                                                Qt::CTRL + Qt::Key_E));
    EXPECT_EQ(dialog->nshrtLabel->text(), "Ctrl+B,Ctrl+C,Ctrl+D,Ctrl+E");
    EXPECT_TRUE(canUse());
}

TEST_F(ShortcutCapture, ConflictsOnlyWithWholeSequencesInSharedStates)
{
    // Only equal sequences clash. Ctrl+M alone is just the beginning of "Ctrl+M, Ctrl+N" and
    // passes, while both presses together are refused. In the last row Ctrl+K clashes at first,
    // but adding L makes a longer sequence that nobody uses.
    const struct {
        std::vector<std::pair<int, Qt::KeyboardModifiers>> presses;
        QString message;  // empty: no conflict
    } cases[] = {
        { { { Qt::Key_K, Qt::ControlModifier } }, "Shortcut conflicts with Same state" },
        { { { Qt::Key_C, Qt::ControlModifier } }, "Shortcut conflicts with Standard key" },
        { { { Qt::Key_J, Qt::ControlModifier } }, "" },  // another state only
        { { { Qt::Key_M, Qt::ControlModifier } }, "" },  // the first part of two
        { { { Qt::Key_M, Qt::ControlModifier }, { Qt::Key_N, Qt::ControlModifier } },
          "Shortcut conflicts with Two parts" },
        { { { Qt::Key_F7, Qt::NoModifier } }, "" },  // the edited action's own key
        // pressing on after a conflict: the last sequence counts
        { { { Qt::Key_K, Qt::ControlModifier }, { Qt::Key_L, Qt::NoModifier } }, "" },
    };
    for (const auto& c : cases) {
        dialog->clearClicked();
        for (const auto& p : c.presses) {
            press(p.first, p.second);
        }
        const QString what = dialog->nshrtLabel->text();
        EXPECT_EQ(dialog->messageLabel->text(), c.message) << qPrintable(what);
        EXPECT_EQ(canUse(), c.message.isEmpty()) << qPrintable(what);
        // The accessible name carries the conflict as well, so that a screen reader on the field
        // announces it; without a conflict it goes back to the plain name.
        EXPECT_EQ(dialog->nshrtLabel->accessibleName(), c.message.isEmpty() ? "New shortcut" : c.message)
            << qPrintable(what);
    }

    // Clear after a conflict empties everything
    dialog->clearClicked();
    press(Qt::Key_K, Qt::ControlModifier);
    // Makes sure there is a conflict to clear; otherwise the checks below would pass on a dialog
    // that was empty anyway.
    ASSERT_FALSE(dialog->messageLabel->text().isEmpty());
    // Clicks the real button, where the loop above called clearClicked() directly, so its
    // connection is tested too.
    QTest::mouseClick(dialog->clearButton, Qt::LeftButton);
    EXPECT_TRUE(dialog->messageLabel->text().isEmpty());
    EXPECT_TRUE(dialog->nshrtLabel->text().isEmpty());
    EXPECT_TRUE(dialog->capturedKey.isEmpty());
    EXPECT_FALSE(dialog->addButton->isEnabled());
    EXPECT_FALSE(dialog->replaceButton->isEnabled());
    EXPECT_EQ(dialog->nshrtLabel->accessibleName(), "New shortcut");
    EXPECT_TRUE(dialog->focusWidget() == dialog->nshrtLabel);
}

TEST_F(ShortcutCapture, ApplicationWideKeysAreRecordedNotRun)
{
    QWidget other;
    QAction undo(&other);
    undo.setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Z));
    // With this context the shortcut would fire whichever window of the application is active, the
    // dialog included.
    undo.setShortcutContext(Qt::ApplicationShortcut);
    other.addAction(&undo);
    other.show();
    QSignalSpy triggered(&undo, &QAction::triggered);
    dialog->activateWindow();
    // Qt first offers a key to the focused widget as a shortcut override and runs the shortcut
    // only if nobody claims it. The field therefore needs the focus, and has to claim Ctrl+Z at
    // that stage to record it.
    dialog->nshrtLabel->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(dialog->capturedKey, QKeySequence(Qt::CTRL + Qt::Key_Z));
}

TEST_F(ShortcutCapture, ClosesWithItsResultAndKeepsItsGeometry)
{
    const struct {
        // A pointer to a member, because the table is written before the dialogs exist; each round
        // applies it to its own new dialog.
        QPushButton* ShortcutCaptureDialog::*button;
        int result;
    } cases[] = {
        { &ShortcutCaptureDialog::addButton, 1 },
        { &ShortcutCaptureDialog::replaceButton, 2 },
        { &ShortcutCaptureDialog::cancelButton, 0 },
    };
    for (const auto& c : cases) {
        ShortcutCaptureDialog d(&entries.edited, entries.map());
        // exec() does not return until the dialog closes, so the input is queued beforehand and
        // runs inside its event loop.
        QTimer::singleShot(0, &d, [&d, &c]() {
            QTest::keyClick(d.nshrtLabel, Qt::Key_G, Qt::ControlModifier);
            QTest::mouseClick(d.*c.button, Qt::LeftButton);
        });
        // The results are 1 for add, 2 for replace and 0 for cancel. As there are two ways to
        // accept, a caller cannot just compare with QDialog::Accepted.
        EXPECT_EQ(d.exec(), c.result);
        // The key stays in the dialog after Cancel too, so callers have to look at the result
        // before using it.
        EXPECT_EQ(d.capturedKey, QKeySequence(Qt::CTRL + Qt::Key_G));
    }
    {
        ShortcutCaptureDialog d(&entries.edited, entries.map());
        QTimer::singleShot(0, &d, [&d]() { d.close(); });
        EXPECT_EQ(d.exec(), 0) << "closing the window cancels";
    }
    // The dialogs closed above have stored their geometry by now, under a key that ends in the
    // dialog's object name. Renaming the object would lose the saved geometry if the key is built
    // from it.
    QSettings settings;
    EXPECT_FALSE(settings.value("Geometries/ShortcutCaptureDialog").toByteArray().isEmpty());
}

}  // namespace tst_shortcutcapture
