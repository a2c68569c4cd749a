// Workspaces on the real window, offscreen: the files written and read back,
// the list of workspaces and switching between them, the global files, the
// dialog, the selector and the workspaces menu.

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QXmlStreamReader>

#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"
#include "timeline/timeline.h"
#include "workspace/workspacecombobox.h"
#include "workspace/workspacedialog.h"
#include "workspacetest.h"
#include "file/xmlwriter.h"

namespace tst_workspaces {

using namespace Cv;
using namespace CvTest;

// Drives the real window through workspaces in both directions: what a save puts into the zipped
// file, and what reading such a file does to the bars, docks, menus, palettes and local
// preferences. Tests that need the manager's list or a current workspace call startWorkspaces
// first; the others point a plain Workspace at a file with setPath and call read. Before most
// reads the window is put into a different arrangement, so that an expectation can only be met by
// what the file brought. The two helpers flatten a menu bar or a menu into strings, which lets one
// comparison cover content and order.
static QStringList menuBarIds(QMenuBar* mb)
{
    QStringList ids;
    for (QAction* a : mb->actions()) {
        ids.append(a->menu() ? Workspace::findStringFromMenu(a->menu()) : a->data().toString());
    }
    return ids;
}

static QStringList menuEntries(QMenu* menu)
{
    QStringList entries;
    for (QAction* a : menu->actions()) {
        // Separators become "|", submenus carry a "menu:" prefix, and plain actions give their
        // visible text rather than their command name. A menu ending in the submenu Loose and a
        // separator thus ends in "menu:Loose", "|".
        entries.append(a->isSeparator() ? QString("|") : a->menu() ? "menu:" + a->menu()->title() : a->text());
    }
    return entries;
}

class WorkspaceFiles : public WorkspaceTest
{
};

// create a workspace, change its bars and docks, switch away and back,
// start again with a new window: the arrangement is back
TEST_F(WorkspaceFiles, ArrangementSurvivesSwitchAndRestart)
{
    // Has to precede startWorkspaces, which picks the current workspace from this preference.
    preferences.setPreference("application/workspace", "Basic");
    startWorkspaces();
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
    // Taken before anything is edited, as the reference for the bar after switching back to Basic.
    const QStringList basicNoteInput = toolBarEntries("entry-tools");

    Workspace* mine = WorkspacesManager::createNewWorkspace("Mine");
    // The flags decide which parts a save includes, so they are set before the first save; bars
    // and docks would otherwise not travel with the workspace.
    mine->setSaveToolbars(true);
    mine->setSaveComponents(true);
    mine->save();
    window->changeWorkspace(mine, false);
    EXPECT_TRUE(mine->saveToolbars());
    ASSERT_EQ(WorkspacesManager::currentWorkspace(), mine);

    // The accessor hands out the window's own list. Assigning to it leaves the visible bar as it
    // was until populateNoteInputMenu rebuilds it.
    window->noteInputMenuEntries() = { "note-input", "pad-note-4", "", "voice-1" };
    window->populateNoteInputMenu();
    auto timeline = window->timelineDock();
    ASSERT_NE(timeline, nullptr);
    window->addDockWidget(Qt::LeftDockWidgetArea, timeline);
    timeline->show();
    auto foto = window->findChild<QToolBar*>("foto-tools");
    window->addToolBar(Qt::RightToolBarArea, foto);
    // The bars and docks were changed directly on the window, so the workspace is marked as
    // changed by hand. Running the event loop then lets the pending save happen before the switch.
    mine->setDirty();
    QCoreApplication::processEvents();
    EXPECT_EQ(preferences.getString("application/workspace"), "Mine");

    // away to Basic: its own bars and its window state from the global file
    window->changeWorkspace(byName("Basic"), false);
    EXPECT_EQ(toolBarEntries("entry-tools"), basicNoteInput);
    // Dock and bar are moved away from where Mine has them. Without this the checks after the
    // switch back could pass with nothing restored.
    window->addDockWidget(Qt::BottomDockWidgetArea, timeline);
    window->addToolBar(Qt::TopToolBarArea, foto);

    window->changeWorkspace(byName("Mine"), false);
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "note-input", "pad-note-4", "", "voice-1" }));
    EXPECT_EQ(window->dockWidgetArea(timeline), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window->toolBarArea(foto), Qt::RightToolBarArea);

    // a new start: the window as built, then the workspace of the preference
    window->writeSettings();
    // The old window is destroyed before the new one is built, and the raw pointer canzo is
    // cleared in between so that it doesn't dangle. Pointers fetched from the old window, timeline
    // and foto, are dead from here on.
    window.reset();
    canzo = nullptr;
    window = std::make_unique<Cantovia>();
    canzo = window.get();
    window->resize(900, 600);
    window->show();
    // The new window starts with the timeline at the bottom, which proves that the left side seen
    // after startWorkspaces comes from the workspace.
    EXPECT_EQ(window->dockWidgetArea(window->timelineDock()), Qt::BottomDockWidgetArea);
    startWorkspaces();
    ASSERT_EQ(WorkspacesManager::currentWorkspace()->name(), "Mine");
    EXPECT_EQ(toolBarEntries("entry-tools"), QStringList({ "note-input", "pad-note-4", "", "voice-1" }));
    EXPECT_EQ(window->dockWidgetArea(window->timelineDock()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>("foto-tools")), Qt::RightToolBarArea);
}

TEST_F(WorkspaceFiles, WrittenFileHoldsContainerAndDocumentInOrder)
{
    startWorkspaces();
    // Local preferences are switched on in the preferences object and not in the workspace, so
    // this needs its own call here and again when the parts are turned off below.
    preferences.setLocalPreferencesEnabled(true);
    Workspace* w = WorkspacesManager::createNewWorkspace("Full");
    w->setSourceWorkspaceName("Advanced");
    w->setSaveToolbars(true);
    w->setSaveMenuBar(true);
    w->setSaveComponents(true);
    ASSERT_TRUE(w->write());
    EXPECT_EQ(w->path(), userFile("Full"));

    EXPECT_EQ(entryNames(w->path()), QStringList({ "META-INF/container.xml", "workspace.xml" }));
    const QByteArray container = entry(w->path(), "META-INF/container.xml");
    EXPECT_EQ(childNames(container, "rootfiles"), QStringList({ "rootfile" }));
    // The match ends in a plain ">", so it expects a separate end tag; a self-closing rootfile
    // element would fail.
    EXPECT_TRUE(container.contains("<rootfile full-path=\"workspace.xml\">")) << container.constData();

    const QByteArray doc = entry(w->path(), "workspace.xml");
    ASSERT_TRUE(doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    EXPECT_TRUE(doc.contains("<cantoVia version=\"3.02\">"));
    EXPECT_EQ(childNames(doc, "cantoVia"), QStringList({ "Workspace" }));
    EXPECT_EQ(childNames(doc, "Workspace"), QStringList({ "source", "PaletteBox", "Toolbar", "Toolbar", "Toolbar",
                                                          "Preferences", "MenuBar", "State" }));
    // One child per key of the local map, so a preference skipped by the writer shows up as a
    // wrong count.
    EXPECT_EQ(childNames(doc, "Preferences").size(), preferences.localPreferenceMap().size());

    // without the components only the palettes are left
    w->setSaveToolbars(false);
    w->setSaveMenuBar(false);
    w->setSaveComponents(false);
    w->setSourceWorkspaceName("");
    preferences.setLocalPreferencesEnabled(false);
    ASSERT_TRUE(w->write());
    EXPECT_EQ(childNames(entry(w->path(), "workspace.xml"), "Workspace"), QStringList({ "PaletteBox" }));
}

// the window's state after reading a document into a fresh workspace
struct ReadCase {
    const char* what;
    // XML placed inside the Workspace element. The three lists after it are the expected result of
    // the read, not input.
    QString children;
    QStringList noteInput;
    QStringList fileOperations;
    QStringList playback;
};

TEST_F(WorkspaceFiles, ToolBarsOfTheDocumentOrTheGlobalFile)
{
    // The complete lists are what a bar gets when the document describes some bar but not this
    // one. Only a document with no bars at all falls back to the global file.
    const QStringList allNote = listOf(Cantovia::_allNoteInputMenuEntries);
    const QStringList allFile = listOf(Cantovia::_allFileOperationEntries);
    const QStringList allPlay = listOf(Cantovia::_allPlaybackControlEntries);
    // the global file the documents without bars fall back to
    window->noteInputMenuEntries() = { "note-input", "pad-note-8" };
    window->fileOperationEntries() = { "file-open" };
    window->playbackControlEntries() = { "play", "", "loop" };
    // Writes the window's present lists, so the three assignments have to come first.
    ASSERT_TRUE(Workspace::writeGlobalToolBar());

    // In the last case "no-such" is unknown and "play" belongs to the playback list, so redo,
    // no-such, play, file-new shrinks to redo, file-new. The bar named "elsewhere" has no effect
    // on the three lists.
    const ReadCase cases[] = {
        { "only the note input bar",
          "<Toolbar name=\"noteInput\"><action>pad-note-4</action><action></action><action>tie</action></Toolbar>",
          { "pad-note-4", "", "tie" }, allFile, allPlay },
        { "no bars", "", { "note-input", "pad-note-8" }, { "file-open" }, { "play", "", "loop" } },
        { "names outside the list dropped, order kept",
          "<Toolbar name=\"fileOperation\"><action>redo</action><action>no-such</action><action>play</action>"
          "<action>file-new</action></Toolbar><Toolbar name=\"elsewhere\"><action>undo</action></Toolbar>",
          allNote, { "redo", "file-new" }, allPlay },
    };
    for (const ReadCase& c : cases) {
        // Emptied for each case, so entries left by the previous one can't satisfy the
        // expectations.
        window->noteInputMenuEntries() = {};
        window->fileOperationEntries() = {};
        window->playbackControlEntries() = {};
        ASSERT_TRUE(writeWorkspaceFile(userFile("Case"), document(c.children)));
        Workspace w;
        w.setPath(userFile("Case"));
        w.read();
        // listOf turns the entries into strings, because comparing lists of const char* directly
        // would compare addresses.
        EXPECT_EQ(listOf(window->noteInputMenuEntries()), c.noteInput) << c.what;
        EXPECT_EQ(listOf(window->fileOperationEntries()), c.fileOperations) << c.what;
        EXPECT_EQ(listOf(window->playbackControlEntries()), c.playback) << c.what;
        // Looks at the bar itself, since the list could be right while the bar is stale. The first
        // case needs 3 entries, the separator included.
        EXPECT_EQ(toolBarEntries("entry-tools").size(), c.noteInput.size()) << c.what;
    }
}

TEST_F(WorkspaceFiles, PalettesNameAndStateFromTheFile)
{
    startWorkspaces();
    PaletteWorkspace* palettes = window->getPaletteWorkspace();
    ASSERT_TRUE(writeWorkspaceFile(userFile("WithPalettes"),
                                   document("<PaletteBox><Palette name=\"One\"/><Palette name=\"Two\"/></PaletteBox>")));
    Workspace withPalettes;
    withPalettes.setPath(userFile("WithPalettes"));
    withPalettes.read();
    EXPECT_EQ(palettes->userPaletteModel()->rowCount(), 2);

    // no palette box: the palettes stay; the state moves the dock
    auto timeline = window->timelineDock();
    window->addDockWidget(Qt::RightDockWidgetArea, timeline);
    timeline->show();
    // The version 0 matters: Qt refuses to restore a state saved under another version number.
    // Base64 makes the binary state fit for XML text.
    const QString state = QString::fromLatin1(window->saveState(0).toBase64());
    window->addDockWidget(Qt::BottomDockWidgetArea, timeline);
    ASSERT_TRUE(writeWorkspaceFile(userFile("Renamed"),
                                   document("<name>Something else</name><State>" + state + "</State>")));
    // The file was written without the manager, so the list has to be scanned again. The workspace
    // is then found under its file name, and the name element inside is ignored.
    WorkspacesManager::refreshWorkspaces();
    Workspace* renamed = byName("Renamed");
    ASSERT_NE(renamed, nullptr) << qPrintable(names(WorkspacesManager::workspaces()).join(','));
    EXPECT_EQ(byName("Something else"), nullptr);
    renamed->read();
    EXPECT_EQ(palettes->userPaletteModel()->rowCount(), 2);
    EXPECT_EQ(window->dockWidgetArea(timeline), Qt::RightDockWidgetArea);
    // Reading sets the save flags from what the file holds: a State element turns components on,
    // and without a Toolbar element the bars stay off.
    EXPECT_TRUE(renamed->saveComponents());
    EXPECT_FALSE(renamed->saveToolbars());
}

TEST_F(WorkspaceFiles, MenuBarRoundTrip)
{
    QMenu* file = Workspace::findMenuFromString("menu-file");
    ASSERT_NE(file, nullptr);
    // a submenu without identifier is left out with its content
    QMenu* loose = file->addMenu("Loose");
    loose->addAction(Workspace::findActionFromString("file-save"));
    file->addSeparator();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(nullptr, &buffer);
        Workspace::writeMenuBar(xml, window->menuBar());
        // Pushes out what the writer still holds, before the buffer's bytes are taken.
        xml.flush();
    }
    const QByteArray written = buffer.data();
    EXPECT_FALSE(written.contains("Loose"));
    EXPECT_TRUE(written.contains("<Menu name=\"menu-file\">"));

    // Recorded now because reading replaces the menus; afterwards the file menu is looked up again
    // by its identifier instead of through the old pointer.
    const QStringList fileBefore = menuEntries(file);
    ASSERT_TRUE(writeWorkspaceFile(userFile("Menus"), document(QString::fromUtf8(written)
                                                                + "<MenuBar><Menu name=\"menu-unheard\"><action>"
                                                                  "file-open</action></Menu></MenuBar>")));
    // the second menu bar wins; its unknown menu is titled with the id
    Workspace w;
    w.setPath(userFile("Menus"));
    w.read();
    EXPECT_TRUE(w.saveMenuBar());
    EXPECT_EQ(menuBarIds(window->menuBar()), QStringList({ "menu-unheard" }));
    ASSERT_NE(Workspace::findMenuFromString("menu-unheard"), nullptr);
    EXPECT_EQ(Workspace::findMenuFromString("menu-unheard")->title(), "menu-unheard");

    // the first one again: the file menu with its separators, without the
    // loose submenu
    ASSERT_TRUE(writeWorkspaceFile(userFile("Menus"), document(QString::fromUtf8(written))));
    // At this point the menu bar holds only "menu-unheard", so the file menu has to be built from
    // the document.
    w.read();
    QMenu* again = Workspace::findMenuFromString("menu-file");
    ASSERT_NE(again, nullptr);
    QStringList expected = fileBefore;
    expected.removeAll("menu:Loose");
    EXPECT_EQ(menuEntries(again), expected);
    // The separator added after Loose was the last entry, and it stays last once the submenu is
    // gone.
    EXPECT_EQ(menuEntries(again).last(), "|");
    EXPECT_EQ(window->findChild<QMenu*>("File"), again) << "the window binds its menus again";
}

TEST_F(WorkspaceFiles, LocalPreferencesRoundTrip)
{
    startWorkspaces();
    struct Value {
        const char* key;
        QVariant value;
    };
    // Chosen to strain the text form: characters that XML must escape, a fraction, a false bool
    // and a colour with its own alpha of 40.
    const Value values[] = {
        { "ui/canvas/background/wallpaper", QString("/tmp/rock & roll <1>.png") },
        { "ui/theme/fontSize", 13.5 },
        { "ui/theme/iconWidth", 31 },
        { "ui/canvas/background/useColor", false },
        { "ui/canvas/background/color", QColor(10, 20, 30, 40) },
    };
    preferences.setLocalPreferencesEnabled(true);
    // Starting from the defaults gives a map with the full set of local keys, whatever ran before.
    preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
    for (const Value& v : values) {
        ASSERT_TRUE(preferences.localPreferenceMap().contains(v.key)) << v.key;
        preferences.setLocalPreference(v.key, v.value);
    }
    // A copy by value, so resetting the map below doesn't touch it.
    const QMap<QString, QVariant> written = preferences.localPreferenceMap();
    Workspace* w = WorkspacesManager::createNewWorkspace("Local");
    ASSERT_TRUE(w->write());

    // elsewhere the values are the settings' again
    preferences.setLocalPreferencesEnabled(false);
    preferences.setLocalPreferenceMap(preferences.getDefaultLocalPreferences());
    // Shows that the written values are really gone, so finding them after the read proves they
    // came from the file.
    EXPECT_NE(preferences.getString("ui/canvas/background/wallpaper"), values[0].value.toString());

    w->read();
    // Local preferences were off before the read; the Preferences element in the file turns them
    // on.
    EXPECT_TRUE(preferences.localPreferencesEnabled());
    EXPECT_EQ(preferences.localPreferenceMap(), written);
    for (const Value& v : values) {
        EXPECT_EQ(preferences.preference(v.key), v.value) << v.key;
    }

    // an empty bool reads true; a key that is not local changes nothing
    const QVariant before = preferences.preference("application/playback/followSong");
    ASSERT_TRUE(writeWorkspaceFile(
        userFile("Odd"),
        document("<Preferences><Preference name=\"ui/canvas/background/useColor\"/>"
                 "<Preference name=\"application/playback/followSong\">0</Preference></Preferences>")));
    // Set to false first, so the true expected below can only come from the empty element.
    preferences.setLocalPreference("ui/canvas/background/useColor", false);
    Workspace odd;
    odd.setPath(userFile("Odd"));
    odd.read();
    EXPECT_EQ(preferences.preference("ui/canvas/background/useColor"), QVariant(true));
    EXPECT_EQ(preferences.preference("application/playback/followSong"), before);
    EXPECT_FALSE(preferences.localPreferenceMap().contains("application/playback/followSong"));
}

}  // namespace tst_workspaces
