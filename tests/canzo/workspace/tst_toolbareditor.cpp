// The tool-bar editor opened by its command in the real window: the lists
// it shows, adding, removing and moving entries and separators, switching
// bars, OK rebuilding the tool bars of a user workspace, and a read-only
// workspace that cannot be changed.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "shortcut.h"
#include "workspace/toolbareditor.h"
#include "workspacetest.h"

namespace tst_toolbareditor {

using namespace Cv;
using namespace CvTest;

// The expected texts are read from the commands themselves, so these tests hold whatever a command
// is called. The editor lists texts without the mnemonic '&', hence its removal here.
QString textOf(const char* name)
{
    return getAction(name)->text().remove('&');
}

QStringList texts(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i) {
        t.append(l->item(i)->text());
    }
    return t;
}

// The tests run on a user workspace, "Mine", that stores its tool bars. The editor works on lists
// of its own: the window's entries change when OK is pressed, not while rows are added, removed or
// moved.
class ToolbarEditorTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        startWorkspaces();
        mine = WorkspacesManager::createNewWorkspace("Mine");
        mine->setSaveToolbars(true);
        mine->save();
        window->changeWorkspace(mine, false);
        ASSERT_EQ(WorkspacesManager::currentWorkspace(), mine);
        // The entries are a reference into the window, so the bar has to be filled again
        // afterwards. This comes after the switch to "Mine", because a switch can bring its own
        // bars.
        window->fileOperationEntries() = { "file-open", "", "print", "no-such-command" };
        window->populateFileOperations();
    }
    // Opens the editor by its command, on the file operations bar.
    ToolbarEditor* open()
    {
        getAction("edit-toolbars")->trigger();
        // The window keeps one editor and shows it again on a later call. A function that returns
        // a value cannot use ASSERT, so each caller checks for null itself.
        ToolbarEditor* e = window->toolbarEditor();
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_TRUE(e->isVisible());
            e->toolbarList()->setCurrentRow(1);
        }
        return e;
    }
    // Searches by object name in the window's editor, so open() has to come first.
    QToolButton* tool(const char* name) const { return window->toolbarEditor()->findChild<QToolButton*>(name); }
    void pressOk() const
    {
        auto buttons = window->toolbarEditor()->findChild<QDialogButtonBox*>();
        buttons->button(QDialogButtonBox::Ok)->click();
    }

    Workspace* mine = nullptr;
};

TEST_F(ToolbarEditorTest, OpensWithTheBarsEntriesAndTheUnusedOnes)
{
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Edit Toolbar");
    // This order gives the row numbers used throughout: 0 is note input, 1 file operations, 2
    // playback.
    EXPECT_EQ(texts(e->toolbarList()), QStringList({ "Note Input", "File Operations", "Playback Controls" }));
    EXPECT_EQ(e->findChild<QLineEdit*>("workspaceName")->text(), "Mine");
    // A name without a command is listed as it stands instead of being dropped, so the user can
    // see and remove it.
    EXPECT_EQ(texts(e->actionList()),
              QStringList({ textOf("file-open"), "Separator", textOf("print"), "no-such-command" }));
    // Offered are the commands the bar could have but lacks, then one separator: six rows, the
    // separator at row 5.
    EXPECT_EQ(texts(e->availableList()), QStringList({ textOf("file-new"), textOf("file-save"),
                                                       textOf("file-save-online"), textOf("undo"), textOf("redo"),
                                                       "Separator" }));
    for (const char* b : { "add", "remove", "up", "down" }) {
        EXPECT_TRUE(tool(b)->isEnabled()) << b;
    }
    // the playback bar's full list has separators, which are never offered
    e->toolbarList()->setCurrentRow(2);
    EXPECT_EQ(e->actionList()->count(), int(window->playbackControlEntries().size()));
    QListWidget* available = e->availableList();
    ASSERT_GE(available->count(), 1);
    EXPECT_EQ(texts(available).count("Separator"), 1);
    EXPECT_EQ(available->item(available->count() - 1)->text(), "Separator");
}

TEST_F(ToolbarEditorTest, SeparatorsMultiplyAndActionsGoBackBelowTheSeparator)
{
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    QListWidget* actions = e->actionList();
    QListWidget* available = e->availableList();
    // two separators before "print"
    actions->setCurrentRow(2);
    // An entry is added before the current row. With "print" at row 2 the separator takes row 2
    // and "print" moves to 3; the second round puts another one at row 2 and "print" ends at 4.
    available->setCurrentRow(available->count() - 1);
    tool("add")->click();
    actions->setCurrentRow(2);
    available->setCurrentRow(available->count() - 1);
    tool("add")->click();
    EXPECT_EQ(texts(actions), QStringList({ textOf("file-open"), "Separator", "Separator", "Separator",
                                            textOf("print"), "no-such-command" }));
    // The offered separator is copied, not used up, so the list still has six rows.
    EXPECT_EQ(available->count(), 6);
    EXPECT_EQ(available->item(5)->text(), "Separator");

    // a separator goes nowhere, an action to the very end
    actions->setCurrentRow(1);
    tool("remove")->click();
    EXPECT_EQ(available->count(), 6);
    // One of three separators is gone, which moves "print" from row 4 to row 3.
    actions->setCurrentRow(3);
    ASSERT_EQ(actions->currentItem()->text(), textOf("print"));
    tool("remove")->click();
    EXPECT_EQ(available->count(), 7);
    EXPECT_EQ(available->item(5)->text(), "Separator");
    EXPECT_EQ(available->item(6)->text(), textOf("print"));

    // an available action goes before the current row
    actions->setCurrentRow(0);
    available->setCurrentRow(0);
    // "file-new" leaves the offered list, from seven rows back to six, and lands above
    // "file-open".
    tool("add")->click();
    EXPECT_EQ(texts(actions), QStringList({ textOf("file-new"), textOf("file-open"), "Separator", "Separator",
                                            "no-such-command" }));
    EXPECT_EQ(available->count(), 6);
}

TEST_F(ToolbarEditorTest, UpAndDownStopAtTheEnds)
{
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    QListWidget* actions = e->actionList();
    const QStringList before = texts(actions);
    actions->setCurrentRow(0);
    tool("up")->click();
    EXPECT_EQ(texts(actions), before);
    actions->setCurrentRow(actions->count() - 1);
    tool("down")->click();
    EXPECT_EQ(texts(actions), before);
    // The last of four entries moves from row 3 to row 2. The current row goes with it, so
    // repeated clicks carry on with the same entry.
    tool("up")->click();
    EXPECT_EQ(texts(actions), QStringList({ textOf("file-open"), "Separator", "no-such-command", textOf("print") }));
    EXPECT_EQ(actions->currentRow(), 2);
    actions->setCurrentRow(0);
    tool("down")->click();
    EXPECT_EQ(texts(actions), QStringList({ "Separator", textOf("file-open"), "no-such-command", textOf("print") }));
    EXPECT_EQ(actions->currentRow(), 1);
}

TEST_F(ToolbarEditorTest, EditsSurviveSwitchingBarsButNotReopening)
{
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    e->actionList()->setCurrentRow(0);
    tool("remove")->click();
    const QStringList edited = texts(e->actionList());
    e->toolbarList()->setCurrentRow(0);
    // Proves that the list was really filled for the other bar; without this the next comparison
    // could pass with a list that never changed.
    EXPECT_NE(texts(e->actionList()), edited);
    e->toolbarList()->setCurrentRow(1);
    EXPECT_EQ(texts(e->actionList()), edited);

    e->close();
    ToolbarEditor* again = open();
    // The same object is shown again, so e is still valid. Closing without OK dropped the edits,
    // and the window's four entries were never touched.
    ASSERT_EQ(again, e);
    EXPECT_EQ(texts(e->actionList()).first(), textOf("file-open"));
    EXPECT_EQ(window->fileOperationEntries().size(), 4u);
}

TEST_F(ToolbarEditorTest, OkRebuildsTheBarsAndMarksTheWorkspace)
{
    // Taken before the editor changes anything, as the base for the expected playback entries.
    QStringList playback = listOf(window->playbackControlEntries());
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    e->actionList()->setCurrentRow(1);
    tool("remove")->click();   // the separator
    // With the separator gone the rows are "file-open", "print" and the unknown name, now at row
    // 2.
    e->actionList()->setCurrentRow(2);
    tool("remove")->click();   // the unknown name
    // A second bar is edited before OK, so one press has to apply the changes of both.
    e->toolbarList()->setCurrentRow(2);
    e->actionList()->setCurrentRow(0);
    tool("remove")->click();   // the first playback entry
    // Editing alone does not mark the workspace; the mark checked below therefore comes from OK.
    ASSERT_FALSE(mine->dirty());
    pressOk();
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(mine->dirty());
    EXPECT_EQ(listOf(window->fileOperationEntries()), QStringList({ "file-open", "print" }));
    // Just the first two are compared, as the bar can hold more than its configured entries.
    EXPECT_EQ(toolBarEntries("file-operations").mid(0, 2), QStringList({ "file-open", "print" }));
    EXPECT_FALSE(toolBarEntries("file-operations").contains("no-such-command"));
    const QString removed = playback.takeFirst();
    EXPECT_EQ(listOf(window->playbackControlEntries()), playback);
    if (!removed.isEmpty()) {
        EXPECT_FALSE(toolBarEntries("transport-tools").contains(removed)) << qPrintable(removed);
    }
}

TEST_F(ToolbarEditorTest, AReadOnlyWorkspaceCannotBeChanged)
{
    // Set before the editor opens, which then shows it in the name field and the buttons.
    mine->setReadOnly(true);
    ToolbarEditor* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->findChild<QLineEdit*>("workspaceName")->text(), "Mine (not changeable)");
    for (const char* b : { "add", "remove", "up", "down" }) {
        EXPECT_FALSE(tool(b)->isEnabled()) << b;
    }
    // even an edit made another way is not taken
    e->actionList()->setCurrentRow(0);
    // Calls the slot directly, since a click on a disabled button does nothing.
    e->removeAction();
    pressOk();
    EXPECT_EQ(window->fileOperationEntries().size(), 4u);
    EXPECT_FALSE(mine->dirty());
    mine->setReadOnly(false);
}

}  // namespace tst_toolbareditor
