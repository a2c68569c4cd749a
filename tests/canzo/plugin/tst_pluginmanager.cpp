// The plugin manager: the list file "plugins.xml", the scan of the plugin
// folders and the dialog, driven offscreen on the real main window with
// plugins written by the tests.

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>

#include "writelimit.h"
#include "plugintest.h"
#include "canzo/windowtest.h"

#include "plugin/pluginmanager.h"
#include "scorestate.h"
#include "shortcut.h"
#include "prefs/shortcutcapturedialog.h"

namespace tst_pluginmanager {

using namespace CvTest;
using Cv::PluginDescription;
using Cv::PluginManager;

// Follows plugins from the folder scan through the dialog and the list file to their entries in
// the main window's menu. The tests write small plugins, open the dialog by its menu action, tick
// rows with the keyboard and press OK or Cancel. Then they compare the list in memory, the file
// data/plugins.xml and the plugins the window has registered. restart() builds the window again
// over the same data, to show what survives. The list keeps its own order while the rows are
// sorted, so a plugin is looked up by path or row text and not by a shared index.
class PluginManagerTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        // The scan looks in two places: the folder named by this preference and data/plugins. Both
        // exist before a test starts to write plugins.
        Cv::preferences.setPreference("application/paths/myPlugins", dir.filePath("myplugins"));
        QDir(dir.path()).mkpath("myplugins");
        QDir(dir.path()).mkpath("data/plugins");
    }
    void TearDown() override
    {
        // Both flags are global and outlive the window. A shortcut defined but not saved would
        // leave dirty set and break a later test that expects it to be clear.
        Cv::Shortcut::dirty = false;
        Cv::useFactorySettings = false;
        PluginTest::TearDown();
    }

    // Asked of the window each time because restart() replaces the window. A pointer taken before
    // a restart must not be used after it.
    PluginManager* manager() { return window->pluginManager(); }
    QString listFile() const { return dir.filePath("data/plugins.xml"); }
    // A plugin with a menu entry under "Plugins" named after the file.
    QString menuPlugin(const QString& name, const QString& folder = "myplugins", const QString& more = QString())
    {
        // Version and description follow from the file name, so a test can tell plugins apart
        // without extra data: "two.qml" gets version 1.3 for its three letters and "About two",
        // "good.qml" gets 1.4. The text in more is added as further members of the root object.
        const QString base = QFileInfo(name).completeBaseName();
        return plugin(name, "menuPath: \"Plugins." + base + "\"\nversion: \"1." + QString::number(base.size())
                                + "\"\ndescription: \"About " + base + "\"\n" + more,
                      folder);
    }
    QStringList listedPaths()
    {
        QStringList paths;
        for (const PluginDescription& d : manager()->pluginList()) {
            paths.append(d.path);
        }
        return paths;
    }
    PluginDescription* listed(const QString& path)
    {
        // The result points into the manager's own list, so it shows later changes of that entry.
        // Fetch it again after a scan, a reload or a restart, which may change the list itself. It
        // is null when the path is not listed.
        for (PluginDescription& d : manager()->pluginList()) {
            if (d.path == path) {
                return &d;
            }
        }
        return nullptr;
    }
    // Opens the dialog as the menu command does.
    PluginManager* openDialog()
    {
        QAction* a = Cv::getAction("plugin-manager");
        EXPECT_NE(a, nullptr);
        if (a) {
            a->trigger();
        }
        EXPECT_TRUE(manager()->isVisible());
        return manager();
    }
    QStringList rowTexts()
    {
        QStringList t;
        for (int i = 0; i < manager()->pluginListWidget->count(); ++i) {
            t.append(manager()->pluginListWidget->item(i)->text());
        }
        return t;
    }
    QListWidgetItem* row(const QString& text)
    {
        // Expects exactly one row, so two plugins of the same name fail here. value(0) gives null
        // for an empty result, where at(0) would be out of range.
        const QList<QListWidgetItem*> found = manager()->pluginListWidget->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << qPrintable(text);
        return found.value(0);
    }
    // Ticks or unticks a row's box with the keyboard.
    void toggleRow(const QString& text)
    {
        QListWidget* list = manager()->pluginListWidget;
        // Space acts on the current item of the list that has the focus, so both are set first.
        // The row stays current afterwards, and the detail fields and shortcut buttons then refer
        // to it.
        list->setCurrentItem(row(text));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
    }
    void clickOk() { manager()->buttonBox->button(QDialogButtonBox::Ok)->click(); }
    void clickCancel() { manager()->buttonBox->button(QDialogButtonBox::Cancel)->click(); }
    QMenu* pluginsMenu()
    {
        for (QMenu* m : window->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Matched by object name, as the visible title may be translated or hold a shortcut
            // mark. Without such a menu pluginsMenuTexts() returns an empty list.
            if (m->objectName() == "Plugins") {
                return m;
            }
        }
        return nullptr;
    }
    QStringList pluginsMenuTexts()
    {
        QStringList t;
        if (QMenu* m = pluginsMenu()) {
            for (QAction* a : m->actions()) {
                if (!a->isSeparator() && !a->text().isEmpty()) {
                    t.append(a->text());
                }
            }
        }
        return t;
    }
    // The main window made again over the same data and settings, as at the
    // next start.
    void restart()
    {
        Cv::scriptTestMode = true;
        // Takes the first tab each time, since the remaining ones move up when it goes.
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
        // The global pointer is cleared before its window is destroyed and set again only when the
        // new one is complete, so it never points to a dead window.
        Cv::canzo = nullptr;
        // The old window has to be gone before the new one is built. Assigning the result of
        // make_unique directly would construct the second while the first still exists.
        window.reset();
        window = std::make_unique<Cv::Cantovia>();
        Cv::canzo = window.get();
        window->resize(900, 600);
        window->show();
    }
};

//---------------------------------------------------------
//   the list file
//---------------------------------------------------------

using PluginListFile = PluginManagerTest;

TEST_F(PluginListFile, ChoicesOfTheDialogAreWrittenAndSurviveARestart)
{
    const QString two = menuPlugin("two.qml");
    const QString none = menuPlugin("none.qml");
    openDialog();
    ASSERT_EQ(rowTexts(), QStringList({ "none", "two" }));
    // Besides setting the flag this makes "two" the current row, which is the one defineShortcut()
    // works on.
    toggleRow("two");
    manager()->defineShortcut(1, QKeySequence("Ctrl+Alt+F7"));
    // This is one sequence of two strokes. It is added to the keys already there, so the plugin
    // ends up with two sequences and the file with two <seq> elements, not three.
    manager()->defineShortcut(1, QKeySequence("Ctrl+Alt+F8, Ctrl+Alt+F9"));
    EXPECT_EQ(manager()->pluginName->text(), "two");
    EXPECT_EQ(manager()->pluginVersion->text(), "1.3");
    EXPECT_EQ(manager()->pluginDescription->toPlainText(), "About two");
    EXPECT_EQ(manager()->pluginShortcut->text(),
              Cv::Shortcut::keySeqToString(QKeySequence("Ctrl+Alt+F7"), QKeySequence::NativeText) + "; "
                  + Cv::Shortcut::keySeqToString(QKeySequence("Ctrl+Alt+F8, Ctrl+Alt+F9"), QKeySequence::NativeText));
    clickOk();
    EXPECT_FALSE(manager()->isVisible());

    const QString text = QString::fromUtf8(readBytes(listFile()));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"))
        << qPrintable(text);
    const int twoAt = text.indexOf("<path>" + two + "</path>");
    const int noneAt = text.indexOf("<path>" + none + "</path>");
    ASSERT_GE(twoAt, 0);
    ASSERT_GE(noneAt, 0);
    // Cuts out the text from the plugin's path to the end of its entry, so the checks below hold
    // whichever plugin is written first.
    const QString twoEntry = text.mid(twoAt, text.indexOf("</Plugin>", twoAt) - twoAt);
    const QString noneEntry = text.mid(noneAt, text.indexOf("</Plugin>", noneAt) - noneAt);
    EXPECT_TRUE(twoEntry.contains("<load>1</load>")) << qPrintable(twoEntry);
    EXPECT_TRUE(twoEntry.contains("<version>1.3</version>"));
    EXPECT_TRUE(twoEntry.contains("<description>About two</description>"));
    EXPECT_TRUE(twoEntry.contains("<key>plugin-run</key>"));
    EXPECT_EQ(twoEntry.count("<seq>"), 2) << qPrintable(twoEntry);
    // A plugin that is not ticked stays in the file with flag 0, and an entry without keys gets no
    // <SC> element.
    EXPECT_TRUE(noneEntry.contains("<load>0</load>")) << qPrintable(noneEntry);
    EXPECT_FALSE(noneEntry.contains("<SC>")) << qPrintable(noneEntry);

    // at the next start the enabled plugin is back in the menu with its keys
    restart();
    EXPECT_EQ(window->registeredPlugins(), QStringList({ two }));
    // The menu holds other entries too, so only the two names of this test are kept for the
    // comparison.
    EXPECT_EQ(pluginsMenuTexts().filter(QRegularExpression("^(two|none)$")), QStringList({ "two" }));
    PluginDescription* d = listed(two);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->shortcut.key(), QByteArray("plugin-run"));
    EXPECT_EQ(d->shortcut.state(), 0x1FFFEu);
    ASSERT_EQ(d->shortcut.keys().size(), 2);
    // The keys must reach the action as well as the description, because the action is what
    // answers the key press below.
    EXPECT_EQ(d->shortcut.action()->shortcuts(), d->shortcut.keys());

    // the key runs the plugin in the main window
    Cv::MasterScore* score = openWritten("in.cvcx", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // The root objects of earlier runs stay in the engine, so the run is recognised by one more
    // object and not by a fixed number.
    const int runs = roots().size();
    window->activateWindow();
    // Shortcuts fire only in an active window, and activation comes as an event, so it is waited
    // for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(roots().size(), runs + 1);
}

TEST_F(PluginListFile, ReadingTakesWhatItCanAndDropsTheRest)
{
    // one entry per case; the expected load flag, or nothing when dropped
    struct Case {
        const char* name;
        const char* entry;
        int load;  // -1: not listed
    };
    // None of these files exists on disk, so reading checks the path's suffix but not the file.
    // The flag is read as a number: 2 counts as on, while "yes" is no number and counts as off.
    // Suffixes match with their exact case, so "upper.QML" is dropped like the text file. The last
    // entry has its elements in another order, an unknown one among them, and a foreign shortcut
    // key.
    const Case cases[] = {
        { "two", "<path>%1/two.qml</path><load>2</load>", 1 },
        { "yes", "<path>%1/yes.qml</path><load>yes</load>", 0 },
        { "zero", "<path>%1/zero.qml</path><load>0</load><version>0.9</version>", 0 },
        { "upper", "<path>%1/upper.QML</path><load>1</load>", -1 },
        { "text", "<path>%1/text.txt</path><load>1</load>", -1 },
        { "other", "<load>1</load><Color>red</Color><path>%1/other.qml</path>"
                   "<SC><key>file-open</key><seq>Ctrl+Alt+K</seq><seq>Ctrl+Alt+L</seq></SC>", 1 },
    };
    const QString folder = dir.filePath("myplugins");
    // The version 9 does not keep the file from being read. Only plugins directly below the root
    // element count, so the one inside <Other> must not be listed.
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"9\"><Other><Plugin><path>"
                  + folder + "/skipped.qml</path></Plugin></Other>";
    for (const Case& c : cases) {
        xml += "<Plugin>" + QString(c.entry).arg(folder) + "</Plugin>";
    }
    xml += "</cantoVia>\n";
    ASSERT_TRUE(writeText(listFile(), xml));

    // A manager of its own reads the same file, so the list of the main window's manager stays out
    // of the test.
    PluginManager m;
    ASSERT_TRUE(m.readPluginList());
    QStringList names;
    for (const PluginDescription& d : m.pluginList()) {
        names.append(QFileInfo(d.path).completeBaseName());
        // The entry "other" names the key file-open in the file; whatever stands there, the
        // description gets plugin-run and keeps only the sequences.
        EXPECT_EQ(d.shortcut.key(), QByteArray("plugin-run")) << qPrintable(d.path);
        EXPECT_EQ(d.shortcut.state(), 0x1FFFEu) << qPrintable(d.path);
    }
    QStringList expected;
    for (const Case& c : cases) {
        if (c.load >= 0) {
            expected.append(c.name);
        }
    }
    ASSERT_EQ(names, expected);
    for (const Case& c : cases) {
        const int i = names.indexOf(c.name);
        if (i >= 0) {
            EXPECT_EQ(m.pluginList()[i].load, c.load == 1) << c.name;
        }
    }
    // Dropped entries leave no gap: the list holds two, yes, zero and other, so index 2 is "zero"
    // and index 3 is "other".
    EXPECT_EQ(m.pluginList()[2].version, "0.9");
    EXPECT_EQ(m.pluginList()[3].shortcut.keys(),
              QList<QKeySequence>({ QKeySequence("Ctrl+Alt+K"), QKeySequence("Ctrl+Alt+L") }));

    // written again, each keeps what it had; read twice, entries are appended
    ASSERT_TRUE(m.writePluginList());
    PluginManager again;
    ASSERT_TRUE(again.readPluginList());
    // Reading does not clear the list first, so four entries read twice give eight. The loop below
    // compares the first four with the list that was written.
    ASSERT_TRUE(again.readPluginList());
    ASSERT_EQ(again.pluginList().size(), 2 * expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const PluginDescription& a = m.pluginList()[i];
        const PluginDescription& b = again.pluginList()[i];
        EXPECT_EQ(b.path, a.path);
        EXPECT_EQ(b.load, a.load);
        EXPECT_EQ(b.version, a.version);
        EXPECT_EQ(b.shortcut.keys(), a.shortcut.keys());
    }
}

TEST_F(PluginListFile, WithoutAFileTheProgramStartsWithNoPlugins)
{
    menuPlugin("found.qml");
    ASSERT_FALSE(QFile::exists(listFile()));
    PluginManager m;
    EXPECT_FALSE(m.readPluginList());
    EXPECT_TRUE(m.pluginList().isEmpty());
    // A plugin lies in the folder, but the start only reads the list file and does not scan, so
    // the plugin stays unknown until a scan is asked for.
    restart();
    EXPECT_TRUE(manager()->pluginList().isEmpty());
    EXPECT_TRUE(window->registeredPlugins().isEmpty());
    EXPECT_FALSE(pluginsMenuTexts().contains("found"));
}

TEST_F(PluginListFile, ScanListsPluginFilesOnly)
{
    // a file name, its content (empty: a valid plugin), whether it is listed
    struct Case {
        const char* name;
        const char* qml;
        bool listed;
    };
    // Each rejected file fails for one reason alone. X.QML and notes.txt hold a valid plugin under
    // a wrong suffix, broken.qml lacks its closing brace, and item.qml compiles but its root is no
    // plugin.
    const Case cases[] = {
        { "good.qml", "", true },
        { "X.QML", "", false },
        { "broken.qml", "import QtQuick 2.0\nCantovia {\n", false },
        { "item.qml", "import QtQuick 2.0\nItem {}\n", false },
        { "notes.txt", "", false },
    };
    QStringList expected;
    for (const Case& c : cases) {
        const QString p = dir.filePath("myplugins/") + c.name;
        // Tests the first character: an empty text asks for the default plugin, any other text is
        // written as it stands.
        if (*c.qml) {
            ASSERT_TRUE(writeText(p, c.qml));
        } else {
            menuPlugin(c.name);
        }
        if (c.listed) {
            expected.append(p);
        }
    }
    {
        // Loading the faulty files logs warnings. While this object lives they are collected in it
        // instead of being printed.
        WarningLog quiet;
        manager()->updatePluginList(false);
    }
    EXPECT_EQ(listedPaths(), expected);
    const PluginDescription& d = manager()->pluginList().first();
    EXPECT_FALSE(d.load);
    EXPECT_EQ(d.version, "1.4");
    EXPECT_EQ(d.description, "About good");
    EXPECT_EQ(d.shortcut.key(), QByteArray("plugin-run"));
    // A scanned plugin starts with state 0 and no keys, whereas an entry read from the list file
    // gets 0x1FFFE.
    EXPECT_EQ(d.shortcut.state(), 0u);
    EXPECT_TRUE(d.shortcut.keys().isEmpty());

    // found again under its listed path it is not added twice; a gone file is dropped
    const QString later = menuPlugin("later.qml");
    // With false the entries already listed stay in place and new ones are added behind them.
    manager()->updatePluginList(false);
    EXPECT_EQ(listedPaths(), expected + QStringList({ later }));
    ASSERT_TRUE(QFile::remove(expected.first()));
    manager()->updatePluginList(false);
    EXPECT_EQ(listedPaths(), QStringList({ later }));
}

TEST_F(PluginListFile, ListedPluginsComeFirstAndGoneOnesAreDroppedAtTheNextScan)
{
    const QString kept = menuPlugin("kept.qml");
    const QString gone = dir.filePath("myplugins/gone.qml");
    // The file has neither an XML declaration nor a version and is read all the same. The file
    // gone.qml is never written.
    ASSERT_TRUE(writeText(listFile(),
                          "<cantoVia><Plugin><path>" + gone + "</path><load>1</load></Plugin><Plugin><path>" + kept
                              + "</path><load>1</load></Plugin></cantoVia>"));
    const QString fresh = menuPlugin("fresh.qml");
    restart();
    // The start takes the list as it stands, so the missing plugin is still listed. It is not
    // registered, though its flag is set.
    EXPECT_EQ(listedPaths(), QStringList({ gone, kept }));
    EXPECT_EQ(window->registeredPlugins(), QStringList({ kept }));
    openDialog();
    // Opening the dialog scans the folders. That drops the missing file, keeps "kept" with its
    // flag and adds "fresh" behind it, unticked. The rows are sorted by name instead, so "fresh"
    // comes first there.
    EXPECT_EQ(listedPaths(), QStringList({ kept, fresh }));
    EXPECT_TRUE(listed(kept)->load);
    EXPECT_FALSE(listed(fresh)->load);
    EXPECT_EQ(rowTexts(), QStringList({ "fresh", "kept" }));
    clickOk();
    const QString text = QString::fromUtf8(readBytes(listFile()));
    EXPECT_FALSE(text.contains("gone.qml"));
    EXPECT_EQ(text.count("<Plugin>"), 2);
}

using FileSizeLimit = CvTest::WriteLimit;

TEST_F(PluginListFile, AFailedWriteKeepsTheOldFile)
{
    const QString first = menuPlugin("first.qml");
    openDialog();
    toggleRow("first");
    manager()->defineShortcut(1, QKeySequence("Ctrl+Alt+F6"));
    clickOk();
    const QByteArray old = readBytes(listFile());
    ASSERT_TRUE(old.contains("<load>1</load>"));

    // the next write breaks off after a few bytes
    menuPlugin("second.qml");
    openDialog();
    // Unticking the first plugin and ticking the second makes the new list differ from the old
    // file in both flags, so a file that was replaced would be noticed.
    toggleRow("first");
    toggleRow("second");
    {
        // The XML declaration with its newline takes 39 bytes, so a limit of 40 breaks the write
        // off at the start of the second line, before any plugin.
        FileSizeLimit limit(40);
        clickOk();
    }
    EXPECT_EQ(readBytes(listFile()), old);
    // The pattern also matches names with something added behind "plugins.xml", so a temporary
    // file left over from the failed write would be found.
    EXPECT_EQ(QDir(dir.filePath("data")).entryList({ "plugins.xml*" }, QDir::Files | QDir::Hidden),
              QStringList({ "plugins.xml" }));

    // the old file still gives the plugin, its flag and its key at the next start
    restart();
    // The dialog's last choice was to switch "first" off. It comes back because the restart reads
    // the file from before that choice.
    EXPECT_EQ(window->registeredPlugins(), QStringList({ first }));
    ASSERT_NE(listed(first), nullptr);
    EXPECT_EQ(listed(first)->shortcut.keys(), QList<QKeySequence>({ QKeySequence("Ctrl+Alt+F6") }));

    // a folder in the file's place: nothing is written, nothing breaks
    ASSERT_TRUE(QFile::remove(listFile()));
    // Makes a folder with the name of the list file, which can't be opened for writing. The file
    // had to be removed first, since no folder can be made in its place while it exists.
    ASSERT_TRUE(QDir().mkpath(listFile()));
    EXPECT_FALSE(manager()->writePluginList());
    EXPECT_TRUE(QFileInfo(listFile()).isDir());
}

//---------------------------------------------------------
//   the folder scan
//---------------------------------------------------------

using PluginFolderScan = PluginManagerTest;

TEST_F(PluginFolderScan, LinksToParentsEndAndSubFoldersAreFound)
{
    const QString deep = menuPlugin("deep.qml", "myplugins/a/b");
    // links back up the tree: to the folder itself, its parent and the root
    ASSERT_TRUE(QFile::link("..", dir.filePath("myplugins/a/b/up")));
    // Each of the three links closes a circle, as in a/root/a/root. A scan that followed them
    // without noticing would list deep.qml again and again under longer paths, or not end.
    ASSERT_TRUE(QFile::link(dir.filePath("myplugins"), dir.filePath("myplugins/a/root")));
    ASSERT_TRUE(QFile::link(".", dir.filePath("myplugins/a/self")));
    manager()->updatePluginList(false);
    EXPECT_EQ(listedPaths(), QStringList({ deep }));

    // the same file through another folder's link is a plugin of its own
    ASSERT_TRUE(QFile::link(dir.filePath("myplugins/a"), dir.filePath("data/plugins/linked")));
    // With true the list is built anew in scan order, so data/plugins comes before myplugins. With
    // false the entry for deep, already listed, would have stayed in front.
    manager()->updatePluginList(true);
    const QString throughLink = dir.filePath("data/plugins/linked/b/deep.qml");
    EXPECT_EQ(listedPaths(), QStringList({ throughLink, deep }));
    // the dialog shows both under the one name, each with its folder
    openDialog();
    ASSERT_EQ(rowTexts(), QStringList({ "deep", "deep" }));
    QStringList folders;
    for (int i = 0; i < 2; ++i) {
        manager()->pluginListWidget->setCurrentRow(i);
        folders.append(manager()->pluginPath->text());
    }
    // Both rows have the same text, so their order is not fixed. The folders are sorted before
    // they are compared.
    folders.sort();
    EXPECT_EQ(folders, QStringList({ dir.filePath("data/plugins/linked/b"), dir.filePath("myplugins/a/b") }));
    clickCancel();
}

//---------------------------------------------------------
//   the dialog
//---------------------------------------------------------

using PluginManagerDialog = PluginManagerTest;

TEST_F(PluginManagerDialog, EmptyListShowsNoRows)
{
    PluginManager* m = openDialog();
    EXPECT_EQ(m->objectName(), "PluginManager");
    EXPECT_EQ(m->windowTitle(), "Plugin Manager");
    EXPECT_EQ(m->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(m->pluginListWidget->count(), 0);
    EXPECT_EQ(m->pluginListWidget->currentItem(), nullptr);
    EXPECT_TRUE(m->pluginName->text().isEmpty());
    // buttons acting on the current row do nothing without one
    m->clearPluginShortcut->click();
    // No script is waiting here, so a capture dialog opened by this click would stay unanswered.
    // The buttons must return without opening one.
    m->definePluginShortcut->click();
    m->defineShortcut(1, QKeySequence("Ctrl+Alt+F5"));
    EXPECT_FALSE(Cv::Shortcut::dirty);
    // OK writes the list even when it is empty, so the result is a complete file with a root
    // element and no plugin in it.
    clickOk();
    const QString text = QString::fromUtf8(readBytes(listFile()));
    EXPECT_TRUE(text.contains("<cantoVia version=\"3.02\">")) << qPrintable(text);
    EXPECT_TRUE(text.contains("</cantoVia>")) << qPrintable(text);
    EXPECT_FALSE(text.contains("<Plugin>")) << qPrintable(text);
}

TEST_F(PluginManagerDialog, ButtonsShowTheirWholeText)
{
    PluginManager* m = openDialog();
    // Lets the layout settle, as the button sizes read below are final only after that.
    QApplication::processEvents();
    for (QPushButton* b : { m->definePluginShortcut, m->clearPluginShortcut, m->reloadPlugins }) {
        QStyleOptionButton option;
        option.initFrom(b);
        // initFrom() takes over the general state such as size and font but knows nothing of
        // buttons, so the text has to be set by hand.
        option.text = b->text();
        // The style takes off frame and margins here, so the width compared is the room really
        // left for the text and not the width of the button.
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        const int text = b->fontMetrics().horizontalAdvance(b->text());
        EXPECT_GE(room.width(), text) << qPrintable(b->text()) << " " << b->width();
        EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
        // Turns the button's corner into dialog coordinates, so a button of full size that sticks
        // out of the dialog fails too.
        EXPECT_TRUE(m->rect().contains(QRect(b->mapTo(m, QPoint(0, 0)), b->size()))) << qPrintable(b->text());
    }
    clickCancel();
}

TEST_F(PluginManagerDialog, RowsAreSortedAndTickTheirOwnDescription)
{
    // list order c, a, b from the file; the rows sort a, b, c
    QString entries;
    QStringList paths;
    for (const char* name : { "c", "a", "b" }) {
        paths.append(menuPlugin(QString(name) + ".qml"));
        entries += "<Plugin><path>" + paths.last() + "</path><load>0</load></Plugin>";
    }
    ASSERT_TRUE(writeText(listFile(), "<cantoVia>" + entries + "</cantoVia>"));
    // The window has to be made again for its manager to read the list file written here.
    restart();
    PluginManager* m = openDialog();
    EXPECT_EQ(listedPaths(), paths);
    ASSERT_EQ(rowTexts(), QStringList({ "a", "b", "c" }));
    // the first row is current and shows its plugin
    EXPECT_EQ(m->pluginListWidget->currentRow(), 0);
    EXPECT_EQ(m->pluginName->text(), "a");
    EXPECT_EQ(m->pluginPath->text(), dir.filePath("myplugins"));

    toggleRow("a");
    // The row of "a" is 0 but its place in the list is 1, so using the row number as list index
    // would set the flag of "c" instead.
    EXPECT_EQ(m->pluginList()[1].load, true);
    EXPECT_EQ(m->pluginList()[0].load, false);
    EXPECT_EQ(m->pluginList()[2].load, false);
    toggleRow("c");
    EXPECT_EQ(m->pluginList()[0].load, true);
    toggleRow("a");
    EXPECT_EQ(m->pluginList()[1].load, false);
    EXPECT_EQ(m->pluginName->text(), "a");
    clickCancel();

    // after Cancel the flags stand as they were left, nothing registered or written
    EXPECT_TRUE(window->registeredPlugins().isEmpty());
    EXPECT_FALSE(QString::fromUtf8(readBytes(listFile())).contains("<load>1</load>"));
    openDialog();
    // The flags were never written, so they come from the list in memory, which Cancel leaves as
    // it is and the scan on opening carries over.
    EXPECT_EQ(row("c")->checkState(), Qt::Checked);
    EXPECT_EQ(row("a")->checkState(), Qt::Unchecked);
    EXPECT_EQ(row("b")->checkState(), Qt::Unchecked);
    EXPECT_EQ(m->pluginList()[0].load, true);
    EXPECT_EQ(m->pluginList()[1].load, false);
    EXPECT_EQ(m->pluginList()[2].load, false);
    // opened twice, one tick still changes one flag once
    toggleRow("b");
    EXPECT_EQ(m->pluginList()[2].load, true);
    clickOk();
    // Plugins are registered in list order, c before b, and not in the sorted order of the rows.
    EXPECT_EQ(window->registeredPlugins(), QStringList({ paths[0], paths[2] }));
}

TEST_F(PluginManagerDialog, OkRegistersUnregistersWritesAndSavesShortcuts)
{
    const QString on = menuPlugin("on.qml");
    const QString off = menuPlugin("off.qml");
    openDialog();
    toggleRow("off");
    clickOk();
    ASSERT_EQ(window->registeredPlugins(), QStringList({ off }));
    ASSERT_TRUE(pluginsMenuTexts().contains("off"));
    // No shortcut was changed so far, so OK leaves the shortcuts file unwritten.
    ASSERT_FALSE(QFile::exists(dir.filePath("data/shortcuts.xml")));

    openDialog();
    toggleRow("off");
    toggleRow("on");
    // The shortcut buttons act on the current row, so it is chosen here and does not depend on
    // which row was toggled last.
    manager()->pluginListWidget->setCurrentItem(row("on"));
    // keys captured in the capture dialog: added, then one replacing all
    for (const auto& [key, button] : { std::make_pair(Qt::Key_F3, &Cv::ShortcutCaptureDialog::addButton),
                                       std::make_pair(Qt::Key_F4, &Cv::ShortcutCaptureDialog::replaceButton) }) {
        // Structured bindings can't be captured by name in C++17, hence the copies in the capture
        // list. The button is a pointer to a member, applied to whichever capture dialog opens.
        ModalScript capture({ [key = key, button = button](QWidget* w) {
            auto d = qobject_cast<Cv::ShortcutCaptureDialog*>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            QTest::keyClick(d->nshrtLabel, key, Qt::ControlModifier | Qt::AltModifier);
            QTest::mouseClick(d->*button, Qt::LeftButton);
        } });
        // The manager is a modal window itself. Left out here, it would be taken for the dialog
        // that the script should answer.
        capture.setIgnored([this](QWidget* w) { return w == manager(); });
        manager()->definePluginShortcut->click();
        EXPECT_EQ(capture.answered(), 1);
        // After the add button the list holds Ctrl+Alt+F3. After the replace button in the second
        // round only Ctrl+Alt+F4 is left, which is checked behind the loop.
        if (key == Qt::Key_F3) {
            EXPECT_EQ(listed(on)->shortcut.keys(), QList<QKeySequence>({ QKeySequence("Ctrl+Alt+F3") }));
        }
    }
    EXPECT_EQ(listed(on)->shortcut.keys(), QList<QKeySequence>({ QKeySequence("Ctrl+Alt+F4") }));
    EXPECT_TRUE(Cv::Shortcut::dirty);
    clickOk();
    EXPECT_EQ(window->registeredPlugins(), QStringList({ on }));
    EXPECT_TRUE(pluginsMenuTexts().contains("on"));
    EXPECT_FALSE(pluginsMenuTexts().contains("off"));
    // OK saves the changed shortcuts to their own file and clears the flag, so the next OK has
    // nothing to save there unless keys change again.
    EXPECT_FALSE(Cv::Shortcut::dirty);
    EXPECT_TRUE(QFile::exists(dir.filePath("data/shortcuts.xml")));
    const QString text = QString::fromUtf8(readBytes(listFile()));
    EXPECT_EQ(text.count("<load>1</load>"), 1);
    EXPECT_EQ(text.count("<seq>"), 1);

    // the shortcut is cleared; OK writes the entry without keys
    openDialog();
    manager()->pluginListWidget->setCurrentItem(row("on"));
    EXPECT_EQ(manager()->pluginShortcut->text(), QKeySequence("Ctrl+Alt+F4").toString(QKeySequence::NativeText));
    manager()->clearPluginShortcut->click();
    EXPECT_TRUE(manager()->pluginShortcut->text().isEmpty());
    // Clearing reaches the action at once, before OK is pressed.
    EXPECT_TRUE(listed(on)->shortcut.action()->shortcuts().isEmpty());
    clickOk();
    EXPECT_FALSE(QString::fromUtf8(readBytes(listFile())).contains("<SC>"));
}

TEST_F(PluginManagerDialog, ReloadThenCancelLeavesPluginsUnregisteredUntilOk)
{
    const QString p = menuPlugin("reload.qml");
    openDialog();
    toggleRow("reload");
    manager()->defineShortcut(1, QKeySequence("Ctrl+Alt+F2"));
    clickOk();
    ASSERT_EQ(window->registeredPlugins(), QStringList({ p }));
    ASSERT_TRUE(pluginsMenuTexts().contains("reload"));
    // Kept to show later that neither the reload nor the Cancel after it touches the file.
    const QByteArray written = readBytes(listFile());

    // the plugin changed on disk meanwhile
    menuPlugin("reload.qml", "myplugins", "property int changed: 1");
    openDialog();
    BoxSeen box;
    ModalScript script({ pressButton(QMessageBox::Ok, &box) });
    // the dialog itself is application-modal
    script.setIgnored([this](QWidget* w) { return w == manager(); });
    manager()->reloadPlugins->click();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(box.title, "Cantovia");
    EXPECT_EQ(box.text, "Plugins reloaded.");
    // The reload itself unregisters the plugins, and registering them again is left to OK.
    EXPECT_TRUE(window->registeredPlugins().isEmpty());
    // the flag is carried over, the keys are not
    ASSERT_NE(listed(p), nullptr);
    EXPECT_TRUE(listed(p)->load);
    EXPECT_TRUE(listed(p)->shortcut.keys().isEmpty());
    EXPECT_EQ(row("reload")->checkState(), Qt::Checked);
    clickCancel();
    EXPECT_TRUE(window->registeredPlugins().isEmpty());
    EXPECT_FALSE(pluginsMenuTexts().contains("reload"));
    // The file still holds the flag and the key, although the list in memory has lost the key.
    EXPECT_EQ(readBytes(listFile()), written);

    openDialog();
    // The tick carried over by the reload is still set, so OK alone brings the plugin back into
    // the menu.
    clickOk();
    EXPECT_EQ(window->registeredPlugins(), QStringList({ p }));
    EXPECT_TRUE(pluginsMenuTexts().contains("reload"));
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(PluginManagerDialog, GeometryReturnsUnlessFactorySettings)
{
    PluginManager* m = openDialog();
    // the initial size, widened where the buttons need it
    const QSize least = m->minimumSizeHint();
    // expandedTo() takes the larger value for width and height separately. A least size of 600 by
    // 300 would give 600 by 382.
    EXPECT_EQ(m->size(), QSize(582, 382).expandedTo(least));
    m->setGeometry(120, 90, 640, 420);
    // Set up before close(), since a spy records only what is emitted after it was made.
    QSignalSpy closed(m, &PluginManager::closed);
    m->close();
    EXPECT_FALSE(m->isVisible());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.first().first().toBool(), false);
    EXPECT_FALSE(QSettings().value("Geometries/PluginManager").toByteArray().isEmpty());

    // as at the next start, with and without factory settings
    struct Case {
        bool factory;
        QSize size;
    };
    for (const Case& c : { Case { false, QSize(640, 420) }, Case { true, QSize(582, 382) } }) {
        // The flag must be set before the manager is made: its size is checked without showing it,
        // so the constructor has to choose between the stored and the factory size. TearDown
        // clears the flag again.
        Cv::useFactorySettings = c.factory;
        PluginManager again;
        // a restored geometry keeps to the least size; the factory size is set before the layout
        EXPECT_EQ(again.size(), c.factory ? c.size : c.size.expandedTo(least)) << c.factory;
    }
}

}  // namespace tst_pluginmanager
