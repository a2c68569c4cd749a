// Closing the main window and the restart with factory settings; the scores
// the window shows at start.

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "scoreview/scoreview.h"
#include "shortcut.h"
#include "startup.h"
#include "windowtest.h"

namespace tst_closing {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::pressButton;

// How a test ends depends on the flag closed: a window that went away has deleted itself and must
// not be freed again, while one still open is torn down by WindowTest. Tests close the window
// through closeWindow(), or through a command, and then set the flag from the window's visibility.
// ModalScript answers the boxes a close brings up in the order its list gives, so a test can
// follow each question to what it leaves in the session file, the settings or the score list.
class Closing : public CvTest::WindowTest
{
protected:
    void TearDown() override
    {
        // The restart path outlives the fixture object. Left in place, it would have a restart in
        // a later test start this test's script.
        Cantovia::restartProgram().clear();
        if (closed) {
            // the window deletes itself and quits the event loop; an event
            // loop of our own takes both, so later loops run again
            window.release();
            // exit() has no effect while no event loop runs, so it is queued and called from
            // inside the loop started next. It also makes that loop end if the window's own quit
            // was already used up.
            QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
            QCoreApplication::exec();
            // The return below skips WindowTest::TearDown(), so canzo is cleared here and does not
            // outlast the window.
            canzo = nullptr;
            return;
        }
        WindowTest::TearDown();
    }
    bool closeWindow()
    {
        // A close the user cancels gives false, and TearDown() then takes the ordinary path. A
        // test that closes the window some other way has to set the flag itself.
        closed = window->close();
        return closed;
    }
    static void edit(MasterScore* s)
    {
        s->startCmd();
        // Toggling the current value makes this a real change whatever the style holds, so the
        // score becomes dirty and closing it asks a question. An undoable change has to stand
        // between startCmd() and endCmd().
        s->undoChangeStyleVal(Sid::createMultiMeasureRests, !s->styleB(Sid::createMultiMeasureRests));
        s->endCmd();
    }
    // A recording stand-in for the program; the file it writes its
    // arguments to.
    QString recordingProgram()
    {
        const QString script = path("restart.sh");
        CvTest::writeText(script, QString("#!/bin/sh\necho \"$@\" > '%1'\n").arg(path("restarted")));
        // The script is started directly, so it needs the execute bit. setPermissions() replaces
        // the whole set, which is why read and write are listed as well.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Cantovia::restartProgram() = script;
        // The caller gets the output file, not the script. It does not exist until the script has
        // run, so its absence shows that no restart happened.
        return path("restarted");
    }
    static QString waitForText(const QString& file)
    {
        QElapsedTimer t;
        t.start();
        // The shell creates the file before echo writes to it, so the wait is for a size above
        // zero and not for existence. A new QFileInfo in each pass avoids a cached size. After 10
        // seconds the loop gives up, and the caller's comparison fails on the empty text.
        while (t.elapsed() < 10000 && QFileInfo(file).size() == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // trimmed() drops the newline echo adds, so "-F\n" is returned as "-F".
        return QString::fromUtf8(CvTest::readBytes(file)).trimmed();
    }

    bool closed = false;
};

TEST_F(Closing, CancellingTheSecondQuestionKeepsTheWindowOpen)
{
    MasterScore* a = window->openScore(writeScore("a.cvcx"));
    MasterScore* b = window->openScore(writeScore("b.cvcx"));
    edit(a);
    edit(b);
    CvTest::BoxSeen first;
    CvTest::BoxSeen second;
    ModalScript script({ pressButton(QMessageBox::Discard, &first), pressButton(QMessageBox::Cancel, &second) });
    // Two dirty scores bring two questions. Discard for the first takes effect only if the whole
    // close goes through: Cancel on the second leaves both scores open, in their old order, and
    // the session still marked dirty.
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(script.answered(), 2);
    EXPECT_TRUE(first.text.contains("\"a\"")) << qPrintable(first.text);
    EXPECT_TRUE(second.text.contains("\"b\"")) << qPrintable(second.text);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->scores(), QList<MasterScore*>({ a, b }));
    EXPECT_TRUE(sessionText().contains("<dirty/>"));
}

// Bindings changed in this run are written on exit and are the next start's.
TEST_F(Closing, ChangedKeyBindingsAreWrittenOnExitAndReadAtTheNextStart)
{
    const QString user = dataPath + "/shortcuts.xml";
    Shortcut::init();
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts.xml");
    EXPECT_FALSE(Shortcut::dirty);
    // Loading another set changes the bindings in memory; the user file appears when the window
    // closes.
    Shortcut::loadFromNewFile(":/data/shortcuts_AZERTY.xml");
    EXPECT_FALSE(QFile::exists(user));
    EXPECT_TRUE(closeWindow());
    ASSERT_TRUE(QFile::exists(user));

    // Emptied first, so that the two keys found after init() can only have come from the user
    // file.
    Shortcut::getShortcut("note-longa")->clear();
    Shortcut::init();
    EXPECT_EQ(Shortcut::source, user);
    EXPECT_FALSE(Shortcut::dirty);
    EXPECT_EQ(Shortcut::getShortcut("note-longa")->keys(),
              QList<QKeySequence>({ QKeySequence(Qt::Key_9), QKeySequence(Qt::Key_Ccedilla) }));
    EXPECT_EQ(getAction("note-longa")->shortcuts(), Shortcut::getShortcut("note-longa")->keys());
    // The bindings are static and shared with later tests, so the standard set is put back.
    Shortcut::resetToDefault();
}

// At start every command is unbound; a user file binds what it lists.
TEST_F(Closing, UserFileListingSomeCommandsLeavesTheOthersUnbound)
{
    for (Shortcut* s : Shortcut::shortcuts()) {
        s->clear();
    }
    ASSERT_TRUE(CvTest::writeText(dataPath + "/shortcuts.xml",
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Shortcuts>\n"
                                  "  <SC>\n    <key>quit</key>\n    <seq>Ctrl+Q</seq>\n  </SC>\n"
                                  "  <SC>\n    <seq>Ctrl+W</seq>\n    <key>print</key>\n  </SC>\n"
                                  "</Shortcuts>\n"));
    Shortcut::init();
    EXPECT_EQ(Shortcut::source, dataPath + "/shortcuts.xml");
    EXPECT_EQ(Shortcut::getShortcut("quit")->keys(), QList<QKeySequence>({ QKeySequence(Qt::CTRL + Qt::Key_Q) }));
    // a sequence before the command's name is lost
    EXPECT_TRUE(Shortcut::getShortcut("print")->keys().isEmpty());
    int bound = 0;
    for (const Shortcut* s : Shortcut::shortcuts()) {
        // Counts a command as bound if it has keys of its own or a standard key. With quit as the
        // one entry read in full, the sum over all commands is 1.
        bound += s->keys().isEmpty() && s->standardKey() == QKeySequence::UnknownKey ? 0 : 1;
    }
    EXPECT_EQ(bound, 1);
    EXPECT_TRUE(getAction("file-open")->shortcuts().isEmpty());
    Shortcut::resetToDefault();
}

// Keys typed in the window reach the commands bound by the standard set.
TEST_F(Closing, KeysTriggerTheirCommandsInTheWindow)
{
    Shortcut::init();
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    window->changeState(STATE_NORMAL);
    window->activateWindow();
    // Key events reach shortcuts only in the active window, and activation is asynchronous, so the
    // test waits for it before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->currentScoreView()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->currentScoreView());

    QSignalSpy noteInput(getAction("note-input"), &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
    EXPECT_EQ(noteInput.count(), 1);
    EXPECT_TRUE(getAction("note-input")->isChecked());

    QSignalSpy quit(getAction("quit"), &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);
    // The quit command closed the window here, not closeWindow(), so the flag is set by hand for
    // TearDown().
    closed = !window->isVisible();
    EXPECT_TRUE(closed);
}

// A never-saved score the user discards is left out of the clean session,
// and no autosave file stays behind, its own neither.
TEST_F(Closing, CleanSessionWithoutDiscardedNewScoresNorAutosaveFiles)
{
    const QString kept = writeScore("kept.cvcx");
    MasterScore* a = window->openScore(kept);
    MasterScore* fresh = window->openScore(writeScore("fresh.cvcx"));
    // Makes a score that was read from a file count as never saved, which is what keeps it out of
    // the session below.
    fresh->setCreated(true);
    edit(a);
    edit(fresh);
    window->autoSaveTimerTimeout();
    ASSERT_EQ(QDir(dataPath).entryList({ "sc??????.cvcz" }).size(), 2);

    ModalScript script({ pressButton(QMessageBox::Discard), pressButton(QMessageBox::Discard) });
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(script.answered(), 2);
    const QString session = sessionText();
    EXPECT_TRUE(session.contains("<clean/>")) << qPrintable(session);
    EXPECT_TRUE(session.contains("<path>" + kept + "</path>")) << qPrintable(session);
    EXPECT_FALSE(session.contains("fresh")) << qPrintable(session);
    EXPECT_EQ(QDir(dataPath).entryList({ "sc??????.cvcz" }), QStringList());
    // the window settings are written on the way out
    EXPECT_EQ(QSettings().value("recent-1").toString(), kept);
    EXPECT_TRUE(QSettings().contains("recent-19"));
}

TEST_F(Closing, FactoryResetAsksFirst)
{
    const QString record = recordingProgram();
    CvTest::BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::No, &seen) });
        window->resetAndRestart();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(seen.title, "Are you sure?");
    EXPECT_TRUE(seen.text.startsWith("This will reset all your preferences.\n")) << qPrintable(seen.text);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_TRUE(window->isVisible());
    // Runs pending events first, so that a restart wrongly queued by the No answer would get its
    // chance to start.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_FALSE(QFile::exists(record));

    // Yes restarts with factory settings, even when the close is cancelled
    edit(window->openScore(writeScore("a.cvcx")));
    {
        ModalScript script({ pressButton(QMessageBox::Yes), pressButton(QMessageBox::Cancel) });
        window->resetAndRestart();
        EXPECT_EQ(script.answered(), 2);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(waitForText(record), "-F");
    }
    // Without this, waitForText() would return the text of the previous restart at once and prove
    // nothing about the next one.
    QFile::remove(record);
    ModalScript script({ pressButton(QMessageBox::Yes), pressButton(QMessageBox::Discard) });
    window->resetAndRestart();
    closed = !window->isVisible();
    EXPECT_TRUE(closed);
    EXPECT_EQ(waitForText(record), "-F");
}

class StartupScores : public Closing
{
protected:
    void TearDown() override
    {
        // Both are globals that loadScores() reads or sets, so they are put back before the next
        // test starts.
        startWithNewScore = false;
        commandLineScoreOpened = false;
        Closing::TearDown();
    }
    void closeAll()
    {
        Cv::scriptTestMode = true;
        // Removing tab 0 moves the next score to the front, so the index stays 0. The loop ends
        // only because each call takes one score away. The script mode is global and is on just
        // for the time of the closing.
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
    }
    QStringList titles() const
    {
        QStringList l;
        for (const MasterScore* s : window->scores()) {
            // Names without folder and last suffix, in the window's order: "mine.cvcx" gives
            // "mine".
            l.append(s->fileInfo().completeBaseName());
        }
        return l;
    }
};

TEST_F(StartupScores, BuiltInStartScoreIsAnUntitledNewScore)
{
    // With 3 the score named by startScore is opened, as the titles below show; the last test
    // finds that 0 and 1 open nothing.
    preferences.setPreference("application/startup/sessionStart", 3);
    preferences.setPreference("application/startup/startScore", ":/data/My_First_Score.cvcx");
    loadScores({});
    ASSERT_EQ(titles(), QStringList({ "Untitled" }));
    MasterScore* s = window->scores().first();
    EXPECT_TRUE(s->startedEmpty());
    EXPECT_TRUE(s->created());
    EXPECT_EQ(window->currentScore(), s);
    EXPECT_FALSE(commandLineScoreOpened);
    // unchanged, it closes without a question
    ModalScript script;
    window->removeTab(0);
    // The script has no answers, so a box of any kind would be counted as unexpected.
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_TRUE(window->scores().isEmpty());
}

TEST_F(StartupScores, StartScoreFallsBackAndOldNameIsRewritten)
{
    preferences.setPreference("application/startup/sessionStart", 3);
    preferences.setPreference("application/startup/startScore", path("gone.cvcx"));
    {
        ModalScript script({ pressButton(QMessageBox::Ok) });
        loadScores({});
        EXPECT_EQ(script.answered(), 1) << "the missing file is reported";
    }
    EXPECT_EQ(titles(), QStringList({ "Untitled" }));
    // Emptied between the rounds, so that the next title list shows what the next loadScores()
    // call added.
    closeAll();

    preferences.setPreference("application/startup/startScore", ":/data/My_First_Score.cvcz");
    loadScores({});
    EXPECT_EQ(titles(), QStringList({ "Untitled" }));
    // The old name with the suffix cvcz is replaced in the stored settings too, not just for this
    // start.
    EXPECT_EQ(QSettings().value("application/startup/startScore").toString(), ":/data/My_First_Score.cvcx");

    // an ordinary file is opened as it is
    const QString own = writeScore("mine.cvcx");
    preferences.setPreference("application/startup/startScore", own);
    loadScores({});
    EXPECT_EQ(titles(), QStringList({ "Untitled", "mine" }));
    EXPECT_FALSE(window->scores().last()->startedEmpty());
    EXPECT_EQ(window->currentScore(), window->scores().last());
}

TEST_F(StartupScores, FilesAndTheNewScoreOptionGoBeforeThePreference)
{
    preferences.setPreference("application/startup/sessionStart", 3);
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    // The empty name in the middle is skipped: three entries give two scores, and the first of
    // them becomes current.
    loadScores({ a, QString(), b });
    EXPECT_EQ(titles(), QStringList({ "a", "b" }));
    EXPECT_EQ(window->currentScore(), window->scores().first());
    EXPECT_TRUE(commandLineScoreOpened);

    closeAll();
    startWithNewScore = true;
    {
        // the new-score wizard shows instead of the start score; cancelled
        CvTest::ModalScript script({ [](QWidget* d) { static_cast<QDialog*>(d)->reject(); } });
        loadScores({});
        EXPECT_EQ(script.answered(), 1);
    }
    // The cancelled wizard leaves no score, and the start score does not step in for it although
    // sessionStart is still 3.
    EXPECT_EQ(titles(), QStringList());
    startWithNewScore = false;

    for (int start : { 0, 1 }) {
        preferences.setPreference("application/startup/sessionStart", start);
        loadScores({});
        EXPECT_EQ(titles(), QStringList()) << start;
    }
}

}  // namespace tst_closing
