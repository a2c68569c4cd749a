// Autosave: the timer, which scores a pass writes and where, failures that
// keep the work pending, and restoring a killed program's work.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include "apprun.h"
#include "file/cvzipreader.h"
#include "cvtabbar.h"
#include "model/part.h"
#include "scoretab.h"
#include "undo/undo.h"
#include "windowtest.h"
#include "settingsfolder.h"

namespace tst_autosave {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::pressButton;

QStringList autosaveFilesIn(const QString& folder)
{
    return QDir(folder).entryList({ "sc??????.cvcz" }, QDir::Files);
}

class Autosave : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        preferences.setPreference("application/autosave/useAutosave", true);
        preferences.setPreference("application/autosave/autosaveTime", 2);
    }
    MasterScore* openChanged(const QString& name, const QStringList& parts = { "Flute" })
    {
        MasterScore* s = window->openScore(writeScore(name, parts));
        EXPECT_NE(s, nullptr);
        if (s) {
            s->setAutosaveDirty(false);
        }
        return s;
    }
    static void edit(MasterScore* s)
    {
        s->startCmd();
        s->undoChangeStyleVal(Sid::createMultiMeasureRests, !s->styleB(Sid::createMultiMeasureRests));
        s->endCmd();
    }
};

TEST_F(Autosave, TimerFollowsThePreferences)
{
    QTimer* timer = window->autoSaveTimer();
    EXPECT_TRUE(timer->isSingleShot());
    window->startAutoSave();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 120000);

    preferences.setPreference("application/autosave/useAutosave", false);
    window->startAutoSave();
    EXPECT_FALSE(timer->isActive());
    // a pass with autosave off leaves the timer stopped
    window->autoSaveTimerTimeout();
    EXPECT_FALSE(timer->isActive());

    preferences.setPreference("application/autosave/useAutosave", true);
    preferences.setPreference("application/autosave/autosaveTime", 5);
    window->autoSaveTimerTimeout();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 300000);
}

TEST_F(Autosave, ChangedScoresGetOneFileTheSessionNames)
{
    MasterScore* a = openChanged("a.cvcx");
    MasterScore* b = openChanged("b.cvcx");
    edit(a);
    edit(a);
    EXPECT_TRUE(a->autosaveDirty());
    EXPECT_FALSE(b->autosaveDirty());

    window->autoSaveTimerTimeout();
    const QStringList files = autosaveFilesIn(dataPath);
    ASSERT_EQ(files.size(), 1);
    const QString file = dataPath + "/" + files.first();
    EXPECT_EQ(a->autosaveFile(), file);
    EXPECT_TRUE(b->autosaveFile().isEmpty());
    EXPECT_FALSE(a->autosaveDirty());
    // the document inside is named after the file
    CvZipReader zip(file);
    EXPECT_FALSE(zip.fileData(QFileInfo(file).completeBaseName() + ".cvcx").isEmpty());
    const QString session = sessionText();
    EXPECT_TRUE(session.contains("<name>" + path("a.cvcx") + "</name>")) << qPrintable(session);
    EXPECT_TRUE(session.contains("<path>" + file + "</path>")) << qPrintable(session);

    // later passes reuse the file and leave the session file alone
    QFile::remove(dataPath + "/session");
    const QDateTime written = QFileInfo(file).lastModified();
    QThread::msleep(20);
    window->autoSaveTimerTimeout();
    EXPECT_EQ(QFileInfo(file).lastModified(), written) << "nothing changed";
    edit(a);
    window->autoSaveTimerTimeout();
    EXPECT_GT(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(autosaveFilesIn(dataPath), files);
    EXPECT_FALSE(QFile::exists(dataPath + "/session"));
}

// A score its own file holds as it is gets no copy: one just read, one
// saved under a new name after its copy was made, one whose change was
// undone; their copies go and the session names their own files.
TEST_F(Autosave, ScoresTheirFilesHoldGetNoCopy)
{
    MasterScore* read = window->openScore(writeScore("read.cvcx"));
    ASSERT_NE(read, nullptr);
    MasterScore* renamed = openChanged("renamed.cvcx");
    MasterScore* undone = openChanged("undone.cvcx");
    edit(renamed);
    edit(undone);
    window->autoSaveTimerTimeout();
    ASSERT_EQ(autosaveFilesIn(dataPath).size(), 2);
    EXPECT_TRUE(read->autosaveFile().isEmpty());

    const QString renamedCopy = renamed->autosaveFile();
    ASSERT_TRUE(window->saveAs(renamed, false, path("renamed-2.cvcx"), "cvcx"));
    EXPECT_FALSE(QFile::exists(renamedCopy));
    EXPECT_TRUE(renamed->autosaveFile().isEmpty());

    const QString undoneCopy = undone->autosaveFile();
    undone->undoRedo(true, nullptr);
    ASSERT_FALSE(undone->dirty());
    window->autoSaveTimerTimeout();
    EXPECT_FALSE(QFile::exists(undoneCopy));
    EXPECT_TRUE(undone->autosaveFile().isEmpty());
    EXPECT_TRUE(autosaveFilesIn(dataPath).isEmpty());
    const QString session = sessionText();
    EXPECT_FALSE(session.contains("<name>")) << qPrintable(session);
    for (const char* name : { "read.cvcx", "renamed-2.cvcx", "undone.cvcx" }) {
        EXPECT_TRUE(session.contains("<path>" + path(name) + "</path>")) << name << qPrintable(session);
    }
    // changed again: a copy again
    edit(undone);
    window->autoSaveTimerTimeout();
    EXPECT_EQ(autosaveFilesIn(dataPath).size(), 1);
}

// Work that could not be written stays pending, and autosave goes on.
TEST_F(Autosave, AFailedPassKeepsTheWorkPending)
{
    MasterScore* a = openChanged("a.cvcx");
    edit(a);
    const QString goodData = dataPath;
    // a data folder that cannot be made: no file can be created
    CvTest::writeText(path("plain"), "x");
    dataPath = path("plain/data");
    window->autoSaveTimerTimeout();
    EXPECT_TRUE(a->autosaveDirty());
    EXPECT_TRUE(a->autosaveFile().isEmpty());
    EXPECT_TRUE(window->autoSaveTimer()->isActive());

    dataPath = goodData;
    window->autoSaveTimerTimeout();
    ASSERT_FALSE(a->autosaveFile().isEmpty());
    EXPECT_FALSE(a->autosaveDirty());

    // its file replaced by a folder: the save fails, the work stays pending
    const QString file = a->autosaveFile();
    QFile::remove(file);
    QDir().mkpath(file);
    edit(a);
    window->autoSaveTimerTimeout();
    EXPECT_TRUE(a->autosaveDirty());
    EXPECT_TRUE(window->autoSaveTimer()->isActive());
}

TEST_F(Autosave, ClosingTheTabRemovesItsFile)
{
    MasterScore* a = openChanged("a.cvcx");
    openChanged("b.cvcx");
    edit(a);
    window->autoSaveTimerTimeout();
    ASSERT_EQ(autosaveFilesIn(dataPath).size(), 1);
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Discard) });
    window->removeTab(0);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(autosaveFilesIn(dataPath), QStringList());
    const QString session = sessionText();
    EXPECT_FALSE(session.contains("a.cvcx")) << qPrintable(session);
    EXPECT_TRUE(session.contains("b.cvcx")) << qPrintable(session);
}

// Work restored from its autosave copy after a crash, for a saved score and
// one never saved: modified until saved, closing asks, later passes write
// the same copy, and saving or closing removes it.
TEST_F(Autosave, RestoredWorkKeepsItsFileUntilSavedOrClosed)
{
    MasterScore* saved = openChanged("saved.cvcx");
    MasterScore* sketch = openChanged("sketch.cvcx");
    // a new score: no file of its own, none it came from
    sketch->setCreated(true);
    sketch->setImportedFilePath(QString());
    const QString sketchOwn = path("Sketch.cvcz");
    sketch->setFileInfo(QFileInfo(sketchOwn));
    edit(saved);
    edit(sketch);
    window->autoSaveTimerTimeout();
    const QStringList files = autosaveFilesIn(dataPath);
    ASSERT_EQ(files.size(), 2);
    const QString session = sessionText();
    // the crash: the scores go without their files going
    saved->setAutosaveFile(QString());
    sketch->setAutosaveFile(QString());
    scriptTestMode = true;
    window->removeTab(1);
    window->removeTab(0);
    scriptTestMode = false;
    ASSERT_EQ(autosaveFilesIn(dataPath), files);
    CvTest::writeText(dataPath + "/session", session);

    {
        ModalScript answer({ pressButton(QMessageBox::Yes) });
        ASSERT_TRUE(window->restoreSession(false));
        EXPECT_EQ(answer.answered(), 1);
    }
    ASSERT_EQ(window->scores().size(), 2);
    for (MasterScore* s : window->scores()) {
        EXPECT_TRUE(s->dirty()) << qPrintable(s->fileInfo().fileName());
        EXPECT_TRUE(window->scoreTab1()->getTab()->tabText(window->scores().indexOf(s)).endsWith("*"));
        EXPECT_TRUE(s->importedFilePath().isEmpty()) << qPrintable(s->importedFilePath());
        EXPECT_TRUE(files.contains(QFileInfo(s->autosaveFile()).fileName())) << qPrintable(s->autosaveFile());
    }
    EXPECT_EQ(window->scores()[1]->fileInfo().absoluteFilePath(), sketchOwn);
    EXPECT_TRUE(window->scores()[1]->created());
    for (const QString& f : files) {
        EXPECT_FALSE(window->recentScoreList().contains(dataPath + "/" + f)) << qPrintable(f);
    }
    // the restore names the copies again, as a second crash needs
    const QString restored = sessionText();
    for (const QString& f : files) {
        EXPECT_TRUE(restored.contains("<path>" + dataPath + "/" + f + "</path>")) << qPrintable(restored);
    }

    // undone to where it was read, still not what the file holds
    edit(window->scores()[0]);
    window->scores()[0]->undoRedo(true, nullptr);
    EXPECT_TRUE(window->scores()[0]->dirty());
    edit(window->scores()[1]);
    window->autoSaveTimerTimeout();
    EXPECT_EQ(autosaveFilesIn(dataPath), files);

    // closing asks; saved, the first one's copy goes; discarded, the other's
    {
        ModalScript cancel({ pressButton(QMessageBox::Cancel) });
        window->removeTab(0);
        EXPECT_EQ(cancel.answered(), 1);
    }
    ASSERT_EQ(window->scores().size(), 2);
    const QString firstCopy = window->scores()[0]->autosaveFile();
    ASSERT_TRUE(window->saveFile(window->scores()[0]));
    EXPECT_FALSE(QFile::exists(firstCopy));
    EXPECT_FALSE(window->scores()[0]->dirty());
    ModalScript discard({ pressButton(QMessageBox::Discard) });
    window->removeTab(1);
    EXPECT_EQ(discard.answered(), 1);
    EXPECT_EQ(autosaveFilesIn(dataPath), QStringList());
}

// A real program killed while autosave runs at every turn of its event
// loop: the score it opened is unchanged and its own file holds it, so no
// copy is made; the restore reopens that file as it is then, unmodified.
TEST(AppInstanceAutosave, KilledProgramsUnchangedScoreComesBackFromItsFile)
{
    CvTest::AppHome home;
    home.returningUser();
    home.writeSetting("application/autosave/autosaveTime", 0);
    const QString score = home.path("home/song.cvcx");
    ASSERT_TRUE(CvTest::writeText(score, CvTest::scoreXml({ "Flute" }, false)));

    QProcess p;
    home.start(p, { score });
    ASSERT_TRUE(p.waitForStarted());
    const QString session = home.dataFolder() + "/session";
    QElapsedTimer t;
    t.start();
    QString text;
    while (t.elapsed() < 30000 && !text.contains("<path>" + score + "</path>")) {
        text = QString::fromUtf8(CvTest::readBytes(session));
        p.waitForFinished(50);
    }
    // many passes over the open score
    p.waitForFinished(2000);
    ASSERT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished();
    text = QString::fromUtf8(CvTest::readBytes(session));
    ASSERT_TRUE(text.contains("<dirty/>")) << qPrintable(text);
    ASSERT_TRUE(text.contains("<path>" + score + "</path>")) << qPrintable(text);
    EXPECT_FALSE(text.contains("<name>")) << qPrintable(text);
    EXPECT_TRUE(autosaveFilesIn(home.dataFolder()).isEmpty());

    // the score's own file changed since: the restore shows it as it is now
    ASSERT_TRUE(CvTest::writeText(score, CvTest::scoreXml({ "Oboe" }, false)));
    CvTest::SettingsFolder settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    Cv::preferences.init(false);
    dataPath = home.dataFolder();
    {
        Cantovia window;
        canzo = &window;
        ModalScript script({ pressButton(QMessageBox::Yes) });
        EXPECT_TRUE(window.restoreSession(false));
        ASSERT_EQ(window.scores().size(), 1);
        MasterScore* s = window.scores().first();
        EXPECT_EQ(s->fileInfo().absoluteFilePath(), score);
        EXPECT_EQ(s->parts().first()->partName(), "Oboe");
        EXPECT_FALSE(s->dirty());
        scriptTestMode = true;
        window.removeTab(0);
        scriptTestMode = false;
        canzo = nullptr;
    }
    dataPath.clear();
}

}  // namespace tst_autosave
