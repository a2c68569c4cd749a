// The choosers beside the preference dialog's path fields, answered as a
// user would: their titles and filters, what a choice writes into the field
// and what Cancel leaves; and the list of SoundFont folders.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "canzo/prefs/preferencedialogtest.h"
#include "prefs/pathlistdialog.h"

namespace tst_preferencepaths {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::PreferenceDialogTest;

class PreferencePaths : public PreferenceDialogTest
{
protected:
    // A script that leaves the (modal) preference dialog itself alone.
    static void ignoreDialog(ModalScript& script, PreferenceDialog* d)
    {
        // Compares by pointer, so only this one dialog is passed over and any other window still
        // reaches the script. Set it before the click that opens a chooser.
        script.setIgnored([d](QWidget* w) { return w == d; });
    }
    // Makes a folder under the test's one; its absolute path.
    QString folder(const QString& name) const
    {
        // mkpath() creates missing parents too, so "sf/a" works without making "sf" first, and it
        // succeeds when the folder is already there.
        QDir(dir.path()).mkpath(name);
        return QDir(dir.filePath(name)).absolutePath();
    }
};

struct Seen {
    QString title;
    QStringList filters;
    // Both flags start at the opposite of what the tests expect, so a step that never ran fails
    // the checks instead of passing them by default.
    bool native = true;
    bool dirsOnly = false;
};

// Records the chooser, then chooses name, or cancels when name is empty.
ModalScript::Step answer(Seen* seen, const QString& name)
{
    // The step keeps the pointer, not a copy, so the Seen object must outlive the script. A
    // failing ASSERT leaves only this lambda, and the test goes on with the defaults in Seen.
    return [seen, name](QWidget* w) {
        auto dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        // Qt's option is the negative one, hence the "!". The chooser has to be Qt's own widget,
        // as the step could not type into a platform dialog.
        seen->native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen->dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        CvTest::typeFileNames(dialog, name);
        // accept() is protected in QFileDialog. Invoking it by name goes through the slot of
        // QDialog, which is virtual and so still runs the file dialog's own version.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

TEST_F(PreferencePaths, EveryChooserHasItsTitleAndFilterAndCancelLeavesTheField)
{
    PreferenceDialog* d = open();
    const QString chosenFolder = folder("chosen");
    const QString chosenFile = dir.filePath("chosen/list.xml");
    ASSERT_TRUE(CvTest::writeText(chosenFile, "<x/>"));
    const QString chosenStyle = dir.filePath("chosen/house.cvs");
    ASSERT_TRUE(CvTest::writeText(chosenStyle, "<x/>"));
    const QString chosenScore = dir.filePath("chosen/start.cvcx");
    ASSERT_TRUE(CvTest::writeText(chosenScore, "<x/>"));
    const QString xml = "*.xml";
    // Each row ties a button to the one field it may fill. Several rows share a choice, which does
    // no harm because a row looks only at its own field.
    const struct {
        QToolButton* button;
        QLineEdit* field;
        const char* title;
        QStringList filters;  // empty for a folder chooser
        QString choice;
    } cases[] = {
        { d->myScoresButton, d->myScores, "Choose Score Folder", {}, chosenFolder },
        { d->myStylesButton, d->myStyles, "Choose Style Folder", {}, chosenFolder },
        { d->myTemplatesButton, d->myTemplates, "Choose Template Folder", {}, chosenFolder },
        { d->myPluginsButton, d->myPlugins, "Choose Plugin Folder", {}, chosenFolder },
        { d->myImagesButton, d->myImages, "Choose Image Folder", {}, chosenFolder },
        { d->myExtensionsButton, d->myExtensions, "Choose Extensions Folder", {}, chosenFolder },
        { d->instrumentList1Button, d->instrumentList1, "Choose Instrument List", { "Instrument List (*.xml)" },
          chosenFile },
        { d->instrumentList2Button, d->instrumentList2, "Choose Instrument List", { "Instrument List (*.xml)" },
          chosenFile },
        { d->scoreOrderList1Button, d->scoreOrderList1, "Choose Score Order List", { "Score Order List (*.xml)" },
          chosenFile },
        { d->scoreOrderList2Button, d->scoreOrderList2, "Choose Score Order List", { "Score Order List (*.xml)" },
          chosenFile },
        { d->startWithButton, d->sessionScore, "Choose Starting Score",
          { "Cantovia Files (*.cvcz *.cvcx)", "All (*)" }, chosenScore },
        { d->defaultStyleButton, d->defaultStyle, "Choose Default Style", { "Cantovia Style File (*.cvs)" },
          chosenStyle },
        { d->partStyleButton, d->partStyle, "Choose Default Style for Parts", { "Cantovia Style File (*.cvs)" },
          chosenStyle },
        { d->styleFileButton, d->importStyleFile, "Choose Default Style for Imports",
          { "Cantovia Style File (*.cvs)" }, chosenStyle },
    };
    for (const auto& c : cases) {
        const QString before = c.field->text();
        Seen cancelled;
        Seen chose;
        // The answers are used in order: the first click meets the cancelling step, the second the
        // choosing one. Both Seen objects are declared above the script that points to them.
        ModalScript script({ answer(&cancelled, QString()), answer(&chose, c.choice) });
        ignoreDialog(script, d);
        c.button->click();
        // Has to be checked between the two clicks, as the second one overwrites the field.
        EXPECT_EQ(c.field->text(), before) << c.title << ": Cancel leaves the field";
        c.button->click();
        EXPECT_EQ(script.answered(), 2) << c.title;
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(cancelled.title, c.title);
        EXPECT_FALSE(cancelled.native) << c.title;
        // An empty filter list marks a folder chooser, for which the folders-only option is
        // checked instead of name filters. Both checks use what the cancelled opening recorded.
        if (c.filters.isEmpty()) {
            EXPECT_TRUE(cancelled.dirsOnly) << c.title;
        } else {
            EXPECT_EQ(cancelled.filters, c.filters) << c.title;
        }
        // Both sides are made absolute first, so a different spelling of the same path does not
        // fail the test.
        EXPECT_EQ(QFileInfo(c.field->text()).absoluteFilePath(), QFileInfo(c.choice).absoluteFilePath())
            << c.title;
    }
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled()) << "a chosen path is an edit";
    press(d, QDialogButtonBox::Ok);
    // OK has to carry the fields into the store. One folder field and one file field stand for the
    // rest of the table.
    EXPECT_EQ(QFileInfo(preferences.getString("application/paths/myScores")).absoluteFilePath(), chosenFolder);
    EXPECT_EQ(QFileInfo(preferences.getString("score/style/partStyleFile")).absoluteFilePath(), chosenStyle);
}

TEST_F(PreferencePaths, SoundFontFoldersAreEditedAsAList)
{
    const QString a = folder("sf/a");
    const QString b = folder("sf/b");
    PreferenceDialog* d = open();
    // The first folder is repeated on purpose, to see whether the list merges equal entries when
    // it is loaded.
    d->mySoundfonts->setText(a + ";" + b + ";" + a);

    {
        // No list can have -1 rows, so a step that did not run shows up in the checks below.
        int rows = -1;
        int rowsAfterAdd = -1;
        QString title;
        // The steps nest: clicking add inside the first one opens the file chooser, which the
        // second answers with b before click() returns. That is why the row count can be read on
        // the following line.
        ModalScript script({
            [&](QWidget* w) {
                auto list = qobject_cast<PathListDialog*>(w);
                ASSERT_NE(list, nullptr) << qPrintable(w->metaObject()->className());
                title = list->windowTitle();
                rows = list->files->count();
                // a folder already listed is not added again
                list->add->click();
                rowsAfterAdd = list->files->count();
                // Removing works on the current row, so row 0 is selected anew each time. The loop
                // ends only because every click takes a row away.
                while (list->files->count() > 0) {
                    list->files->setCurrentRow(0);
                    list->remove->click();
                }
                list->buttonBox->button(QDialogButtonBox::Ok)->click();
            },
            CvTest::chooseFiles({ b }),
        });
        ignoreDialog(script, d);
        d->mySoundfontsButton->click();
        EXPECT_EQ(script.answered(), 2);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(title, "SoundFont Folders");
        // The text "a;b;a" gives three rows. Adding b leaves three, so duplicates are refused when
        // adding but kept when loading.
        EXPECT_EQ(rows, 3) << "the duplicate is a row of its own";
        EXPECT_EQ(rowsAfterAdd, 3);
        EXPECT_EQ(d->mySoundfonts->text(), "");
    }

    // Cancel leaves the field; a new folder is appended
    d->mySoundfonts->setText(a);
    const QString c = folder("sf/c");
    {
        // This step rejects the list dialog itself, before any file chooser is opened, so one
        // answer is all the script gives.
        ModalScript cancel({ [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); } });
        ignoreDialog(cancel, d);
        d->mySoundfontsButton->click();
        EXPECT_EQ(cancel.answered(), 1);
    }
    EXPECT_EQ(d->mySoundfonts->text(), a);
    // Starts from the single folder a, which the cancelled dialog left in place. c is not listed
    // yet, so this time add does append a row, and accepting writes "a;c" to the field.
    ModalScript append({
        [](QWidget* w) {
            auto list = qobject_cast<PathListDialog*>(w);
            ASSERT_NE(list, nullptr);
            list->add->click();
            list->accept();
        },
        CvTest::chooseFiles({ c }),
    });
    ignoreDialog(append, d);
    d->mySoundfontsButton->click();
    EXPECT_EQ(append.answered(), 2);
    EXPECT_EQ(d->mySoundfonts->text(), a + ";" + c);
}

TEST(PathListDialogs, PathSplitsAtEverySemicolonAndJoinsBack)
{
    const struct {
        const char* path;
        int rows;
    } cases[] = { { "", 1 }, { "/a", 1 }, { "/a;/b;/a", 3 }, { "/a;;/b", 3 } };
    for (const auto& c : cases) {
        PathListDialog dialog;
        dialog.setPath(c.path);
        EXPECT_EQ(dialog.files->count(), c.rows) << c.path;
        EXPECT_EQ(dialog.path(), c.path);
    }
    PathListDialog dialog;
    // A dialog never given a path has no rows at all, yet returns the same text as one with a
    // single empty row. The path alone cannot tell the two apart.
    EXPECT_EQ(dialog.path(), "") << "no rows";
    EXPECT_EQ(dialog.objectName(), "PathListDialog");
    EXPECT_EQ(dialog.windowTitle(), "Edit Pathlist");
    // removing without a current row removes nothing
    dialog.setPath("/a;/b");
    // Row -1 clears the current row in a QListWidget. The remove button must cope with that and
    // leave both rows in place.
    dialog.files->setCurrentRow(-1);
    dialog.remove->click();
    EXPECT_EQ(dialog.path(), "/a;/b");
}

}  // namespace tst_preferencepaths
