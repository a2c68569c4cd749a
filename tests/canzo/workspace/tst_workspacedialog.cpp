// The workspace dialog, the workspace box of the tool bar, the icon sizes
// after a switch, and workspaces that come with extensions.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "file/cvzipwriter.h"
#include "mastersynthesizer.h"
#include "shortcut.h"
#include "startup.h"
#include "workspace/workspacecombobox.h"
#include "workspace/workspacedialog.h"
#include "workspacetest.h"

namespace tst_workspacedialog {

using namespace Cv;
using namespace CvTest;

// What the name question showed; answer is typed in, or it is cancelled
// when null.
struct NameAsked {
    QString title;
    QString label;
    QString initial;
};

// The step writes through seen when the box appears, so that object has to outlive the script. A
// null answer cancels, while an empty string is accepted as an empty name; the dialog has to cope
// with both.
static ModalScript::Step answerName(const char* answer, NameAsked* seen)
{
    return [answer, seen](QWidget* w) {
        auto d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
        // Read before the answer is typed in, which would overwrite the initial text.
        seen->title = d->windowTitle();
        seen->label = d->labelText();
        seen->initial = d->textValue();
        if (!answer) {
            d->reject();
            return;
        }
        d->setTextValue(answer);
        d->accept();
    };
}

// A test opens the dialog for a new or an existing workspace, sets the boxes and presses Save
// through save(), which also checks how many name questions came up. Each test starts on the
// read-only "Basic".
class WorkspaceDialogs : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // Has to be set before the start, which picks the current workspace from this preference.
        preferences.setPreference("application/workspace", "Basic");
        startWorkspaces();
    }
    // Looks through the top-level widgets, hidden ones included, so a result does not mean that
    // the dialog is open; callers ask isVisible() too. The window reuses one dialog, and a second
    // one fails the test.
    WorkspaceDialog* dialog() const
    {
        WorkspaceDialog* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto d = qobject_cast<WorkspaceDialog*>(w)) {
                EXPECT_EQ(found, nullptr) << "one dialog";
                found = d;
            }
        }
        return found;
    }
    WorkspaceDialog* openDialog(bool edit, const QString& name)
    {
        edit ? window->editWorkspace() : window->createNewWorkspace();
        WorkspaceDialog* d = dialog();
        if (d) {
            // Replaces whatever name the dialog filled in when it opened.
            d->nameLineEdit->setText(name);
        }
        return d;
    }
    // Presses Save while a script answers the boxes it opens.
    static void save(WorkspaceDialog* d, std::vector<ModalScript::Step> steps = {}, int expectedAnswers = 0)
    {
        ModalScript script(std::move(steps));
        // The workspace dialog is still open while its questions are answered. Without this the
        // script would count it as an unexpected window.
        script.setIgnored([](QWidget* w) { return qobject_cast<WorkspaceDialog*>(w) != nullptr; });
        // The click returns after the modal questions are closed, so the counts can be checked
        // right away.
        d->buttonBox->button(QDialogButtonBox::Save)->click();
        EXPECT_EQ(script.answered(), expectedAnswers);
        EXPECT_EQ(script.unexpected(), 0);
    }
};

TEST_F(WorkspaceDialogs, NewWorkspaceFromTheMenuAndForbiddenCharacters)
{
    // "New…" of the workspaces menu opens the dialog in create mode
    QMenu* menu = Workspace::findMenuFromString("menu-workspaces");
    // Showing the menu fills it, so its entries are looked up afterwards.
    window->showWorkspaceMenu();
    QAction* create = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == "New…") {
            create = a;
        }
    }
    ASSERT_NE(create, nullptr);
    create->trigger();
    WorkspaceDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Create New Workspace");
    EXPECT_EQ(d->nameLineEdit->text(), "");
    for (QCheckBox* c : { d->toolbarsCheck, d->menubarCheck, d->prefsCheck, d->componentsCheck }) {
        EXPECT_FALSE(c->isChecked());
    }
    // Connected after the dialog is open, so the count covers the save alone.
    QSignalSpy changed(window.get(), &Cantovia::workspacesChanged);
    // Characters not allowed in a name become underscores: "a/b:c" gives "a_b_c" for the file, the
    // workspace and the preference alike.
    d->nameLineEdit->setText("a/b:c");
    d->toolbarsCheck->setChecked(true);
    save(d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(QFile::exists(userFile("a_b_c")));
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "a_b_c");
    EXPECT_TRUE(WorkspacesManager::currentWorkspace()->saveToolbars());
    EXPECT_EQ(preferences.getString("application/workspace"), "a_b_c");
    EXPECT_GE(changed.count(), 1);
    // Just the tool bars were ticked. The palettes are stored all the same, followed by one
    // element for each of the three bars.
    EXPECT_EQ(childNames(entry(userFile("a_b_c"), "workspace.xml")),
              QStringList({ "PaletteBox", "Toolbar", "Toolbar", "Toolbar" }));
    auto box = window->findChild<WorkspaceComboBox*>();
    EXPECT_EQ(box->currentText(), "a_b_c");

    // the command opens it too
    window->cmd(getAction("create-new-workspace"), "create-new-workspace");
    EXPECT_TRUE(dialog()->isVisible());
    dialog()->close();
}

TEST_F(WorkspaceDialogs, ATakenNameAsksForAnother)
{
    // Names are compared without regard to case, so "basic" clashes with "Basic". The question
    // quotes the name as typed, not the existing one.
    WorkspaceDialog* d = openDialog(false, "basic");
    ASSERT_NE(d, nullptr);
    NameAsked asked;
    save(d, { answerName(nullptr, &asked) }, 1);
    EXPECT_EQ(asked.title, "Read Workspace Name");
    EXPECT_EQ(asked.label, "'basic' does already exist,\nplease choose a different name:");
    EXPECT_EQ(asked.initial, "basic");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(names(WorkspacesManager::workspaces()), QStringList({ "Basic", "Advanced" }));

    NameAsked empty;
    // An empty answer ends like a cancelled one: no workspace is made and the dialog stays open.
    save(d, { answerName("", &empty) }, 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(names(WorkspacesManager::workspaces()), QStringList({ "Basic", "Advanced" }));

    // a second clash asks again; the free answer is taken
    NameAsked first;
    NameAsked second;
    // Answers go through the same checks as the field. "ADVANCED" clashes with "Advanced" and
    // brings up the second question; "mine?" is free and becomes "mine_".
    save(d, { answerName("ADVANCED", &first), answerName("mine?", &second) }, 2);
    EXPECT_EQ(second.label, "'ADVANCED' does already exist,\nplease choose a different name:");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "mine_");
    EXPECT_TRUE(QFile::exists(userFile("mine_")));
}

TEST_F(WorkspaceDialogs, EditingKeepsOrChangesTheName)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), document("")));
    // The file was written behind the manager's back, so the list has to be read again before
    // byName() can find it.
    WorkspacesManager::refreshWorkspaces();
    window->changeWorkspace(byName("Mine"), false);

    WorkspaceDialog* d = openDialog(true, "Mine");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Edit Workspace");
    d->componentsCheck->setChecked(true);
    // No answers are expected here: a workspace that keeps its exact name does not clash with
    // itself.
    save(d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(byName("Mine")->saveComponents());
    // Ticking the components adds the window state to the file, next to the palettes.
    EXPECT_EQ(childNames(entry(userFile("Mine"), "workspace.xml")), QStringList({ "PaletteBox", "State" }));

    // the case alone clashes, with the workspace itself
    d = openDialog(true, "MINE");
    // The dialog takes its boxes from the workspace, so the choice saved above shows again.
    EXPECT_TRUE(d->componentsCheck->isChecked());
    NameAsked asked;
    save(d, { answerName(nullptr, &asked) }, 1);
    EXPECT_EQ(asked.label, "'MINE' does already exist,\nplease choose a different name:");
    EXPECT_TRUE(d->isVisible());

    // The cancelled question left the dialog open with its edit going on, so another name can be
    // tried. The save then renames the file, and the preference follows the new name.
    d->nameLineEdit->setText("Studio");
    save(d);
    EXPECT_FALSE(QFile::exists(userFile("Mine")));
    EXPECT_TRUE(QFile::exists(userFile("Studio")));
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Studio");
    EXPECT_EQ(preferences.getString("application/workspace"), "Studio");
}

TEST_F(WorkspaceDialogs, ReadOnlyWorkspacesAreNotEdited)
{
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
    // "Basic" lies in the share folder and so is read-only. The command may leave no dialog at all
    // or a hidden one; both are accepted.
    window->editWorkspace();
    EXPECT_TRUE(dialog() == nullptr || !dialog()->isVisible());
}

TEST_F(WorkspaceDialogs, GuiPreferencesOfTheNewWorkspace)
{
    const char* key = "ui/canvas/background/wallpaper";
    preferences.setPreference(key, "/settings/paper.png");
    WorkspaceDialog* d = openDialog(false, "Plain");
    // With the preferences box unticked nothing is stored for them, and the local values stay
    // switched off.
    save(d);
    EXPECT_FALSE(preferences.localPreferencesEnabled());
    EXPECT_FALSE(childNames(entry(userFile("Plain"), "workspace.xml")).contains("Preferences"));

    // local values in use are stored; afterwards the map holds the settings'
    preferences.setLocalPreferencesEnabled(true);
    preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
    // Differs from the value in the settings, so the checks can tell which of the two was written
    // and which is in use afterwards. The '&' also shows that the text is escaped in the XML.
    preferences.setLocalPreference(key, "/local/paper & co.png");
    d = openDialog(false, "Local");
    d->prefsCheck->setChecked(true);
    save(d);
    EXPECT_TRUE(preferences.localPreferencesEnabled());
    EXPECT_TRUE(entry(userFile("Local"), "workspace.xml").contains("/local/paper &amp; co.png"));
    EXPECT_EQ(preferences.localPreferenceMap().value(key).toString(), "/settings/paper.png");
    EXPECT_EQ(preferences.getString(key), "/settings/paper.png");
}

TEST_F(WorkspaceDialogs, TheBoxSwitchesWithoutRefillingItself)
{
    auto box = window->findChild<WorkspaceComboBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Basic");
    // Each row carries the path of its workspace file as data.
    EXPECT_EQ(box->itemData(1).toString(), shareFile("Advanced"));
    EXPECT_EQ(box->toolTip(), "Select workspace");
    EXPECT_EQ(box->parentWidget()->objectName(), "workspaces-tools");

    // the current one: nothing happens
    QSignalSpy changed(window.get(), &Cantovia::workspacesChanged);
    // Setting an index in code does not emit activated(), which Qt keeps for a choice by the user,
    // so the signal is sent by hand.
    emit box->activated(0);
    EXPECT_EQ(changed.count(), 0);

    // The index moves before the spy is connected, as a user's pick does. An index signal counted
    // later would then mean that the box had filled itself again.
    box->setCurrentIndex(1);
    QSignalSpy indexes(box, QOverload<int>::of(&QComboBox::currentIndexChanged));
    emit box->activated(1);
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Advanced");
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(indexes.count(), 0) << "refilled during its own switch";
    EXPECT_EQ(box->currentText(), "Advanced");

    // a switch from elsewhere refills it
    window->changeWorkspace(byName("Basic"), false);
    EXPECT_EQ(box->currentText(), "Basic");
}

TEST_F(WorkspaceDialogs, IconSizesFollowThePreferencesAfterASwitch)
{
    // A global shared by all tests in this process, put back at the end.
    const double savedScaling = guiScaling;
    guiScaling = 1.5;
    preferences.setPreference("ui/theme/iconWidth", 25);
    preferences.setPreference("ui/theme/iconHeight", 23);
    window->changeWorkspace(byName("Advanced"), false);
    // Fractions are cut, not rounded: 25 * 1.5 = 37.5 gives 37, and 23 * 1.5 = 34.5 gives 34.
    EXPECT_EQ(window->iconSize(), QSize(37, 34));
    int fixed = 0;
    auto files = window->findChild<QToolBar*>("file-operations");
    for (QAction* a : files->actions()) {
        QWidget* w = files->widgetForAction(a);
        const QString cls = w ? w->metaObject()->className() : QString();
        // Plain tool buttons and separators have no fixed height. The other widgets in the bar,
        // such as boxes, must be exactly 31 high.
        if (!w || cls == "Cv::AccessibleToolButton" || cls == "QToolBarSeparator") {
            continue;
        }
        EXPECT_EQ(w->minimumHeight(), 31) << qPrintable(cls);
        EXPECT_EQ(w->maximumHeight(), 31) << qPrintable(cls);
        ++fixed;
    }
    // Without this the loop would also pass if it had skipped everything.
    EXPECT_GE(fixed, 1);
    auto pitch = window->findChild<QToolBar*>("pitch-tools");
    int iconic = 0;
    for (QAction* a : pitch->actions()) {
        QWidget* w = pitch->widgetForAction(a);
        if (w && w->property("iconic-text").toBool()) {
            EXPECT_EQ(w->maximumHeight(), 31);
            ++iconic;
        }
    }
    EXPECT_EQ(iconic, 1);
    guiScaling = savedScaling;
}

TEST_F(WorkspaceDialogs, ExtensionWorkspacesComeAndGo)
{
    QDir(dir.path()).mkpath("ext");
    preferences.setPreference("application/paths/myExtensions", path("ext"));
    // Written as a loose file first, so that its bytes can be packed into the extension below.
    ASSERT_TRUE(writeWorkspaceFile(path("Jazz.workspace"),
                                   document("<Toolbar name=\"noteInput\"><action>flip</action></Toolbar>")));
    {
        CvZipWriter zip(path("jazz.caxt"));
        zip.addFile("metadata.json", QByteArray("{ \"id\": \"jazzpack\", \"version\": \"1.0\" }"));
        zip.addFile("workspaces/Jazz.workspace", readBytes(path("Jazz.workspace")));
        // Closing completes the archive; its status and the import both depend on that.
        zip.close();
        ASSERT_EQ(zip.status(), CvZipWriter::NoError);
    }
    // The global synthesizer has to exist during the import and the uninstall; it is deleted and
    // cleared at the end.
    synti = synthesizerFactory();
    {
        BoxSeen seen;
        // No question is expected. The step is there so that a message, should one come, is closed
        // and its text appears in the failure output.
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        script.setIgnored([](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            // A box without buttons offers nothing to press, so the script leaves it alone.
            return box && box->buttons().isEmpty();
        });
        EXPECT_TRUE(window->importExtension(path("jazz.caxt")));
        EXPECT_EQ(script.answered(), 0) << qPrintable(seen.title + ": " + seen.text);
    }
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Basic", "Advanced", "Jazz" }));
    // The import switches to the workspace it brought, and the note input bar shows its single
    // entry.
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Jazz");
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "flip" }));
    auto box = window->findChild<WorkspaceComboBox*>();
    EXPECT_EQ(box->count(), 3);

    // Leaves the extension's workspace first, so the one in use is not removed with it.
    window->changeWorkspace(byName("Basic"), false);
    EXPECT_TRUE(window->uninstallExtension("jazzpack"));
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Basic", "Advanced" }));
    EXPECT_EQ(box->count(), 2);
    delete synti;
    synti = nullptr;
    preferences.setPreference("application/paths/myExtensions", QVariant());
}

TEST_F(WorkspaceDialogs, ClosingTheWindowSavesTheCurrentWorkspace)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), document("<Toolbar name=\"noteInput\"/>")));
    WorkspacesManager::refreshWorkspaces();
    window->changeWorkspace(byName("Mine"), false);
    // This change is in the window alone; the file still has an empty note input bar. Finding
    // "flip" in it afterwards shows that writing the settings saved the workspace.
    window->noteInputMenuEntries() = { "tie", "", "flip" };
    window->populateNoteInputMenu();
    window->writeSettings();
    EXPECT_TRUE(entry(userFile("Mine"), "workspace.xml").contains("<action>flip</action>"));
}

}  // namespace tst_workspacedialog
