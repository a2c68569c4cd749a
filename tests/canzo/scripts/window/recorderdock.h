/*
 * Drives the recorder dock of a window as a user would: it opens the dock, picks a folder through
 * a scripted dialog, types a name and presses the buttons. Every lookup goes through dock() again,
 * so show() has to come before the other actions.
 */
#ifndef CV_TEST_RECORDERDOCK_H
#define CV_TEST_RECORDERDOCK_H

// The script recorder dock of a prerelease window, its widgets found by
// object name and driven with the mouse and the keyboard.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "cantovia.h"
#include "modalscript.h"
#include "scripts/scriptrecorderwidget.h"
#include "windowtest.h"

namespace CvTest {

class RecorderDockDriver
{
public:
    explicit RecorderDockDriver(Cv::Cantovia* w) : window(w) {}

    Cv::ScriptRecorderWidget* dock() const { return window->scriptRecorderWidget(); }
    template<class W>
    W* widget(const char* name) const
    {
        W* w = dock() ? dock()->findChild<W*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* record() const { return widget<QPushButton>("recordButton"); }
    QPushButton* replay() const { return widget<QPushButton>("replayButton"); }
    QLineEdit* nameEdit() const { return widget<QLineEdit>("scriptNameEdit"); }
    QLabel* folderLabel() const { return widget<QLabel>("folderLabel"); }

    // View > Script Recorder, then the folder chosen in the dialog.
    void show(QAction* menuEntry)
    {
        ASSERT_NE(menuEntry, nullptr);
        menuEntry->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this]() { return dock() && dock()->isVisible(); }, 5000));
    }
    void chooseFolder(const QString& folder)
    {
        // The answer is queued before the click, because a modal dialog keeps mouseClick() from
        // returning until something closes it.
        ModalScript dialogs({ chooseFiles({ folder }) });
        QTest::mouseClick(widget<QPushButton>("changeFolderButton"), Qt::LeftButton);
        EXPECT_EQ(dialogs.answered(), 1);
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
    void typeName(const QString& name)
    {
        // Selecting everything makes the first key replace the old name. An empty name sends no
        // key and leaves the text as it was.
        nameEdit()->selectAll();
        QTest::keyClicks(nameEdit(), name);
    }
    void click(QPushButton* b)
    {
        // A click on a disabled button does nothing, so this stops with the button's name.
        ASSERT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    Cv::Cantovia* window;
};

}  // namespace CvTest

#endif
