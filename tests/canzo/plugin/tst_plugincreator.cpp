// The plugin creator window, made by the main window's command, with
// plugins written, loaded, saved and run by the tests, offscreen.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <QAction>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QQmlContext>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include "writelimit.h"
#include "plugintest.h"
#include "canzo/windowtest.h"

#include "plugin/qmlplugin.h"
#include "plugin/plugincreator.h"
#include "plugin/qmledit.h"
#include "shortcut.h"
#include "plugin/plugincreatorbaseform.h"

namespace tst_plugincreator {

using namespace CvTest;
using Cv::PluginCreator;
using PCState = Cv::PluginCreator::PCState;

using CvTest::WriteLimit;

// Drives the plugin creator window through its own widgets and actions and checks the state,
// title, log and files that come of it. SetUp points the plugin folder preference into the test's
// directory before it opens the window through the main window's toggle action. The tests then put
// a source into the editor, press Run or Stop or trigger the file actions, and read the outcome
// back through the shared pointers creator and ui. Each file chooser or message box needs its
// answer queued in a ModalScript made before the action that opens it.
class Creator : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        QDir(dir.path()).mkpath("myplugins");
        Cv::preferences.setPreference("application/paths/myPlugins", path("myplugins"));
        toggle = Cv::getAction("plugin-creator");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use toggle,
        // creator and ui without checking them for null.
        ASSERT_NE(toggle, nullptr);
        // trigger() flips a checkable action. Starting from unchecked makes it end checked and so
        // show the window, whatever state the action was in before.
        toggle->setChecked(false);
        toggle->trigger();
        creator = window->pluginCreator();
        ASSERT_NE(creator, nullptr);
        ASSERT_TRUE(creator->isVisible());
        ui = &creator->form();
    }
    // Replaces the whole source as typing would.
    void type(const QString& text)
    {
        // textCursor() returns a copy, so the edit reaches the document at once but the editor's
        // own cursor moves only with setTextCursor(). Inserting over a selection keeps the undo
        // history and marks the document as modified; setPlainText() would clear both, and the
        // creator would not see a change made by typing.
        QTextCursor c = ui->textEdit->textCursor();
        c.select(QTextCursor::Document);
        c.insertText(text);
        ui->textEdit->setTextCursor(c);
    }
    static QString source(const QString& members)
    {
        // The same frame that plugin() writes to a file, but as text, so it can be typed into the
        // editor or compared with what was loaded or saved.
        return "import QtQuick 2.0\nimport Cantovia 3.0\nCantovia {\n" + members + "\n}\n";
    }
    QString logText() const { return ui->log->toPlainText(); }
    // Hidden files are included so that a temporary file left behind by a save would show up as an
    // extra entry.
    QStringList pluginFolder() const { return QDir(path("myplugins")).entryList(QDir::Files | QDir::Hidden); }
    // The enabled state of Save, Save As, Run, Stop and the editor.
    QString enabled() const
    {
        // Packs the five flags into one string, so a single comparison shows them all when it
        // fails. For example "01101" means Save off, Save As on, Run on, Stop off and the editor
        // on.
        QString s;
        for (bool b : { ui->actionSave->isEnabled(), ui->actionSaveAs->isEnabled(), ui->run->isEnabled(),
                        ui->stop->isEnabled(), ui->textEdit->isEnabled() }) {
            s += b ? '1' : '0';
        }
        return s;
    }

    QAction* toggle = nullptr;
    PluginCreator* creator = nullptr;
    // The const covers the form's pointers and not the widgets they point to, so tests can still
    // click and type through it.
    const Cv::PluginCreatorBaseForm* ui = nullptr;
};

TEST_F(Creator, StatesEnableTheirActions)
{
    // One answer is enough: only the "saved" step asks for a file, because the new plugin has none
    // yet. A chooser at any other step would break the counts checked at the end.
    ModalScript script({ chooseFiles({ path("myplugins/first.qml") }) });
    struct Step {
        const char* name;
        std::function<void()> act;
        PCState state;
        QString enabled;  // Save, Save As, Run, Stop, editor
        QString title;
    };
    // The steps run in order on one window, and each starts from what the step before left. Keys
    // typed before New are dropped because the editor is still disabled. In the last step the undo
    // returns to the saved text, which turns Save off while state() stays DIRTY, so the button and
    // the state have to be checked separately.
    const Step steps[] = {
        { "made", [] {}, PCState::EMPTY, "00000", "Plugin Creator" },
        { "typing before New", [this] { QTest::keyClicks(ui->textEdit, "x"); }, PCState::EMPTY, "00000",
          "Plugin Creator" },
        { "New", [this] { ui->actionNew->trigger(); }, PCState::CLEAN, "01101", "Plugin Creator - Untitled" },
        { "typed", [this] { QTest::keyClicks(ui->textEdit, "// more"); }, PCState::DIRTY, "11101",
          "Plugin Creator - Untitled" },
        { "saved", [this] { ui->actionSave->trigger(); }, PCState::CLEAN, "01101", "Plugin Creator - first" },
        { "typed again", [this] { QTest::keyClicks(ui->textEdit, "x"); }, PCState::DIRTY, "11101",
          "Plugin Creator - first" },
        { "undone to the saved text", [this] { ui->actionUndo->trigger(); }, PCState::DIRTY, "01101",
          "Plugin Creator - first" },
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(creator->state(), s.state) << s.name;
        EXPECT_EQ(enabled(), s.enabled) << s.name;
        EXPECT_EQ(creator->windowTitle(), s.title) << s.name;
    }
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(creator->toolTip(), path("myplugins/first.qml"));
    // the tool bars and the menus hold the actions
    auto fileBar = creator->findChild<QToolBar*>("FileOperations");
    ASSERT_NE(fileBar, nullptr);
    // The lists are compared by pointer and in order, and a separator counts as an action too, so
    // adding, moving or separating a button changes the expected list.
    EXPECT_EQ(fileBar->actions(), QList<QAction*>({ ui->actionNew, ui->actionOpen, ui->actionReload, ui->actionSave,
                                                    ui->actionManual }));
    auto editBar = creator->findChild<QToolBar*>("EditOperations");
    ASSERT_NE(editBar, nullptr);
    EXPECT_EQ(editBar->actions(), QList<QAction*>({ ui->actionUndo, ui->actionRedo }));
}

TEST_F(Creator, TemplateRunsOnTheScoreLogsItsMessageAndQuits)
{
    // The template needs a score, as "Requires Score" in its log shows. Without one the run would
    // stop at a message box that nothing here answers.
    ASSERT_NE(openWritten("in.cvcx", scoreXml({ "Flute" }, false)), nullptr);
    ui->actionNew->trigger();
    EXPECT_EQ(ui->textEdit->toPlainText(), PluginCreator::pluginTemplate);
    ui->run->click();
    EXPECT_EQ(logText(), "Running…\nPlugin Details:\n  Menu Path: Plugins.pluginName\n  Version: 1.0\n"
                         "  Description: Description goes here\n  Requires Score\nDebug: hello world\n");
    // Qt.quit() ended the run
    EXPECT_TRUE(ui->run->isEnabled());
    EXPECT_FALSE(ui->stop->isEnabled());
    // and the program's messages no longer go to the log
    qDebug("after the run");
    EXPECT_FALSE(logText().contains("after the run"));
    // a new plugin has no file: no base address, no folder
    ASSERT_NE(creator->item(), nullptr);
    // item() is still set after the run has ended, which lets the test look at what the plugin was
    // given.
    EXPECT_EQ(creator->item()->filePath(), QString());
    EXPECT_TRUE(qmlContext(creator->item())->baseUrl().isEmpty());
}

TEST_F(Creator, LoadedPluginRunsFromItsFolder)
{
    const QString file = path("myplugins/where.qml");
    ASSERT_TRUE(writeText(file, source("requiresScore: false\nonRun: console.log(\"from \" + filePath)")));
    {
        // The inner scope ends this script before the one for the cancelled open is made, so the
        // two are never active together.
        ModalScript script({ chooseFiles({ file }) });
        ui->actionOpen->trigger();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(creator->windowTitle(), "Plugin Creator - where");
    EXPECT_EQ(creator->state(), PCState::CLEAN);
    // created() holds for a plugin begun with New until its first successful save. A loaded plugin
    // has a file from the start.
    EXPECT_FALSE(creator->created());
    EXPECT_EQ(ui->textEdit->toPlainText(), QString::fromUtf8(readBytes(file)));
    ui->run->click();
    // filePath gives the folder while the base address gives the file itself: for
    // myplugins/where.qml the message ends in "myplugins" and the address in "where.qml".
    EXPECT_TRUE(logText().contains("\nDebug: from " + path("myplugins") + "\n")) << qPrintable(logText());
    EXPECT_EQ(qmlContext(creator->item())->baseUrl(), QUrl::fromLocalFile(file));
    // a plain plugin runs until stopped
    EXPECT_FALSE(ui->run->isEnabled());
    ui->stop->click();
    EXPECT_TRUE(ui->run->isEnabled());
    EXPECT_FALSE(ui->stop->isEnabled());

    // a cancelled open keeps the plugin; Reload reads the changed file
    ModalScript cancel({ chooseFiles({}) });
    ASSERT_EQ(creator->state(), PCState::CLEAN);
    ui->actionOpen->trigger();
    EXPECT_EQ(cancel.answered(), 1);
    EXPECT_EQ(creator->path(), file);
    // The editor still holds the text loaded earlier, so only reading the file again can give the
    // shorter source expected below.
    ASSERT_TRUE(writeText(file, source("requiresScore: false")));
    ui->actionReload->trigger();
    EXPECT_EQ(ui->textEdit->toPlainText(), source("requiresScore: false"));
}

TEST_F(Creator, RunReportsSourcesThatAreNoRunnablePlugin)
{
    ui->actionNew->trigger();
    struct Case {
        const char* name;
        QString text;
        QRegularExpression log;
        bool runEnabled;
    };
    // The patterns have no multiline option, so ^ matches only at the very start of the log. Each
    // Run must therefore begin with an empty log, or the second case would already fail on the
    // text left by the first. The two failing cases also end in $, which allows nothing after the
    // error lines, and the compile error must name at least one line number.
    const Case cases[] = {
        { "does not compile", source("requiresScore: false\nonRun: {\nvar = 3\n}"),
          QRegularExpression("^Running…\nCreating component failed\n(   line \\d+: [^\n]+\n)+$"), true },
        { "no plugin", "import QtQuick 2.0\nItem {}\n",
          QRegularExpression("^Running…\nComponent is not a Cantovia plugin\n$"), true },
        { "runs", source("requiresScore: false"), QRegularExpression("^Running…\nPlugin Details:\n"), false },
        { "runs again after Stop", source("requiresScore: false"), QRegularExpression("^Running…\nPlugin Details:\n"),
          false },
    };
    for (const Case& c : cases) {
        type(c.text);
        ui->run->click();
        EXPECT_TRUE(c.log.match(logText()).hasMatch()) << c.name << ": " << qPrintable(logText());
        EXPECT_EQ(ui->run->isEnabled(), c.runEnabled) << c.name;
        EXPECT_EQ(ui->stop->isEnabled(), !c.runEnabled) << c.name;
        // After a failed run Stop is disabled and click() does nothing. After a good one it ends
        // the run, so the next case can press Run again.
        ui->stop->click();
    }

    // a plugin that needs a score, without one
    BoxSeen box;
    ModalScript script({ pressButton(QMessageBox::Ok, &box) });
    // This source does not set requiresScore, and the default is to need a score. The fixture has
    // opened none.
    type(source("menuPath: \"Plugins.x\""));
    ui->run->click();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(box.title, "Cantovia");
    EXPECT_EQ(box.text, "No score open.\nThis plugin requires an open score to run.\n");
    // The details are logged before the run is refused. item() is then null and does not keep the
    // plugin of the case before.
    EXPECT_TRUE(logText().contains("\n  Requires Score\n")) << qPrintable(logText());
    EXPECT_EQ(creator->item(), nullptr);
    EXPECT_TRUE(ui->run->isEnabled());
    EXPECT_FALSE(ui->stop->isEnabled());
}

TEST_F(Creator, DialogAndDockPluginsGetTheirWindows)
{
    ui->actionNew->trigger();
    struct Case {
        QString type;
        QString area;
        bool view;
        bool dock;
        Qt::DockWidgetArea dockArea;
    };
    // Area names match with their exact case: "left" docks left, but "Left" is unknown and falls
    // back to the right, as an empty name does. The plain plugin comes last, so its missing view
    // and dock also show that nothing of the earlier runs is handed on.
    const Case cases[] = {
        { "dialog", "", true, false, Qt::NoDockWidgetArea },
        { "dock", "left", true, true, Qt::LeftDockWidgetArea },
        { "dock", "Left", true, true, Qt::RightDockWidgetArea },
        { "dock", "top", true, true, Qt::TopDockWidgetArea },
        { "dock", "bottom", true, true, Qt::BottomDockWidgetArea },
        { "dock", "", true, true, Qt::RightDockWidgetArea },
        { "", "", false, false, Qt::NoDockWidgetArea },
    };
    for (const Case& c : cases) {
        const QString what = c.type + "/" + c.area;
        // The window title is the last part of the menu path, so "Plugins.Tools.My Panel" gives
        // "My Panel".
        type(source("menuPath: \"Plugins.Tools.My Panel\"\nrequiresScore: false\nwidth: 220\nheight: 120\n"
                    "pluginType: \""
                    + c.type + "\"\ndockArea: \"" + c.area + "\""));
        ui->run->click();
        ASSERT_NE(creator->item(), nullptr) << qPrintable(what + logText());
        EXPECT_EQ(creator->view() != nullptr, c.view) << qPrintable(what);
        EXPECT_EQ(creator->dock() != nullptr, c.dock) << qPrintable(what);
        if (QQuickView* v = creator->view()) {
            EXPECT_EQ(v->title(), "My Panel") << qPrintable(what);
            // Only a dialog keeps the width the plugin asks for; in a dock the layout of the main
            // window decides it.
            if (!c.dock) {
                EXPECT_EQ(v->width(), 220) << qPrintable(what);
            }
            EXPECT_EQ(creator->item()->parentItem(), v->contentItem());
            EXPECT_EQ(v->isVisible() || c.dock, true) << qPrintable(what);
        }
        if (QDockWidget* d = creator->dock()) {
            EXPECT_EQ(d->parentWidget(), creator) << qPrintable(what);
            EXPECT_EQ(creator->dockWidgetArea(d), c.dockArea) << qPrintable(what);
            EXPECT_EQ(d->windowTitle(), "My Panel");
            EXPECT_TRUE(d->isVisible());
        }
        // Stop closes the windows of the run
        QPointer<QDockWidget> dock = creator->dock();
        ui->stop->click();
        // deleteLater() takes effect only when the event loop delivers the deletion, and the test
        // does not return to a loop here, so the pending deletions are sent by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dock.isNull()) << qPrintable(what);
        // The view may outlive the run, unlike the dock, but then it has to be hidden.
        if (creator->view()) {
            EXPECT_FALSE(creator->view()->isVisible()) << qPrintable(what);
        }
        EXPECT_TRUE(ui->run->isEnabled());
    }
}

TEST_F(Creator, SaveAsksForANameOfAPluginFile)
{
    ui->actionNew->trigger();
    type(source("requiresScore: false\nversion: \"2.0\""));
    BoxSeen box;
    // The answers serve three saves in turn: the first is cancelled, the second picks wrong.txt
    // and confirms the error box, the third picks right.qml, which makes four. The script is held
    // by pointer so that it can be ended before the next one is made.
    auto script = std::make_unique<ModalScript>(std::vector<ModalScript::Step> {
        chooseFiles({}), chooseFiles({ path("myplugins/wrong.txt") }), pressButton(QMessageBox::Ok, &box),
        chooseFiles({ path("myplugins/right.qml") }) });
    // cancelled: nothing written, still unsaved
    ui->actionSave->trigger();
    EXPECT_TRUE(pluginFolder().isEmpty());
    EXPECT_EQ(creator->state(), PCState::DIRTY);
    EXPECT_TRUE(creator->created());
    // no plugin suffix
    ui->actionSave->trigger();
    EXPECT_EQ(box.title, "Save Plugin");
    EXPECT_EQ(box.text, "Cannot determine file type");
    EXPECT_TRUE(pluginFolder().isEmpty());
    EXPECT_EQ(creator->state(), PCState::DIRTY);
    // The target is logged before its suffix is checked, so the line appears even though nothing
    // was written.
    EXPECT_TRUE(logText().endsWith("Saving to:" + path("myplugins/wrong.txt") + "\n"));
    // a plugin file
    ui->actionSave->trigger();
    EXPECT_EQ(script->answered(), 4);
    EXPECT_EQ(pluginFolder(), QStringList({ "right.qml" }));
    EXPECT_EQ(QString::fromUtf8(readBytes(path("myplugins/right.qml"))), source("requiresScore: false\nversion: \"2.0\""));
    EXPECT_EQ(creator->state(), PCState::CLEAN);
    EXPECT_FALSE(creator->created());

    // later saves go to the file without asking
    ui->textEdit->moveCursor(QTextCursor::Start);
    // The letter beyond ASCII shows whether the text is written and read back as UTF-8. The cursor
    // was moved to the start first because the text goes in where the cursor stands.
    ui->textEdit->insertPlainText("// ü");
    ui->actionSave->trigger();
    EXPECT_EQ(script->unexpected(), 0);
    script.reset();
    const QByteArray saved = readBytes(path("myplugins/right.qml"));
    EXPECT_TRUE(saved.startsWith("// ü"));
    EXPECT_EQ(pluginFolder(), QStringList({ "right.qml" }));

    // opened again and saved again, the file is the same
    ModalScript reopen({ chooseFiles({ path("myplugins/right.qml") }), chooseFiles({ path("myplugins/copy.qml") }) });
    // New puts the template into the editor, so the text compared after Open can only come from
    // the file.
    ui->actionNew->trigger();
    ui->actionOpen->trigger();
    EXPECT_EQ(ui->textEdit->toPlainText(), QString::fromUtf8(saved));
    // Save As asks for a name although nothing has changed, and from then on the window belongs to
    // the copy.
    ui->actionSaveAs->trigger();
    EXPECT_EQ(reopen.answered(), 2);
    EXPECT_EQ(readBytes(path("myplugins/copy.qml")), saved);
    EXPECT_EQ(creator->windowTitle(), "Plugin Creator - copy");
}

TEST_F(Creator, FailedSaveKeepsTheFileTheChangesAndTheWindow)
{
    const QString file = path("myplugins/keep.qml");
    const QByteArray old = source("requiresScore: false").toUtf8();
    ASSERT_TRUE(writeText(file, QString::fromUtf8(old)));
    {
        ModalScript open({ chooseFiles({ file }) });
        ui->actionOpen->trigger();
        ASSERT_EQ(open.answered(), 1);
    }
    // The source is never run, so it need not be valid. Its 4000 filler characters only take it
    // well past the write limit of 1000 set below.
    type(source("requiresScore: false\n" + QString(4000, 'x')));
    ASSERT_EQ(creator->state(), PCState::DIRTY);
    {
        WriteLimit limit(1000);
        BoxSeen box;
        BoxSeen question;
        BoxSeen again;
        // Declared after the three BoxSeen objects, so it is destroyed before them and its
        // pointers to them stay valid. The first answer belongs to Save, the other two to close():
        // the question, and then the error of the save it starts.
        ModalScript script({ pressButton(QMessageBox::Ok, &box), pressButton(QMessageBox::Save, &question),
                             pressButton(QMessageBox::Ok, &again) });
        ui->actionSave->trigger();
        EXPECT_EQ(box.title, "Save Plugin");
        EXPECT_TRUE(box.text.startsWith("Cannot write plugin file " + file + ":\n")) << qPrintable(box.text);
        // Some reason must follow the fixed part of the message. Its wording comes from the
        // system, so only its presence is checked.
        EXPECT_GT(box.text.size(), ("Cannot write plugin file " + file + ":\n").size());
        // Both the old bytes and the folder are checked: a failed save may neither shorten the
        // file nor leave a second one beside it.
        EXPECT_EQ(readBytes(file), old);
        EXPECT_EQ(pluginFolder(), QStringList({ "keep.qml" }));
        EXPECT_EQ(creator->state(), PCState::DIRTY);
        EXPECT_TRUE(ui->actionSave->isEnabled());
        EXPECT_EQ(creator->windowTitle(), "Plugin Creator - keep");

        // Save in the closing question fails too: the window stays
        creator->close();
        EXPECT_EQ(script.answered(), 3);
        EXPECT_EQ(question.title, "Cantovia");
        EXPECT_EQ(question.text, "Plugin \"" + file + "\" has changes.\nSave before closing?");
        EXPECT_EQ(question.defaultButton, QMessageBox::Save);
        EXPECT_EQ(again.title, "Save Plugin");
        EXPECT_TRUE(creator->isVisible());
        EXPECT_TRUE(toggle->isChecked());
        EXPECT_EQ(readBytes(file), old);
    }
    // Cancel keeps it open as well; Discard closes it
    ModalScript script({ pressButton(QMessageBox::Cancel), pressButton(QMessageBox::Discard) });
    creator->close();
    EXPECT_TRUE(creator->isVisible());
    creator->close();
    EXPECT_EQ(script.answered(), 2);
    EXPECT_FALSE(creator->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(readBytes(file), old);
}

TEST_F(Creator, LogKeepsItsLastThousandLines)
{
    ui->actionNew->trigger();
    // Qt.quit() follows the 1500 messages, so the run is over and the log complete when click()
    // returns.
    type(source("requiresScore: false\nonRun: { for (var i = 0; i < 1500; ++i) console.log(\"line \" + i); Qt.quit() }"));
    ui->run->click();
    QTextDocument* log = ui->log->document();
    EXPECT_LE(log->blockCount(), 1000);
    // One less than the limit is accepted because the newline after the last message may or may
    // not leave an empty block at the end. The loop below steps over such a block for the same
    // reason.
    EXPECT_GE(log->blockCount(), 999);
    QTextBlock last = log->lastBlock();
    if (last.text().isEmpty()) {
        last = last.previous();
    }
    EXPECT_EQ(last.text(), "Debug: line 1499");
    // With 999 messages kept out of 1500 the first is number 501, and with 1000 it is number 500.
    // The prefix accepts both, and the plugin details logged at the start have dropped out.
    EXPECT_TRUE(log->firstBlock().text().startsWith("Debug: line 5")) << qPrintable(log->firstBlock().text());
    EXPECT_TRUE(ui->log->isReadOnly());
}

TEST_F(Creator, RunsShareOneConnectionToTheEngine)
{
    ui->actionNew->trigger();
    type(source("requiresScore: false"));
    // If each run added a connection without removing the old one, the warning provoked below
    // would be logged four times instead of once.
    for (int i = 0; i < 3; ++i) {
        ui->run->click();
        ui->stop->click();
    }
    // Calling an unknown function compiles and fails only when it runs, so the message arrives as
    // a warning of the engine and not as a failed component.
    type(source("requiresScore: false\nonRun: notDefinedAnywhere()"));
    ui->run->click();
    // Keeps the lines that start with a line and a column number, such as "5:8: ". The column may
    // be negative, as in "5:-1: ".
    const QStringList warnings = logText().split('\n').filter(QRegularExpression("^\\d+:-?\\d+: .*notDefinedAnywhere"));
    EXPECT_EQ(warnings.size(), 1) << qPrintable(logText());
    ui->stop->click();

    // Qt.quit() of a later run ends it, and the next run starts cleanly
    type(source("requiresScore: false\nonRun: Qt.quit()"));
    ui->run->click();
    EXPECT_TRUE(ui->run->isEnabled());
    EXPECT_FALSE(ui->stop->isEnabled());
    ui->run->click();
    EXPECT_TRUE(ui->run->isEnabled());
}

TEST_F(Creator, EditorFocusDisablesTheMainWindowCommands)
{
    ASSERT_NE(openWritten("in.cvcx", scoreXml({ "Flute" }, false)), nullptr);
    // Fixes the starting point, so that the disabled state seen later can only come from moving
    // the focus.
    ASSERT_EQ(window->state(), Cv::STATE_NORMAL);
    ASSERT_TRUE(Cv::getAction("file-save-as")->isEnabled());
    ui->actionNew->trigger();
    creator->activateWindow();
    // A widget gets the keyboard focus only in an active window, and activation arrives as an
    // event, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(creator));
    ui->textEdit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->state(), Cv::STATE_DISABLED);
    EXPECT_FALSE(Cv::getAction("file-save-as")->isEnabled());
    // typing goes to the editor, not to the score
    QTest::keyClicks(ui->textEdit, "abc");
    EXPECT_EQ(creator->state(), PCState::DIRTY);
    // The log is in the same window as the editor. Moving there brings the commands back, so it is
    // the editor's focus that disables them and not the creator being active.
    ui->log->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->state(), Cv::STATE_NORMAL);
    EXPECT_TRUE(Cv::getAction("file-save-as")->isEnabled());
}

TEST_F(Creator, SettingsReturnUnlessFactorySettings)
{
    ui->splitter->setSizes({ 150, 250 });
    creator->resize(700, 500);
    // The main window's call stores the creator's settings too, so the creator need not be closed
    // first.
    window->writeSettings();
    QSettings settings;
    EXPECT_TRUE(settings.contains("PluginCreator/windowState"));
    EXPECT_TRUE(settings.contains("PluginCreator/splitter"));
    EXPECT_TRUE(settings.contains("Geometries/PluginCreator"));
    // The splitter fits the requested 150 and 250 to the space it has, so the sizes it really took
    // are the ones to compare.
    const QList<int> sizes = ui->splitter->sizes();
    {
        PluginCreator again;
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.form().splitter->sizes(), sizes);
        EXPECT_EQ(again.size(), QSize(700, 500));
    }
    // Set before the window is made, so that neither its size nor its splitter comes from the
    // settings stored above, which are still there.
    Cv::useFactorySettings = true;
    {
        PluginCreator factory;
        factory.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&factory));
        EXPECT_NE(factory.size(), QSize(700, 500));
        EXPECT_NE(factory.form().splitter->sizes(), sizes);
    }
    Cv::useFactorySettings = false;
}

}  // namespace tst_plugincreator
