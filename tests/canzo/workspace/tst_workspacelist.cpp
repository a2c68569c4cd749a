// The list of workspaces over the share, user and extension folders, the
// edited copies of read-only workspaces, the workspaces menu, the global
// files shared by workspaces that leave components out, and failed writes.

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTranslator>

#include "writelimit.h"
#include "palette/paletteworkspace.h"
#include "timeline/timeline.h"
#include "workspace/workspacecombobox.h"
#include "workspacetest.h"

namespace tst_workspacelist {

using namespace Cv;
using namespace CvTest;

// Most tests write workspace files into the user folder, start the manager and then look at three
// things: its lists, the files on disk and the workspaces menu. A change is made with
// touchPalettes() and reaches the disk once the event loop has run.
class WorkspaceList : public WorkspaceTest
{
protected:
    // Sends the signal of a palette change without editing a palette. The current workspace is
    // marked and its save is put off to the next pass of the event loop, so nothing is on disk
    // when this returns.
    void touchPalettes() { emit window->getPaletteWorkspace()->userPaletteChanged(); }
    QMenu* workspacesMenu() const { return Workspace::findMenuFromString("menu-workspaces"); }
    // The menu as the user opens it: entry texts, "|" for the separator,
    // "*" after a checked entry and "-" after a disabled one.
    QStringList openWorkspacesMenu()
    {
        QMenu* menu = workspacesMenu();
        // Fills the menu for the current list and preference; without it the entries could be
        // those of an earlier state.
        window->showWorkspaceMenu();
        QStringList l;
        for (QAction* a : menu->actions()) {
            QString t = a->isSeparator() ? QString("|") : a->text();
            if (a->isChecked()) {
                t += "*";
            }
            if (!a->isEnabled()) {
                t += "-";
            }
            l.append(t);
        }
        return l;
    }
    // A workspace that stores just one tool bar entry, so a test can tell by "tie" in the note
    // input bar that it was loaded.
    QString plainDocument() const { return document("<Toolbar name=\"noteInput\"><action>tie</action></Toolbar>"); }
};

TEST_F(WorkspaceList, BuiltInsFirstEditedCopiesHideTheirBuiltIn)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    ASSERT_TRUE(writeWorkspaceFile(userFile("Basic edited"), plainDocument()));
    WorkspacesManager::refreshWorkspaces();
    // The full list keeps "Basic" beside its edited copy; the visible list, used for the menu,
    // leaves it out. User files follow the built-ins in order of name.
    EXPECT_EQ(names(WorkspacesManager::workspaces()), QStringList({ "Basic", "Advanced", "Basic edited", "Mine" }));
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Advanced", "Basic edited", "Mine" }));
    Workspace* basic = byName("Basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->path(), shareFile("Basic"));
    EXPECT_TRUE(basic->readOnly()) << "share files count as read-only whatever their mode";
    EXPECT_FALSE(byName("Mine")->readOnly());
    EXPECT_EQ(byName("Basic edited")->id(), "Basic edited");
    EXPECT_EQ(byName("Mine")->translatableName(), "");

    // a user file named like the built-in takes over its object
    ASSERT_TRUE(writeWorkspaceFile(userFile("Basic"), plainDocument()));
    WorkspacesManager::refreshWorkspaces();
    // The refresh keeps the object and changes its path, so pointers from before stay usable and
    // the name is not listed twice.
    EXPECT_EQ(byName("Basic"), basic);
    EXPECT_EQ(basic->path(), userFile("Basic"));
    EXPECT_EQ(names(WorkspacesManager::workspaces()).count("Basic"), 1);
}

TEST_F(WorkspaceList, FirstChangeOfBasicMakesItsEditedCopyAndResetGoesBack)
{
    preferences.setPreference("application/workspace", "Basic");
    startWorkspaces();
    Workspace* basic = WorkspacesManager::currentWorkspace();
    ASSERT_EQ(basic->name(), "Basic");
    // Kept to show that editing a built-in leaves the shipped file as it was.
    const QByteArray shipped = readBytes(shareFile("Basic"));
    QSignalSpy changed(window.get(), &Cantovia::workspacesChanged);

    touchPalettes();
    EXPECT_FALSE(QFile::exists(userFile("Basic edited"))) << "saved on the next pass of the event loop";
    // Runs the save that the palette change put off.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(userFile("Basic edited")));
    EXPECT_EQ(readBytes(shareFile("Basic")), shipped);
    // The object for "Basic" itself becomes the edited copy: name, id and path change and it is
    // writable now, but the pointer stays the same.
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), basic);
    EXPECT_EQ(basic->name(), "Basic edited");
    EXPECT_EQ(basic->id(), "Basic edited");
    EXPECT_FALSE(basic->readOnly());
    EXPECT_EQ(preferences.getString("application/workspace"), "Basic edited");
    // the object keeps its place at the front; the built-in is hidden
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Basic edited", "Advanced" }));
    EXPECT_GE(changed.count(), 1);
    // The copy is a user file, so "Edit" and "Delete" are enabled, in contrast to the menu after
    // the reset.
    EXPECT_EQ(openWorkspacesMenu(),
              QStringList({ "Basic edited*", "Advanced", "|", "New…", "Edit", "Delete", "Reset workspace" }));

    window->resetWorkspace();
    EXPECT_FALSE(QFile::exists(userFile("Basic edited")));
    // Asked for again instead of using basic, since the reset may have replaced the object.
    ASSERT_NE(WorkspacesManager::currentWorkspace(), nullptr);
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->path(), shareFile("Basic"));
    EXPECT_EQ(preferences.getString("application/workspace"), "Basic");
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Basic", "Advanced" }));
    EXPECT_EQ(openWorkspacesMenu(),
              QStringList({ "Basic*", "Advanced", "|", "New…", "Edit-", "Delete-", "Reset workspace" }));
}

TEST_F(WorkspaceList, SeveralChangesInOnePassWriteOnce)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    preferences.setPreference("application/workspace", "Mine");
    startWorkspaces();
    Workspace* mine = WorkspacesManager::currentWorkspace();
    ASSERT_EQ(mine->name(), "Mine");
    // With the file gone, its return is the proof of a write.
    ASSERT_TRUE(QFile::remove(userFile("Mine")));
    // Three signals and one direct call ask for a save four times before the event loop runs.
    for (int i = 0; i < 3; ++i) {
        touchPalettes();
    }
    mine->setDirty();
    EXPECT_FALSE(QFile::exists(userFile("Mine")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFile::exists(userFile("Mine")));
    // written once: gone again, it stays gone on later passes
    ASSERT_TRUE(QFile::remove(userFile("Mine")));
    // Two passes, so a further save left in the queue would show up.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(userFile("Mine")));
    // the flag stays: the next change saves again
    EXPECT_TRUE(mine->dirty());
    touchPalettes();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(userFile("Mine")));
    // the file keeps what the workspace stores
    EXPECT_EQ(childNames(entry(userFile("Mine"), "workspace.xml"), "Workspace"), QStringList({ "PaletteBox", "Toolbar", "Toolbar",
                                                                                  "Toolbar" }));
}

TEST_F(WorkspaceList, ExtensionWorkspaceIsReadOnlyAndEditedInTheUserFolder)
{
    preferences.setPreference("application/paths/myExtensions", path("extensions"));
    // The folders below the extensions folder are the extension's id, its version and then
    // "workspaces".
    const QString jazz = path("extensions/jazzpack/1.0/workspaces/Jazz.workspace");
    ASSERT_TRUE(writeWorkspaceFile(jazz, plainDocument()));
    // The file could be written to, so the read-only state checked below comes from where it lies,
    // not from its permissions.
    ASSERT_TRUE(QFileInfo(jazz).isWritable());
    const QByteArray shipped = readBytes(jazz);
    preferences.setPreference("application/workspace", "Jazz");
    startWorkspaces();
    Workspace* w = WorkspacesManager::currentWorkspace();
    ASSERT_EQ(w->name(), "Jazz");
    EXPECT_TRUE(w->readOnly());
    EXPECT_EQ(openWorkspacesMenu(),
              QStringList({ "Basic", "Advanced", "Jazz*", "|", "New…", "Edit-", "Delete-", "Reset workspace" }));
    window->editWorkspace();
    // The command must open nothing for a read-only workspace, so the visible windows are searched
    // for its dialog.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible() && top->objectName() == "WorkspaceDialog");
    }

    touchPalettes();
    QCoreApplication::processEvents();
    EXPECT_EQ(readBytes(jazz), shipped);
    // Neither the edited copy nor a temporary file may be left in the extension's folder.
    EXPECT_EQ(QDir(QFileInfo(jazz).absolutePath()).entryList(QDir::Files), QStringList({ "Jazz.workspace" }));
    EXPECT_TRUE(QFile::exists(userFile("Jazz edited")));
    EXPECT_EQ(w->name(), "Jazz edited");
    EXPECT_EQ(w->translatableName(), "");
    EXPECT_EQ(w->path(), userFile("Jazz edited"));
    EXPECT_EQ(preferences.getString("application/workspace"), "Jazz edited");
    // Unlike a built-in, the extension's workspace stays visible beside its copy. The object in
    // use has become the copy and keeps its place, and the shipped one is listed after it.
    EXPECT_EQ(names(WorkspacesManager::visibleWorkspaces()), QStringList({ "Basic", "Advanced", "Jazz edited", "Jazz" }));
}

TEST_F(WorkspaceList, RenamingAnEditedBuiltInKeepsItsId)
{
    startWorkspaces();
    touchPalettes();
    // The rename below needs the edited copy, which exists after this pass.
    QCoreApplication::processEvents();
    Workspace* w = WorkspacesManager::currentWorkspace();
    ASSERT_EQ(w->name(), "Basic edited");
    w->rename("Studio");
    EXPECT_FALSE(QFile::exists(userFile("Basic edited")));
    EXPECT_TRUE(QFile::exists(userFile("Studio")));
    EXPECT_EQ(w->name(), "Studio");
    // The name and the file change, the id does not, so the workspace can still be recognised as
    // the edited "Basic".
    EXPECT_EQ(w->id(), "Basic edited");
}

TEST_F(WorkspaceList, PreferenceNamingAVanishedWorkspaceStartsOnBasic)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    preferences.setPreference("application/workspace", "Gone");
    // The fallback is the built-in, not the user's own workspace, even though one is there.
    startWorkspaces();
    ASSERT_NE(WorkspacesManager::currentWorkspace(), nullptr);
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
}

// Names the built-ins in another language.
class WorkspaceNames : public QTranslator
{
public:
    // A translator that has loaded no file counts as empty in Qt, so one that translates in code
    // has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "Cv::Workspace") != 0) {
            // A null string means "no translation here", and Qt goes on to the next translator or
            // the source text.
            return QString();
        }
        if (qstrcmp(source, "Basic") == 0) {
            return "Grundlegend";
        }
        if (qstrcmp(source, "Advanced") == 0) {
            return "Fortgeschritten";
        }
        return QString();
    }
};

TEST_F(WorkspaceList, TranslatedMenuChecksByNameTheBoxById)
{
    WorkspaceNames names;
    QCoreApplication::installTranslator(&names);
    preferences.setPreference("application/workspace", "Advanced");
    startWorkspaces();
    // Qt asks the translator installed last first. Installing this one again puts it ahead of any
    // that the start has added.
    QCoreApplication::removeTranslator(&names);
    QCoreApplication::installTranslator(&names);
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "Fortgeschritten");
    auto box = window->findChild<WorkspaceComboBox*>();
    ASSERT_NE(box, nullptr);

    // The preference holds "Advanced", which is the id. The box finds its row by that, but the
    // menu compares the shown name "Fortgeschritten" and so checks neither entry.
    box->updateWorkspaces();
    EXPECT_EQ(box->currentText(), "Fortgeschritten");
    EXPECT_EQ(openWorkspacesMenu().mid(0, 2), QStringList({ "Grundlegend", "Fortgeschritten" }));

    // Now the other way round: the menu finds the translated name and checks it, while the box
    // knows no such id and goes to its first row.
    preferences.setPreference("application/workspace", "Fortgeschritten");
    box->updateWorkspaces();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(openWorkspacesMenu().mid(0, 2), QStringList({ "Grundlegend", "Fortgeschritten*" }));
    QCoreApplication::removeTranslator(&names);
}

TEST_F(WorkspaceList, DeletingTheOnlyUserWorkspaceSwitchesToTheFirst)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    preferences.setPreference("application/workspace", "Mine");
    startWorkspaces();
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "Mine");

    BoxSeen no;
    {
        // The script lives in a block of its own, so it is gone before the next one is set up for
        // the second question.
        ModalScript script({ pressButton(QMessageBox::No, &no) });
        window->deleteWorkspace();
    }
    EXPECT_EQ(no.title, "Are you sure?");
    EXPECT_EQ(no.text, "Do you really want to delete the 'Mine' workspace?");
    // Enter would delete, as "Yes" is the default; the test has to press "No" itself.
    EXPECT_EQ(no.defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(QFile::exists(userFile("Mine")));

    {
        ModalScript script({ pressButton(QMessageBox::Yes) });
        window->deleteWorkspace();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_FALSE(QFile::exists(userFile("Mine")));
    // The first workspace in the list takes over, and the preference is changed with it, so the
    // next start does not look for the deleted one.
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
    EXPECT_EQ(preferences.getString("application/workspace"), "Basic");
    EXPECT_EQ(names(WorkspacesManager::workspaces()), QStringList({ "Basic", "Advanced" }));
}

// the global files

TEST_F(WorkspaceList, WorkspacesWithoutBarsShareTheLastBars)
{
    // Neither file stores any bars, so both use the shared file in the global folder.
    ASSERT_TRUE(writeWorkspaceFile(userFile("One"), document("")));
    ASSERT_TRUE(writeWorkspaceFile(userFile("Two"), document("")));
    preferences.setPreference("application/workspace", "One");
    startWorkspaces();
    // Changed in the window while "One" is current. The switch to "Two" has to carry these bars
    // over.
    window->noteInputMenuEntries() = { "pad-note-8", "", "flip" };
    window->populateNoteInputMenu();
    window->changeWorkspace(byName("Two"), false);
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "pad-note-8", "", "flip" }));
    // a workspace with its own bars leaves the global file alone
    const QByteArray shared = readBytes(globalFile("toolbar.xml"));
    ASSERT_FALSE(shared.isEmpty());
    window->changeWorkspace(byName("Advanced"), false);
    EXPECT_EQ(toolBarEntries("entry-tools").size(), 33);
    window->noteInputMenuEntries() = { "tie" };
    byName("Advanced")->save();
    ASSERT_TRUE(writeWorkspaceFile(userFile("Own"), plainDocument()));
    WorkspacesManager::refreshWorkspaces();
    window->changeWorkspace(byName("Own"), false);
    byName("Own")->save();
    EXPECT_EQ(readBytes(globalFile("toolbar.xml")), shared);
    // and does not read it
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "tie" }));
    window->changeWorkspace(byName("One"), false);
    // The bars come back from the shared file, although other workspaces showed different ones in
    // between.
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "pad-note-8", "", "flip" }));
}

TEST_F(WorkspaceList, BeforeTheFirstSaveReadingKeepsBarsAndLayout)
{
    // No shared files are left, so neither the workspace nor the global folder has bars or a
    // layout to offer.
    QDir(dir.filePath("data/workspaces/global")).removeRecursively();
    ASSERT_TRUE(writeWorkspaceFile(userFile("Bare"), document("")));
    window->noteInputMenuEntries() = { "pad-note-8", "", "flip" };
    window->populateNoteInputMenu();
    window->addDockWidget(Qt::LeftDockWidgetArea, window->timelineDock());
    // Read directly, without the manager and without a switch, so no save of another workspace can
    // create the shared files first.
    Workspace bare;
    bare.setPath(userFile("Bare"));
    bare.read();
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "pad-note-8", "", "flip" }));
    EXPECT_EQ(window->dockWidgetArea(window->timelineDock()), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(window->findChild<QMenu*>("File") != nullptr);
}

TEST_F(WorkspaceList, MenuBarFileIsWrittenOnlyWhenTheWindowIsBuilt)
{
    const QString menubar = globalFile("menubar.xml");
    ASSERT_TRUE(QFile::exists(menubar));
    EXPECT_EQ(childNames(readBytes(menubar), "cantoVia"), QStringList({ "MenuBar" }));
    // Building the window wrote this file. With it removed, a later write by the start, a switch,
    // a save or the settings would bring it back.
    ASSERT_TRUE(QFile::remove(menubar));
    startWorkspaces();
    window->changeWorkspace(byName("Advanced"), false);
    WorkspacesManager::currentWorkspace()->save();
    window->writeSettings();
    EXPECT_FALSE(QFile::exists(menubar));
}

// failed writes

using FileSizeLimit = CvTest::WriteLimit;

TEST_F(WorkspaceList, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    preferences.setPreference("application/workspace", "Mine");
    startWorkspaces();
    Workspace* mine = WorkspacesManager::currentWorkspace();
    // The menu bar and the components make the file longer. It has to be well above the limit of
    // 300 bytes, so that the write fails partway and not before it starts.
    mine->setSaveMenuBar(true);
    mine->setSaveComponents(true);
    ASSERT_TRUE(mine->write());
    const QByteArray good = readBytes(userFile("Mine"));
    ASSERT_GT(good.size(), 600);

    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        // Declared after the script and so destroyed before it: the limit is lifted first.
        FileSizeLimit limit(300);
        EXPECT_FALSE(mine->write());
    }
    EXPECT_EQ(seen.title, "Writing Workspace File");
    EXPECT_EQ(seen.text, "Writing Workspace File\n" + userFile("Mine") + "\nfailed");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // The old content is intact byte for byte, so a failed write does not cut the existing file
    // short. The folder check below shows that no partial file stays behind either.
    EXPECT_EQ(readBytes(userFile("Mine")), good);
    EXPECT_EQ(QDir(dir.filePath("data/workspaces")).entryList(QDir::Files), QStringList({ "Mine.workspace" }));

    // the next start reads the whole arrangement
    startWorkspaces();
    EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Mine");
    // These two choices were stored in the file by the successful write, so a fresh start finds
    // them again.
    EXPECT_TRUE(WorkspacesManager::currentWorkspace()->saveMenuBar());
    EXPECT_TRUE(WorkspacesManager::currentWorkspace()->saveComponents());

    // a global file likewise
    window->noteInputMenuEntries() = Cantovia::_allNoteInputMenuEntries;
    // Written once without a limit and with the full list of entries, which gives a good file of
    // more than 1000 bytes to compare with; the limit of 100 then stops the second write early.
    ASSERT_TRUE(Workspace::writeGlobalToolBar());
    const QByteArray toolbars = readBytes(globalFile("toolbar.xml"));
    ASSERT_GT(toolbars.size(), 1000);
    BoxSeen global;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &global) });
        FileSizeLimit limit(100);
        EXPECT_FALSE(Workspace::writeGlobalToolBar());
    }
    EXPECT_EQ(global.text, "Writing Workspace File\n" + globalFile("toolbar.xml") + "\nfailed");
    EXPECT_EQ(readBytes(globalFile("toolbar.xml")), toolbars);
}

TEST_F(WorkspaceList, ADamagedFileLeavesTheOthersAndTheWindow)
{
    ASSERT_TRUE(writeWorkspaceFile(userFile("Mine"), plainDocument()));
    // Starts with the signature of a zip archive but has no archive behind it, so it fails when it
    // is read, not when it is found.
    ASSERT_TRUE(writeBytes(userFile("Broken"), QByteArray("PK\x03\x04 not really a zip")));
    startWorkspaces();
    // The list is made without rejecting damaged files; the damage comes up on the switch to one.
    EXPECT_EQ(names(WorkspacesManager::workspaces()), QStringList({ "Basic", "Advanced", "Broken", "Mine" }));
    window->changeWorkspace(byName("Mine"), false);
    const QStringList bars = toolBarEntries("entry-tools");
    ASSERT_EQ(bars, QStringList({ "tie" }));

    QStringList warnings;
    // Qt takes a plain function as message handler, so the lambda cannot capture the local list
    // and reaches it through this static pointer.
    static QStringList* seen = nullptr;
    seen = &warnings;
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        // Messages of other types are dropped while this handler is in place.
        if (type == QtWarningMsg && seen) {
            seen->append(m);
        }
    });
    window->changeWorkspace(byName("Broken"), false);
    // Put back before the checks, and the pointer is cleared, so no later message can reach the
    // local list after the test has ended.
    qInstallMessageHandler(old);
    seen = nullptr;
    EXPECT_TRUE(warnings.contains("Workspace file " + userFile("Broken")
                                  + " could not be read; the window keeps its arrangement"))
        << qPrintable(warnings.join('\n'));
    EXPECT_EQ(toolBarEntries("entry-tools"), bars);
    // Leaving the damaged workspace has to work as well, and the good file must still hold its own
    // bar.
    window->changeWorkspace(byName("Mine"), false);
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "tie" }));
}

}  // namespace tst_workspacelist
