// QML plugins written by the tests, run by the real main window on its
// plugin engine, offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMenuBar>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "canzo/notescores.h"
#include "plugintest.h"
#include "canzo/windowtest.h"

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "undo/undo.h"

#include "plugin/api/chord.h"
#include "plugin/api/fractionwrapper.h"
#include "plugin/api/note.h"
#include "plugin/plugindescription.h"
#include "plugin/api/pluginapi.h"
#include "plugin/qmlpluginengine.h"
#include "plugin/api/tie.h"
#include "plugin/api/wrap.h"
#include "plugin/pluginmanager.h"

namespace tst_plugins {

using namespace CvTest;
namespace API = Cv::PluginAPI;

//---------------------------------------------------------
//   runs on a score: saved, reopened, undone
//---------------------------------------------------------

using PluginRuns = PluginTest;

TEST_F(PluginRuns, PlainPluginEditIsOneUndoStepAndSurvivesSaving)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    const int before = score->nmeasures();
    // The text sets no pluginType, which makes this a plain plugin. Its two calls add 2 + 1
    // measures and must end up in a single undo step.
    const QString p = plugin("grow.qml", "onRun: { curScore.appendMeasures(2); curScore.appendMeasures(1) }");
    window->pluginTriggered(p);
    // The command opened around the run must be closed again, or later edits would join it.
    EXPECT_FALSE(score->undoStack()->active());
    ASSERT_EQ(score->nmeasures(), before + 3);

    ASSERT_TRUE(window->saveAs(score, true, path("out.cvcx"), "cvcx"));
    Cv::MasterScore* back = window->readScore(path("out.cvcx"));
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    EXPECT_EQ(back->nmeasures(), before + 3);

    // The argument true means undo. If the two calls had been two steps, the measure count would
    // not be back yet and canUndo would still hold.
    window->undoRedo(true);
    EXPECT_EQ(score->nmeasures(), before);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginRuns, DockRunIsNotBracketed)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // A dock plugin gets no undo bracket around onRun, unlike the plain one above. What it edits
    // there without a command of its own cannot be undone.
    const QString p = plugin("dock.qml", "pluginType: \"dock\"\nwidth: 200; height: 120\n"
                                         "onRun: curScore.appendMeasures(1)");
    window->pluginTriggered(p);
    // no macro was open, so nothing was recorded
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_FALSE(score->undoStack()->canUndo());
}

// newScore changes the current score in the middle of a run. A bracket opened on the old score
// must then be closed on that one, so neither the old nor the made score may be left with an open
// command.
TEST_F(PluginRuns, NewScoreLeavesNoBracketOpen)
{
    Cv::MasterScore* first = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(first, nullptr);
    // An empty type stands for a plain plugin. The second round starts with the score made in the
    // first as the current one.
    for (const char* type : { "dialog", "" }) {
        const QString p = plugin(QString("new%1.qml").arg(type),
                                 QString("pluginType: \"%1\"\nonRun: newScore(\"made\", \"flute\", 3)").arg(type));
        const int count = window->scores().size();
        window->pluginTriggered(p);
        ASSERT_EQ(window->scores().size(), count + 1) << type;
        Cv::MasterScore* made = window->scores().last();
        EXPECT_EQ(made->nmeasures(), 3) << type;
        EXPECT_EQ(window->currentScore(), made) << type;
        EXPECT_FALSE(made->undoStack()->active()) << type;
        EXPECT_FALSE(first->undoStack()->active()) << type;
    }
}

// Each run makes a root object of its own, and the earlier one stays alive and connected when the
// same file runs again.
TEST_F(PluginRuns, PlainPluginsRunTwiceAreBothNotified)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    const QString p = plugin("count.qml", "property int seen: 0\nonScoreStateChanged: seen++");
    window->pluginTriggered(p);
    window->pluginTriggered(p);
    ASSERT_EQ(roots().size(), 2);
    // The runs themselves may already have raised the signal, so the counts are taken here and
    // only the growth by one command is compared.
    const int afterRuns0 = rootValue(0, "seen").toInt();
    const int afterRuns1 = rootValue(1, "seen").toInt();
    command(score);
    EXPECT_EQ(rootValue(0, "seen").toInt(), afterRuns0 + 1);
    EXPECT_EQ(rootValue(1, "seen").toInt(), afterRuns1 + 1);
}

TEST_F(PluginRuns, FilePathIsTheFolder)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    const QString p = plugin("where.qml", "property string seen\nonRun: seen = filePath");
    window->pluginTriggered(p);
    ASSERT_EQ(roots().size(), 1);
    // filePath holds the folder of the plugin without the file name.
    EXPECT_EQ(rootValue(0, "seen").toString(), dir.filePath("plugins"));

    // a bare name is looked up in the working folder
    const QString old = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back before the next assertion,
    // which could leave the test early.
    QDir::setCurrent(dir.filePath("plugins"));
    window->pluginTriggered(QString("where.qml"));
    QDir::setCurrent(old);
    ASSERT_EQ(roots().size(), 2);
    // A bare name has no folder part, so filePath is empty even though the file was found.
    EXPECT_EQ(rootValue(1, "seen").toString(), QString());
}

TEST_F(PluginRuns, PluginNeedingAScoreTellsWhenThereIsNone)
{
    const QString p = plugin("needs.qml", "property bool ran: false\nonRun: ran = true");
    QString text;
    QString title;
    // The script has to be in place before the run, because the message box is modal and
    // pluginTriggered returns only once it is closed. Text and title are copied out while the box
    // still exists.
    ModalScript script({ [&](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        box->accept();
    } });
    window->pluginTriggered(p);
    EXPECT_EQ(text, "No score open.\nThis plugin requires an open score to run.\n");
    EXPECT_EQ(title, "Cantovia");
    // The plugin is turned away before a root object is made for it, so onRun had no chance to
    // run.
    EXPECT_TRUE(roots().isEmpty());
}

TEST_F(PluginRuns, DocksGoToTheirArea)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // The last two rows are the fallback: an unknown area name and an empty one both put the dock
    // on the right.
    const struct {
        const char* area;
        Qt::DockWidgetArea expected;
    } cases[] = {
        { "bottom", Qt::BottomDockWidgetArea },
        { "left", Qt::LeftDockWidgetArea },
        { "top", Qt::TopDockWidgetArea },
        { "middle", Qt::RightDockWidgetArea },
        { "", Qt::RightDockWidgetArea },
    };
    int k = 0;
    for (const auto& c : cases) {
        // The last level of menuPath becomes the dock's window title. Docks of earlier rounds stay
        // open, so the counter keeps the titles apart and the search below finds the right one.
        const QString title = QString("Dock%1").arg(k++);
        const QString p = plugin(title + ".qml", QString("menuPath: \"Plugins.%1\"\npluginType: \"dock\"\n"
                                                         "dockArea: \"%2\"\nwidth: 150; height: 90")
                                                     .arg(title, c.area));
        window->pluginTriggered(p);
        QDockWidget* dock = nullptr;
        for (QDockWidget* d : window->findChildren<QDockWidget*>()) {
            if (d->windowTitle() == title) {
                dock = d;
            }
        }
        ASSERT_NE(dock, nullptr) << c.area;
        EXPECT_EQ(window->dockWidgetArea(dock), c.expected) << c.area;
    }
}

TEST_F(PluginRuns, QuitClosesEveryDockAndDialogOfAnyRun)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    window->pluginTriggered(plugin("dlg.qml", "menuPath: \"Plugins.Dlg\"\npluginType: \"dialog\"\n"
                                              "property int ran: 0\nwidth: 120; height: 80\nonRun: ran++"));
    window->pluginTriggered(plugin("dk.qml", "menuPath: \"Plugins.Dk\"\npluginType: \"dock\"\n"
                                             "width: 120; height: 80"));
    QWindow* dialog = nullptr;
    // The dialog is a QWindow of its own and no child widget of the main window, so it is looked
    // up among the top-level windows, while the dock is found as a child.
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->title() == "Dlg") {
            dialog = w;
        }
    }
    // The guarded pointer turns null when the dock is deleted, which is how the end of the test
    // tells deletion from hiding.
    QPointer<QDockWidget> dock;
    for (QDockWidget* d : window->findChildren<QDockWidget*>()) {
        if (d->windowTitle() == "Dk") {
            dock = d;
        }
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dock.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dock->isVisible());
    // The cast relies on the dialog's window being a QQuickView. The root object is guarded too,
    // to show later that it outlives the closing.
    QPointer<QObject> dialogRoot = static_cast<QQuickView*>(dialog)->rootObject();
    ASSERT_FALSE(dialogRoot.isNull());

    // a third plugin asks to end: every view any run opened closes
    window->pluginTriggered(plugin("end.qml", "onRun: Qt.quit()"));
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletes posted at this level, so they are sent by
    // hand. Otherwise the dock would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dock.isNull());
    EXPECT_FALSE(dialog->isVisible());
    // the dialog is only hidden: its root object lives on
    ASSERT_FALSE(dialogRoot.isNull());
    // The root can still be read, and the count shows that onRun ran once and was not started
    // again by the closing.
    EXPECT_EQ(QQmlProperty::read(dialogRoot, "ran").toInt(), 1);
}

//---------------------------------------------------------
//   registration and menus
//---------------------------------------------------------

class PluginMenus : public PluginTest
{
protected:
    // Only the path is filled in. The menu path is left for registerPlugin to take from the QML
    // file.
    Cv::PluginDescription& describe(const QString& path)
    {
        descriptions.emplace_back(new Cv::PluginDescription);
        descriptions.back()->path = path;
        return *descriptions.back();
    }
    // Writes the plugin file, describes it and registers it in one go. The menu path is pasted
    // into a QML string literal, so a backslash in it must already be escaped for QML.
    Cv::PluginDescription& registered(const QString& name, const QString& menuPath, const QString& folder = "plugins")
    {
        Cv::PluginDescription& d = describe(plugin(name, "menuPath: \"" + menuPath + "\"", folder));
        window->registerPlugin(d);
        return d;
    }
    // A menu is accepted by object name or by title. The search stays with the direct children of
    // the menu bar, so a submenu of the same name is not taken for a top menu. Gives null if there
    // is none.
    QMenu* topMenu(const QString& name)
    {
        for (QMenu* m : window->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (m->objectName() == name || m->title() == name) {
                return m;
            }
        }
        return nullptr;
    }
    // Besides finding the submenu this checks that the title occurs at most once, so every lookup
    // also guards against doubled menus. Gives null if there is none.
    static QMenu* subMenu(QMenu* parent, const QString& title)
    {
        QMenu* found = nullptr;
        int count = 0;
        for (QMenu* m : parent->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (m->title() == title) {
                found = m;
                ++count;
            }
        }
        EXPECT_LE(count, 1) << qPrintable(title);
        return found;
    }
    // Separators are left out. The title of a submenu is included, since a submenu appears in its
    // parent as an action.
    static QStringList texts(QMenu* m)
    {
        QStringList t;
        for (QAction* a : m->actions()) {
            if (!a->isSeparator()) {
                t.append(a->text());
            }
        }
        return t;
    }
    // Held by pointer so that a description keeps its address when the vector grows. The tests go
    // on using references from describe and registered after adding more.
    std::vector<std::unique_ptr<Cv::PluginDescription>> descriptions;
};

// The second path shares the levels Plugins and Notes with the first and must reuse them. A second
// Notes menu would be caught by subMenu.
TEST_F(PluginMenus, LevelsMakeSubmenusOnce)
{
    registered("x.qml", "Plugins.Notes.X");
    registered("y.qml", "Plugins.Notes.Y");
    QMenu* plugins = topMenu("Plugins");
    ASSERT_NE(plugins, nullptr);
    QMenu* notes = subMenu(plugins, "Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(texts(notes), QStringList({ "X", "Y" }));
    EXPECT_EQ(window->registeredPlugins().size(), 2);
    EXPECT_EQ(window->pluginMenuActions().size(), 2);
}

// In the last level, "Second:Between" puts Between in front of the entry Second. If the named
// entry is missing, the new one goes to the end without the prefix, so "Missing:Last" gives Last.
// With two colons the text is no placement and is kept whole.
TEST_F(PluginMenus, ColonPlacesBeforeAnEntry)
{
    registered("a.qml", "Plugins.Tools.First");
    registered("b.qml", "Plugins.Tools.Second");
    registered("c.qml", "Plugins.Tools.Second:Between");
    registered("d.qml", "Plugins.Tools.Missing:Last");
    registered("e.qml", "Plugins.Tools.A:B:C");
    QMenu* tools = subMenu(topMenu("Plugins"), "Tools");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(texts(tools), QStringList({ "First", "Between", "Second", "Last", "A:B:C" }));
}

// With a single level that matches no menu, the level becomes a new, empty top menu and the plugin
// itself gets no entry in it.
TEST_F(PluginMenus, OneUnknownLevelMakesATopMenuBeforeTheLast)
{
    const QList<QAction*> before = window->menuBar()->actions();
    Cv::PluginDescription& d = registered("solo.qml", "Gadgets");
    const QList<QAction*> after = window->menuBar()->actions();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The new menu takes the place before the last one, so the last menu of the bar stays last.
    EXPECT_EQ(after[after.size() - 2]->text(), "Gadgets");
    EXPECT_EQ(after.last(), before.last());
    QMenu* gadgets = topMenu("Gadgets");
    ASSERT_NE(gadgets, nullptr);
    EXPECT_TRUE(gadgets->actions().isEmpty());
    // The plugin's action exists but is not attached to the menu made for it.
    EXPECT_FALSE(d.shortcut.action()->associatedWidgets().contains(gadgets));
}

TEST_F(PluginMenus, EscapedDotStaysInTheLevel)
{
    // Four backslashes here are two in the QML file and one in the menuPath string. The dot behind
    // it does not split, so the levels are Plugins, "A.B" and Go.
    registered("dot.qml", "Plugins.A\\\\.B.Go");
    QMenu* ab = subMenu(topMenu("Plugins"), "A.B");
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(texts(ab), QStringList({ "Go" }));
}

// Removing an entry also removes the menus it leaves empty, upwards level by level, but must stop
// at a menu that still has entries.
TEST_F(PluginMenus, UnregisteringRemovesEmptiedMenus)
{
    Cv::PluginDescription& only = registered("deep.qml", "Plugins.Outer.Inner.Deep");
    registered("keep.qml", "Plugins.Kept.Keep");
    Cv::PluginDescription& kept2 = registered("keep2.qml", "Plugins.Kept.Other");
    QMenu* plugins = topMenu("Plugins");
    ASSERT_NE(subMenu(plugins, "Outer"), nullptr);
    // Outer counts as one entry of Plugins, however deep it is nested. Taking out Deep empties
    // Inner and then Outer, so this count falls by exactly one.
    const int pluginEntries = plugins->actions().size();

    window->unregisterPlugin(only);
    EXPECT_EQ(subMenu(plugins, "Outer"), nullptr);
    EXPECT_EQ(plugins->actions().size(), pluginEntries - 1);
    EXPECT_EQ(window->registeredPlugins().size(), 2);

    // Kept still holds Keep after this, so the menu itself has to stay.
    window->unregisterPlugin(kept2);
    QMenu* kept = subMenu(plugins, "Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(texts(kept), QStringList({ "Keep" }));
    // the action no longer runs the plugin
    EXPECT_EQ(window->registeredPlugins().size(), 1);
    EXPECT_EQ(window->pluginMenuActions().size(), 1);
}

// The files differ only in their folder. The second one gets neither a place in the list nor a
// menu entry.
TEST_F(PluginMenus, OfTwoFilesOfOneNameOnlyTheFirstRegisters)
{
    registered("same.qml", "Plugins.One", "plugins/a");
    Cv::PluginDescription& second = registered("same.qml", "Plugins.Two", "plugins/b");
    EXPECT_EQ(window->registeredPlugins(), QStringList({ dir.filePath("plugins/a/same.qml") }));
    EXPECT_EQ(texts(topMenu("Plugins")).filter("Two"), QStringList());
    // The lookup goes by file name and not by the whole path: the path in plugins/b finds index 0,
    // which is the file in plugins/a.
    EXPECT_EQ(window->pluginIdxFromPath(second.path), 0);
}

TEST_F(PluginMenus, EnabledPluginsOfTheListRegisterAndReturnToRebuiltMenus)
{
    // This is a reference to the manager's own list, so what is appended here is what loadPlugins
    // goes through.
    QList<Cv::PluginDescription>& list = window->pluginManager()->pluginList();
    for (const char* name : { "off", "on" }) {
        Cv::PluginDescription d;
        d.path = plugin(QString(name) + ".qml", QString("menuPath: \"Plugins.Listed.%1\"").arg(name));
        // The load flag decides about registration: "off" is in the list but must get neither an
        // entry nor a place among the registered plugins.
        d.load = QString(name) == "on";
        list.append(d);
    }
    window->loadPlugins();
    EXPECT_EQ(window->registeredPlugins(), QStringList({ dir.filePath("plugins/on.qml") }));
    QMenu* listed = subMenu(topMenu("Plugins"), "Listed");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(texts(listed), QStringList({ "on" }));

    // menus made again lose the entry; the window puts it back without registering again
    listed->clear();
    window->addPluginMenuEntries();
    EXPECT_EQ(texts(listed), QStringList({ "on" }));
    // Putting the entry back must not count as a new registration, so both lists keep their length
    // of one.
    EXPECT_EQ(window->registeredPlugins().size(), 1);
    EXPECT_EQ(window->pluginMenuActions().size(), 1);
    list.clear();
}

TEST_F(PluginMenus, MenuActionRunsItsPlugin)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    Cv::PluginDescription& d = describe(plugin("run.qml", "menuPath: \"Plugins.Run\"\nproperty int runs: 0\nonRun: runs++"));
    window->registerPlugin(d);
    // The shortcut of the description holds the action, so triggering it stands for choosing the
    // menu entry.
    d.shortcut.action()->trigger();
    ASSERT_EQ(roots().size(), 1);
    EXPECT_EQ(rootValue(0, "runs").toInt(), 1);

    // past the end of the list nothing runs
    window->pluginTriggered(int(window->registeredPlugins().size()));
    window->pluginTriggered(-1);
    EXPECT_EQ(roots().size(), 1);
    window->pluginTriggered(0);
    EXPECT_EQ(roots().size(), 2);
}

TEST_F(PluginMenus, LoadPluginRefusesFilesThatAreNoPlugin)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // a registered plugin of the same base name elsewhere
    registered("fix.qml", "Plugins.Other", "plugins/other");
    const QString item = dir.filePath("plain/fix.qml");
    QDir(dir.path()).mkpath("plain");
    ASSERT_TRUE(writeText(item, "import QtQuick 2.0\nItem {}\n"));
    QString found;
    EXPECT_FALSE(window->loadPlugin(item, &found));
    // On refusal the out parameter is left empty, so a caller gets no path to run.
    EXPECT_TRUE(found.isEmpty());
    EXPECT_FALSE(window->loadPlugin(dir.filePath("plain/missing.qml")));
    // A name without the QML suffix is refused too.
    EXPECT_FALSE(window->loadPlugin("fix.txt"));

    // a real plugin found in the user's plugin folder runs by its own path
    Cv::preferences.setPreference("application/paths/myPlugins", dir.filePath("mine"));
    plugin("fix.qml", "property int mine: 7", "mine");
    ASSERT_TRUE(window->loadPlugin("fix.qml", &found));
    EXPECT_EQ(found, dir.filePath("mine/fix.qml"));
    // Running by the found path has to start that very file. The property mine exists only in it
    // and not in the registered plugin of the same name.
    window->pluginTriggered(found);
    ASSERT_EQ(roots().size(), 1);
    EXPECT_EQ(rootValue(0, "mine").toInt(), 7);
}

// Registration looked at the file as it was then, so a run has to check the root type again.
TEST_F(PluginMenus, FileThatBecameNoPluginRunsNothing)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    Cv::PluginDescription& d = registered("turn.qml", "Plugins.Turn");
    ASSERT_TRUE(writeText(d.path, "import QtQuick 2.0\nItem {}\n"));
    // The engine keeps compiled components by their URL. Without clearing them it could run the
    // old content of the file.
    engine()->clearComponentCache();
    // The menu action and the index are both tried. Neither may make a root object or leave a
    // command open.
    d.shortcut.action()->trigger();
    window->pluginTriggered(0);
    EXPECT_TRUE(roots().isEmpty());
    EXPECT_FALSE(score->undoStack()->active());
}

TEST_F(PluginMenus, TranslationBesideThePluginIsInstalled)
{
    const QString lrelease = "/usr/lib/qt5/bin/lrelease";
    // The translation has to be compiled by a Qt tool, so the test is skipped where that tool is
    // not installed.
    if (!QFile::exists(lrelease)) {
        GTEST_SKIP() << "no lrelease";
    }
    QDir(dir.path()).mkpath("plugins/tr/translations");
    // The context name tr is the one the translate call below asks for.
    ASSERT_TRUE(writeText(dir.filePath("plugins/tr/translations/locale_de.ts"),
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"de\"><context><name>tr</name><message>"
                          "<source>Hello plugin</source><translation>Hallo Plugin</translation></message>"
                          "</context></TS>\n"));
    // lrelease writes the compiled locale_de.qm beside its source. Its exit code is checked, since
    // without that file there would be nothing to install.
    ASSERT_EQ(QProcess::execute(lrelease, { "-silent", dir.filePath("plugins/tr/translations/locale_de.ts") }), 0);
    // The language is set before registering, so that it is already known when the plugin's
    // translation is looked for.
    Cv::preferences.setPreference("ui/application/language", "de");
    registered("tr.qml", "Plugins.Tr", "plugins/tr");
    // A second plugin without a translations folder must not push out the translation installed
    // for the first.
    registered("other.qml", "Plugins.Other", "plugins");
    EXPECT_EQ(qApp->translate("tr", "Hello plugin"), "Hallo Plugin");
    EXPECT_EQ(window->registeredPlugins().size(), 2);
}

//---------------------------------------------------------
//   the plugin engine's notifications
//---------------------------------------------------------

using PluginEngine = PluginTest;

// Nothing is connected to the engine's endCmd signal here. A command then leaves no entries in the
// change map, and the depth is back at zero.
TEST_F(PluginEngine, WithoutListenersTheMapStays)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    command(score);
    EXPECT_TRUE(engine()->changes().isEmpty());
    EXPECT_EQ(engine()->depth(), 0);
}

TEST_F(PluginEngine, WithoutScoreFlagsAreTrue)
{
    QMap<QString, QVariant> seen;
    QObject::connect(engine(), &Cv::QmlPluginEngine::endCmd, [&](const QMap<QString, QVariant>& m) { seen = m; });
    // Called with no score open, so the map holds its defaults: the change flags are true, as
    // nothing can be ruled out, and a tick of -1 stands for no layout range.
    window->endCmd();
    EXPECT_EQ(seen.value("selectionChanged"), QVariant(true));
    EXPECT_EQ(seen.value("excerptsChanged"), QVariant(true));
    EXPECT_EQ(seen.value("instrumentsChanged"), QVariant(true));
    EXPECT_EQ(seen.value("startLayoutTick"), QVariant(-1));
    EXPECT_EQ(seen.value("endLayoutTick"), QVariant(-1));
    EXPECT_EQ(seen.value("undoRedo"), QVariant(false));
}

TEST_F(PluginEngine, UndoIsReportedOnce)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    QList<QVariant> undoFlags;
    QList<bool> inHandler;
    // The handler flag is sampled inside the signal, because it is set only for the time of the
    // notification.
    QObject::connect(engine(), &Cv::QmlPluginEngine::endCmd, [&](const QMap<QString, QVariant>& m) {
        undoFlags.append(m.value("undoRedo"));
        inHandler.append(engine()->inScoreChangeActionHandler());
    });
    EXPECT_FALSE(engine()->inScoreChangeActionHandler());
    command(score);
    command(score);
    window->undoRedo(true);
    command(score);
    // The flag belongs to the undo cycle alone. The command after it must report false again.
    EXPECT_EQ(undoFlags, QList<QVariant>({ false, false, true, false }));
    // true only inside an ordinary command that made a step on the score of
    // the cycle before: the first cycle has none before it
    EXPECT_EQ(inHandler, QList<bool>({ false, true, false, true }));
    EXPECT_FALSE(engine()->inScoreChangeActionHandler());
}

TEST_F(PluginEngine, AnotherScoreIsNoContinuation)
{
    Cv::MasterScore* a = openWritten("a.cvcx", scoreXml({ "Flute" }, false));
    Cv::MasterScore* b = openWritten("b.cvcx", scoreXml({ "Oboe" }, false));
    ASSERT_TRUE(a && b);
    QList<bool> inHandler;
    QObject::connect(engine(), &Cv::QmlPluginEngine::endCmd,
                     [&](const QMap<QString, QVariant>&) { inHandler.append(engine()->inScoreChangeActionHandler()); });
    // Either file may be the current one after opening, so the test asks for it and later switches
    // to the other.
    Cv::Score* first = window->currentScore();
    command(first);
    command(first);
    window->setCurrentScoreView(first == b ? 0 : 1);
    ASSERT_NE(window->currentScore(), first);
    command(window->currentScore());
    command(window->currentScore());
    // The two scores give the same pattern twice: the first command after the switch has another
    // score in the cycle before it and is no continuation, the second one is.
    EXPECT_EQ(inHandler, QList<bool>({ false, true, false, true }));
}

TEST_F(PluginEngine, EditInANotificationJoinsTheUsersStep)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    const int measures = score->nmeasures();
    // The handler disarms itself before it edits, because its own endCmd raises the notification
    // again and would otherwise add measures over and over.
    const QString p = plugin("follow.qml", "property bool armed: false\n"
                                           "onScoreStateChanged: if (armed) { armed = false; curScore.startCmd(); "
                                           "curScore.appendMeasures(1); curScore.endCmd() }");
    window->pluginTriggered(p);
    ASSERT_EQ(roots().size(), 1);
    command(score);  // the first cycle has no step before it to join
    // Arming only now keeps the commands before it free of plugin edits.
    QQmlProperty::write(roots().first(), "armed", true);
    // Taken after the first command and before the second, so falling below it takes an undo of
    // the first one.
    const int steps = score->undoStack()->state();
    command(score);
    EXPECT_EQ(score->nmeasures(), measures + 1);
    const QString composer = score->metaTag("composer");
    window->undoRedo(true);
    // one undo takes back the user's command and the plugin's edit
    EXPECT_EQ(score->nmeasures(), measures);
    // The composer tag is what the command itself changed. Had the plugin's edit been a step of
    // its own, this undo would have removed the measure and left the tag.
    EXPECT_NE(score->metaTag("composer"), composer);
    window->undoRedo(true);
    EXPECT_LT(score->undoStack()->state(), steps);
}

TEST_F(PluginEngine, RecursionStopsAtTenWithABox)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // The handler edits without disarming, so each notification leads to the next. The edit
    // property keeps that switched off during the first run.
    const QString p = plugin("loop.qml", "property int seen: 0\nproperty bool edit: false\n"
                                         "onScoreStateChanged: { seen++; if (edit) { curScore.startCmd(); "
                                         "curScore.appendMeasures(1); curScore.endCmd() } }");
    window->pluginTriggered(p);
    ASSERT_EQ(roots().size(), 1);
    Cv::QmlPlugin* root = roots().first();
    // The run itself may have raised the signal, so the counter starts again from zero.
    QQmlProperty::write(root, "seen", 0);
    QQmlProperty::write(root, "edit", true);
    QStringList boxes;
    ModalScript script({ [&](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        boxes.append(box->windowTitle() + "|" + box->text());
        box->accept();
    } });
    command(score);
    // The nesting ends at ten: nine cycles reach the handler, and the tenth shows the box instead
    // of notifying.
    EXPECT_EQ(QQmlProperty::read(root, "seen").toInt(), 9);
    EXPECT_EQ(boxes, QStringList({ "Plugin Error|Score update recursion limit reached (10)" }));
    // The depth must be unwound completely, or the next command would start closer to the limit.
    EXPECT_EQ(engine()->depth(), 0);

    QQmlProperty::write(root, "edit", false);
    QQmlProperty::write(root, "seen", 0);
    // An ordinary command afterwards is notified once and shows no further box, so the stop left
    // nothing behind.
    command(score);
    EXPECT_EQ(QQmlProperty::read(root, "seen").toInt(), 1);
    EXPECT_EQ(script.unexpected(), 0);
}

//---------------------------------------------------------
//   the root object
//---------------------------------------------------------

using PluginRoot = PluginTest;

TEST_F(PluginRoot, Enumerations)
{
    // Strict equality holds only for the same object, so reading the property twice must not build
    // a new one.
    EXPECT_EQ(eval("Element === Element"), QVariant(true));
    // The plain numbers pin values that scripts can see and may use directly, as newElement(20)
    // does below. The rows with a cast check instead that the QML name, such as KEYSIG, leads to
    // the right C++ value.
    const struct {
        const char* expr;
        int value;
    } cases[] = {
        { "Element.NOTE", 20 }, { "Element.MAXTYPE", 107 }, { "Element.INVALID", 0 }, { "Element.CHORD", 93 },
        { "Align.LEFT", 0 },   { "Align.TOP", 0 },        { "Align.CENTER", 10 },  { "Segment.All", -1 },
        { "Segment.BarLineType", 1185 }, { "Beam.INVALID", -1 }, { "Tid.TITLE", 1 }, { "SymId.noSym", 0 },
        { "SymId.lastSym", 2819 }, { "NoteType.INVALID", 255 }, { "LayoutBreak.SECTION", 2 },
        { "Accidental.SHARP", 3 }, { "Accidental.END", 136 }, { "Glissando.STRAIGHT", 0 }, { "Glissando.WAVY", 1 },
        { "GlissandoStyle.PORTAMENTO", 4 },
        { "Element.KEYSIG", int(Cv::ElementType::KEY_SIG) }, { "Element.TIMESIG", int(Cv::ElementType::TIME_SIG) },
        { "Element.NOTEHEAD", int(Cv::ElementType::NOTE_HEAD) },
        { "Element.CHORDLINE", int(Cv::ElementType::CHORD_LINE) },
        { "Element.STAFFTYPE_CHANGE", int(Cv::ElementType::STAFF_TYPE_CHANGE) },
        { "NoteHeadGroup.HEAD_NORMAL", 0 }, { "NoteHeadGroup.HEAD_DIAMOND", 9 }, { "NoteHeadGroup.HEAD_SLASH", 15 },
        { "NoteHeadGroup.HEAD_H_SHARP", 59 }, { "NoteHeadGroup.HEAD_CUSTOM", 60 }, { "NoteHeadGroup.HEAD_GROUPS", 61 },
        { "NoteHeadGroup.HEAD_INVALID", -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.expr).toInt(), c.value) << c.expr;
    }
    // QML cannot change a key
    EXPECT_EQ(eval("(function() { Element.NOTE = 3; return Element.NOTE })()").toInt(), 20);
}

TEST_F(PluginRoot, Fractions)
{
    // The tick values below rest on 480 ticks to a quarter, which makes 1920 to a whole: 1/4 gives
    // 480 and -1/3 gives -640.
    ASSERT_EQ(Cv::Canzo::division, 480);
    // A negative denominator moves its sign to the numerator. Nothing is reduced, so 2/4 stays
    // 2/4.
    EXPECT_EQ(eval("fraction(3, -4).str"), QVariant("-3/4"));
    EXPECT_EQ(eval("fraction(3, -4).numerator"), QVariant(-3));
    EXPECT_EQ(eval("fraction(3, -4).denominator"), QVariant(4));
    EXPECT_EQ(eval("fraction(2, 4).str"), QVariant("2/4"));
    EXPECT_EQ(eval("fraction(1, 4).ticks"), QVariant(480));
    EXPECT_EQ(eval("fraction(-1, 3).ticks"), QVariant(-640));
}

TEST_F(PluginRoot, NewElement)
{
    EXPECT_EQ(eval("newElement(20) === null"), QVariant(true));  // no score
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // Starts after the call without a score, so it holds only the warnings of the two wrong type
    // numbers.
    WarningLog log;
    EXPECT_EQ(eval("newElement(0) === null"), QVariant(true));
    // 107 is Element.MAXTYPE, the first number past the valid types, and 0 is Element.INVALID.
    EXPECT_EQ(eval("newElement(107) === null"), QVariant(true));
    EXPECT_EQ(log.lines, QStringList({ "PluginAPI::newElement: Wrong type ID: 0",
                                       "PluginAPI::newElement: Wrong type ID: 107" }));
    EXPECT_EQ(eval("newElement(20).type"), QVariant(20));
    // A new element belongs to no part of the score yet.
    EXPECT_EQ(eval("newElement(20).parent === null"), QVariant(true));
}

TEST_F(PluginRoot, UnknownCommandAndNullArgumentsDoNothing)
{
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    eval("cmd(\"no-such-command\")");
    // Null is taken without effect: the score stays open and no undo step appears.
    eval("removeElement(null)");
    eval("closeScore(null)");
    EXPECT_EQ(window->scores().size(), 1);
    EXPECT_FALSE(score->undoStack()->canUndo());
    // This call gives scripts no process. A QProcess is declared in QML instead, as ProcessFromQml
    // does.
    EXPECT_EQ(eval("newQProcess() === null"), QVariant(true));
}

TEST_F(PluginRoot, LogFile)
{
    const QString logName = path("plugin.log");
    ASSERT_TRUE(writeText(logName, "old text"));
    // The text x comes before openLog and z after closeLog, so both are missing from the file. log
    // adds no line end, while logn and log2 do: a and b make the line "ab", c and d the line "cd".
    eval("(function() { log(\"x\"); openLog(\"" + logName + "\"); log(\"a\"); logn(\"b\"); log2(\"c\", \"d\");"
         " closeLog(); log(\"z\") })()");
    EXPECT_EQ(readBytes(logName), QByteArray("ab\ncd\n"));
    eval("openLog(\"" + logName + "\")");
    // Opening alone already empties the file, even if nothing is written.
    EXPECT_EQ(readBytes(logName), QByteArray());
}

TEST_F(PluginRoot, ReadScoreOfAnOpenFileIsNull)
{
    const QString p = writeScore("in.cvcx");
    // The score read by the plugin becomes one of the window's scores. It counts as a file that
    // exists, not as a newly created score.
    EXPECT_EQ(eval("readScore(\"" + p + "\", true).title"), QVariant("Piece"));
    EXPECT_EQ(window->scores().size(), 1);
    EXPECT_FALSE(window->scores().first()->created());
    // The same path is open by now, so the second call gives null and adds no second copy.
    EXPECT_EQ(eval("readScore(\"" + p + "\", true) === null"), QVariant(true));
    EXPECT_EQ(window->scores().size(), 1);
}

TEST_F(PluginRoot, ProcessFromQml)
{
    // The process has to finish before its output is read. The byte array is turned into a string
    // inside the script, and trimmed removes the line end of echo.
    const QVariant out = eval("(function() { var p = proc; p.start(\"echo hello plugin\"); p.waitForFinished();"
                              " return String(p.readAllStandardOutput()) })()",
                              "property var proc: QProcess {}");
    EXPECT_EQ(out.toString().trimmed(), "hello plugin");
}

TEST_F(PluginRoot, VersionAndDpi)
{
    EXPECT_EQ(eval("canzoDPI"), QVariant(360.0));
    // Two decimal digits each are kept for minor and update: parts 1, 2 and 3 would give 10203.
    EXPECT_EQ(eval("canzoVersion === canzoMajorVersion * 10000 + canzoMinorVersion * 100 + canzoUpdateVersion"),
              QVariant(true));
    EXPECT_GT(eval("canzoVersion").toInt(), 0);
}

TEST_F(PluginRoot, EnumerationsCannotBeCreated)
{
    engine();
    for (const char* type : { "Cv", "CantoviaEnum" }) {
        // These names are registered only for their enumerations. Creating an object must give
        // null and an error text that says so.
        QQmlComponent c(engine());
        c.setData(QString("import QtQuick 2.0\nimport Cantovia 3.0\n%1 {}\n").arg(type).toUtf8(), QUrl());
        std::unique_ptr<QObject> o(c.create());
        EXPECT_EQ(o, nullptr) << type;
        EXPECT_TRUE(c.errorString().contains("enumeration")) << qPrintable(c.errorString());
    }
}

//---------------------------------------------------------
//   wrappers
//---------------------------------------------------------

using PluginWrappers = PluginTest;

TEST_F(PluginWrappers, WrapperClassesAndIdentity)
{
    Cv::MasterScore* score = openTiedScore();
    ASSERT_NE(score, nullptr);
    // The test relies on the order of the first three segments: a note, a second note tied to it,
    // and a rest.
    Cv::Segment* seg = score->firstMeasure()->first(Cv::SegmentType::ChordRest);
    ASSERT_NE(seg, nullptr);
    auto* chord = static_cast<Cv::Chord*>(seg->element(0));
    ASSERT_EQ(chord->type(), Cv::ElementType::CHORD);
    Cv::Note* note = chord->notes().front();
    Cv::Note* second = static_cast<Cv::Chord*>(seg->next(Cv::SegmentType::ChordRest)->element(0))->notes().front();
    ASSERT_NE(second->tieBack(), nullptr);
    // Both notes must point to the same tie object, so the checks from either end speak of one
    // tie.
    ASSERT_EQ(note->tieFor(), second->tieBack());
    Cv::Element* rest = seg->next(Cv::SegmentType::ChordRest)->next(Cv::SegmentType::ChordRest)->element(0);
    ASSERT_EQ(rest->type(), Cv::ElementType::REST);

    QJSValue global = engine()->globalObject();
    // The engine takes over the wrapper, which has no parent, and collects it later. The element
    // behind it stays with the score.
    global.setProperty("n", engine()->newQObject(API::wrap(second, API::Ownership::SCORE_OWNED)));
    global.setProperty("r", engine()->newQObject(API::wrap(rest, API::Ownership::SCORE_OWNED)));
    // The cast selects the general form of wrap, which picks the wrapper class by the element's
    // type.
    global.setProperty("c", engine()->newQObject(API::wrap(static_cast<Cv::Element*>(chord), API::Ownership::SCORE_OWNED)));

    // Gives the C++ class behind a script expression, or "null" if there is no object, which shows
    // the class really chosen and not merely the declared type.
    auto className = [this](const QString& expr) {
        QJSValue v = engine()->evaluate(expr);
        QObject* o = v.toQObject();
        return o ? QString(o->metaObject()->className()) : QString("null");
    };
    EXPECT_EQ(className("n"), "Cv::PluginAPI::Note");
    EXPECT_EQ(className("n.parent"), "Cv::PluginAPI::Chord");
    EXPECT_EQ(className("r"), "Cv::PluginAPI::ChordRest");
    EXPECT_EQ(className("n.tieBack"), "Cv::PluginAPI::Tie");
    EXPECT_EQ(className("n.tieBack.parent"), "Cv::PluginAPI::Note");
    // a tie reached by the element form (a parent, a list item) is a plain element
    global.setProperty("t", engine()->newQObject(API::wrap(static_cast<Cv::Element*>(second->tieBack()),
                                                           API::Ownership::SCORE_OWNED)));
    EXPECT_EQ(className("t"), "Cv::PluginAPI::Element");
    // The script has no name for the tie type here, so the placeholder is replaced by its number
    // before evaluation.
    EXPECT_TRUE(engine()->evaluate(QString("t.is(n.tieBack) && t.type === Element_TIE").replace(
                                       "Element_TIE", QString::number(int(Cv::ElementType::TIE))))
                    .toBool());
    // n is the second note, where the tie ends, so it has a tie back and none forward.
    EXPECT_EQ(className("n.tieForward"), "null");
    EXPECT_EQ(className("c.notes[0]"), "Cv::PluginAPI::Note");
    // An index past the end of the list gives null.
    EXPECT_EQ(className("c.notes[5]"), "null");
    EXPECT_EQ(engine()->evaluate("c.notes.length").toInt(), 1);

    // Every read of parent makes a new wrapper, so === fails even for the same chord. Scripts have
    // to compare with is.
    EXPECT_TRUE(engine()->evaluate("n.parent !== n.parent && n.parent.is(n.parent)").toBool());
    EXPECT_FALSE(engine()->evaluate("n.parent.is(null)").toBool());
    // The parent of n is the second chord, while c is the first.
    EXPECT_FALSE(engine()->evaluate("n.parent.is(c)").toBool());
    // The tie's parent is the first note and that note's parent the first chord, so a note is
    // compared with its own chord here and must differ.
    EXPECT_TRUE(engine()->evaluate("c.notes[0].is(n.tieBack.parent.parent) === false && n.is(n)").toBool());

    // the mixed wrapper of a measure repeat is a chord-rest too
    std::unique_ptr<Cv::Element> repeat(Cv::Element::create(Cv::ElementType::REPEAT_MEASURE, score));
    ASSERT_NE(repeat, nullptr);
    API::Element* w = API::wrap(repeat.get(), API::Ownership::SCORE_OWNED);
    EXPECT_STREQ(w->metaObject()->className(), "Cv::PluginAPI::ChordRest");
    // This wrapper was not handed to the script engine, so it is deleted by hand, before the
    // repeat element it points to goes.
    delete w;
}

TEST_F(PluginWrappers, SpatiumFollowsTheStaff)
{
    Cv::MasterScore* score = openTiedScore();
    ASSERT_NE(score, nullptr);
    // Scaling the staff makes the note's spatium differ from the score's. At equal sizes the test
    // could not tell which of them the wrapper uses.
    score->staff(0)->staffType(Cv::Fraction(0, 1))->setUserMag(1.5);
    Cv::Note* note = static_cast<Cv::Chord*>(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0))
                         ->notes()
                         .front();
    ASSERT_DOUBLE_EQ(note->spatium(), 1.5 * score->spatium());
    // The element stores raw units and the wrapper speaks in spatium. With a score spatium of 10
    // the note's is 15, so x is 30 and reads as 2, where dividing by the score's value would give
    // 3.
    note->setOffset(QPointF(2 * note->spatium(), -1 * note->spatium()));
    std::unique_ptr<API::Note> w(API::wrap<API::Note>(note, API::Ownership::SCORE_OWNED));
    EXPECT_EQ(w->get(Cv::Pid::OFFSET).toPointF(), QPointF(2, -1));
    // The way back multiplies by the same note spatium, so 4 is stored as four of them.
    w->set(Cv::Pid::OFFSET, QPointF(4, 0));
    EXPECT_DOUBLE_EQ(note->offset().x(), 4 * note->spatium());
}

TEST_F(PluginWrappers, FractionPropertyRefusesOtherValues)
{
    Cv::MasterScore* score = openTiedScore();
    ASSERT_NE(score, nullptr);
    Cv::Measure* m = score->firstMeasure();
    std::unique_ptr<API::Element> w(API::wrap(static_cast<Cv::Element*>(m), API::Ownership::SCORE_OWNED));
    const Cv::Pid pid = Cv::Pid::TIMESIG_NOMINAL;
    ASSERT_EQ(Cv::propertyType(pid), Cv::PropertyValueType::FRACTION);
    const Cv::Fraction before = m->getProperty(pid).value<Cv::Fraction>();
    // A number and a text that looks like a fraction are both refused. The only effect is one
    // warning, and the property keeps its value.
    for (const QVariant& v : { QVariant(3), QVariant("3/8") }) {
        WarningLog log;
        w->set(pid, v);
        EXPECT_EQ(log.lines, QStringList({ "ScoreElement::set: trying to assign value of wrong type to fractional property" }));
        EXPECT_TRUE(m->getProperty(pid).value<Cv::Fraction>().identical(before));
    }
    // Reading gives a new wrapper object inside the variant. No script engine holds it here, so
    // the test deletes it itself.
    auto* f = qvariant_cast<API::FractionWrapper*>(w->get(pid));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->fraction().identical(before));
    delete f;
}

TEST_F(PluginWrappers, StyledPropertyBecomesUnstyledWithUndo)
{
    NoteScore ns;
    ns.chordSymbol = true;
    Cv::MasterScore* score = openWritten("harmony.cvcx", noteScoreXml(ns));
    ASSERT_NE(score, nullptr);
    // The chord symbol hangs on the first segment as an annotation. It is the element called note
    // below.
    const auto& annotations = score->firstMeasure()->first(Cv::SegmentType::ChordRest)->annotations();
    ASSERT_EQ(annotations.size(), 1u);
    Cv::Element* note = annotations.front();
    ASSERT_EQ(note->type(), Cv::ElementType::HARMONY);
    Cv::Pid styled = Cv::Pid::END;
    // Takes the first property that still follows the style, so the test is not tied to one of
    // them. Fractions are left out because they travel in wrapper objects.
    for (int i = 0; i < int(Cv::Pid::END); ++i) {
        if (note->propertyFlags(Cv::Pid(i)) == Cv::PropertyFlags::STYLED
            && Cv::propertyType(Cv::Pid(i)) != Cv::PropertyValueType::FRACTION) {
            styled = Cv::Pid(i);
            break;
        }
    }
    ASSERT_NE(styled, Cv::Pid::END);
    const QVariant before = note->getProperty(styled);
    std::unique_ptr<API::Element> w(API::wrap(note, API::Ownership::SCORE_OWNED));
    score->startCmd();
    // Writes back the value just read. Even without a change of value the property counts as set
    // by hand and stops following the style.
    w->set(styled, w->get(styled));
    score->endCmd();
    EXPECT_EQ(note->propertyFlags(styled), Cv::PropertyFlags::UNSTYLED);
    window->undoRedo(true);
    // The undo must bring back the flag as well as the value, otherwise the element would stay cut
    // off from its style.
    EXPECT_EQ(note->propertyFlags(styled), Cv::PropertyFlags::STYLED);
    EXPECT_EQ(note->getProperty(styled), before);
}

TEST_F(PluginWrappers, PluginOwnedElementsGoWithTheirWrapper)
{
    Cv::MasterScore* score = openTiedScore();
    ASSERT_NE(score, nullptr);
    Cv::Note* made = nullptr;
    {
        // A score has to be open for this, since newElement gives null without one.
        API::Element* w = API::PluginAPI().newElement(20);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ownership(), API::Ownership::PLUGIN_OWNED);
        made = static_cast<Cv::Note*>(w->element());
        EXPECT_EQ(made->parent(), nullptr);
        // changes on it make no undo step
        const int state = score->undoStack()->state();
        // The change is made inside a command on purpose: the undo state must stay the same even
        // where a score's own element would be recorded.
        score->startCmd();
        w->set(Cv::Pid::VISIBLE, false);
        score->endCmd();
        EXPECT_FALSE(made->visible());
        EXPECT_EQ(score->undoStack()->state(), state);
        QPointer<QObject> guard(w);
        // The returned script value is dropped at once, so nothing refers to the wrapper and the
        // next collection may take it.
        engine()->newQObject(w);  // owned by the script engine now
        engine()->collectGarbage();
        // The collector deletes the object through a deferred delete, which has to be delivered
        // before the guard can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    // an element the score took stays when its wrapper goes
    Cv::Note* kept = static_cast<Cv::Chord*>(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0))
                         ->notes()
                         .front();
    // The same steps with a score-owned wrapper: the wrapper must go just as before, but without
    // taking the element along.
    API::Note* w = API::wrap<API::Note>(kept, API::Ownership::SCORE_OWNED);
    QPointer<QObject> guard(w);
    engine()->newQObject(w);
    engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // Reads the note after its wrapper is gone. Pitch 60 shows that it is still intact.
    EXPECT_EQ(kept->pitch(), 60);
}

}  // namespace tst_plugins
