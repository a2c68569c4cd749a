/*
 * Opens the preference dialog through its action and gives the tests short ways to its buttons,
 * rows and editors. The static helpers take the pointer that open() returned, so a test calls
 * open() first, and again once the dialog was closed.
 */
#ifndef CV_TEST_PREFERENCEDIALOGTEST_H
#define CV_TEST_PREFERENCEDIALOGTEST_H

// The real main window with its preference dialog opened by the
// "preference-dialog" action.

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "prefs/preferencedialog.h"
#include "prefs/preferenceitem.h"
#include "prefs/preferenceslistwidget.h"
#include "canzo/windowtest.h"
#include "workspace/workspace.h"

namespace CvTest {

class PreferenceDialogTest : public WindowTest
{
protected:
    Cv::PreferenceDialog* open()
    {
        QAction* a = Cv::Workspace::findActionFromString("preference-dialog");
        EXPECT_NE(a, nullptr);
        a->trigger();
        Cv::PreferenceDialog* d = window->preferenceDialog();
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d && d->isVisible());
        return d;
    }
    static QPushButton* button(Cv::PreferenceDialog* d, QDialogButtonBox::StandardButton b)
    {
        return d->buttonBox->button(b);
    }
    static void press(Cv::PreferenceDialog* d, QDialogButtonBox::StandardButton b)
    {
        QTest::mouseClick(button(d, b), Qt::LeftButton);
    }
    // The row of that key in the advanced list.
    static Cv::PreferenceItem* row(Cv::PreferenceDialog* d, const QString& key)
    {
        // A key that is not listed gives null.
        return d->advancedPreferences()->preferenceItems().value(key);
    }
    // Null when the key has no row and also when its editor is not a W, so one check of the result
    // covers both.
    template<typename W>
    static W* editor(Cv::PreferenceDialog* d, const QString& key)
    {
        Cv::PreferenceItem* item = row(d, key);
        return item ? qobject_cast<W*>(item->editor()) : nullptr;
    }
};

}  // namespace CvTest

#endif
