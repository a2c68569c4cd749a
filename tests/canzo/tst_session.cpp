// The session file: what it records of the open scores and their views,
// how it replaces the old file, and restoring from it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>

#include "cvtabbar.h"
#include "core/cvversion.h"
#include "model/part.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "startup.h"
#include "apprun.h"
#include "windowtest.h"

namespace tst_session {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::pressButton;

class SessionFile : public CvTest::WindowTest
{
protected:
    void writeSession(const QString& body)
    {
        CvTest::writeText(dataPath + "/session",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\" "
                          "full-version=\"3.6.2\">\n"
                              + body + "</cantoVia>\n");
    }
    static QString scoreEntry(const QString& path, const QString& name = QString())
    {
        const QString n = name.isEmpty() ? QString() : "<name>" + name + "</name>";
        return "<Score><created>0</created><dirty>0</dirty>" + n + "<path>" + path + "</path></Score>\n";
    }
    // The program killed: its tabs go without a trace, the session file
    // and the autosave copies stay as they are.
    void killed()
    {
        const QByteArray session = CvTest::readBytes(dataPath + "/session");
        Cv::scriptTestMode = true;
        while (!window->scores().isEmpty()) {
            window->scores().first()->setAutosaveFile(QString());
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
        CvTest::writeBytes(dataPath + "/session", session);
    }
    QStringList openNames() const
    {
        QStringList l;
        for (const MasterScore* s : window->scores()) {
            l.append(s->fileInfo().fileName());
        }
        return l;
    }
};

TEST_F(SessionFile, WithoutScoresOnlyTheMarkAndTheCurrentTab)
{
    for (bool clean : { false, true }) {
        window->writeSessionFile(clean);
        QString expected = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<cantoVia version=\"3.02\" full-version=\"%1\">\n"
                                         "  <%2/>\n  <tab>0</tab>\n  <idx>0</idx>\n  </cantoVia>\n")
                                     .arg(CANTOVIA_VERSION, clean ? "clean" : "dirty");
        EXPECT_EQ(sessionText().remove(' '), expected.remove(' ')) << qPrintable(sessionText());
    }
}

TEST_F(SessionFile, ViewsByZoomKindAndNoneForATabNeverShown)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    const QString c = writeScore("c.cvcx");
    ASSERT_NE(window->openScore(a), nullptr);
    ASSERT_NE(window->openScore(b), nullptr);
    ASSERT_NE(window->openScore(c, false), nullptr);
    ScoreTab* tab = window->scoreTab1();
    ASSERT_NE(tab->view(0), nullptr);
    ASSERT_NE(tab->view(1), nullptr);
    ASSERT_EQ(tab->view(2), nullptr);
    tab->view(0)->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());
    tab->view(0)->setOffset(10 * 360 / 25.4, -20 * 360 / 25.4);
    tab->view(1)->setLogicalZoom(ZoomIndex::ZOOM_FREE, 1.25, QPointF());

    window->writeSessionFile(false);
    QString s = sessionText().remove(' ').remove('\n');
    EXPECT_TRUE(s.contains("<ScoreView><tab>0</tab><idx>0</idx><magIdx>5</magIdx><x>10</x><y>-20</y></ScoreView>"))
        << qPrintable(s);
    EXPECT_TRUE(s.contains("<ScoreView><tab>0</tab><idx>1</idx><mag>1.25</mag><x>0</x><y>0</y></ScoreView>"))
        << qPrintable(s);
    EXPECT_FALSE(s.contains("<idx>2</idx>")) << qPrintable(s);
    EXPECT_EQ(s.count("<Score>"), 3);
    EXPECT_TRUE(s.endsWith("<tab>0</tab><idx>1</idx></cantoVia>")) << qPrintable(s);

    // a second row lists its views with tab 1 and may hold the current view
    window->splitWindow(true);
    window->writeSessionFile(false);
    s = sessionText().remove(' ').remove('\n');
    EXPECT_TRUE(s.contains("<ScoreView><tab>1</tab><idx>0</idx>")) << qPrintable(s);
    EXPECT_TRUE(s.endsWith("<tab>1</tab><idx>0</idx></cantoVia>")) << qPrintable(s);
}

// The new file is renamed over the old one: whoever holds the old file
// still reads it whole.
TEST_F(SessionFile, ReplacedByRenameNotRewrittenInPlace)
{
    window->writeSessionFile(false);
    const QByteArray before = CvTest::readBytes(dataPath + "/session");
    ASSERT_EQ(::link(QFile::encodeName(dataPath + "/session").constData(),
                     QFile::encodeName(path("held-session")).constData()),
              0);
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    EXPECT_EQ(CvTest::readBytes(path("held-session")), before);
    EXPECT_TRUE(sessionText().contains("a.cvcx"));
    EXPECT_EQ(QDir(dataPath).entryList(QDir::Files), QStringList({ "session" }));
}

TEST_F(SessionFile, RestoreByMarkAndAlwaysFlag)
{
    const QString a = writeScore("a.cvcx");
    const struct {
        const char* mark;
        bool always;
        int boxes;  // 0: none; else the answer to the question
        QMessageBox::StandardButton answer;
        bool result;
        bool opened;
    } cases[] = {
        { "clean", false, 0, QMessageBox::NoButton, false, false },
        { "clean", true, 0, QMessageBox::NoButton, true, true },
        { "dirty", false, 1, QMessageBox::No, false, false },
        { "dirty", true, 1, QMessageBox::No, false, false },
        { "dirty", false, 1, QMessageBox::Yes, true, true },
    };
    for (const auto& c : cases) {
        writeSession(QString("<%1/>\n").arg(c.mark) + scoreEntry(a) + "<tab>0</tab><idx>0</idx>\n");
        CvTest::BoxSeen seen;
        std::vector<ModalScript::Step> steps;
        if (c.boxes) {
            steps.push_back(pressButton(c.answer, &seen));
        }
        ModalScript script(steps);
        EXPECT_EQ(window->restoreSession(c.always), c.result) << c.mark << c.always;
        EXPECT_EQ(script.answered(), c.boxes) << c.mark << c.always;
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(window->scores().size(), c.opened ? 1 : 0) << c.mark << c.always;
        if (c.boxes) {
            EXPECT_EQ(seen.title, "Cantovia");
            EXPECT_EQ(seen.text, "The previous session quit unexpectedly.\n\nRestore session?");
            EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
        }
        Cv::scriptTestMode = true;
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
    }
    // nothing to read: nothing asked
    QFile::remove(dataPath + "/session");
    ModalScript none;
    EXPECT_FALSE(window->restoreSession(true));
    EXPECT_EQ(none.unexpected(), 0);
}

TEST_F(SessionFile, RestoredViewsAndCurrentTab)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    const QString c = writeScore("c.cvcx");
    writeSession("<clean/>\n" + scoreEntry(a) + scoreEntry(b) + scoreEntry(c)
                 + "<ScoreView><tab>0</tab><idx>0</idx><magIdx>5</magIdx><x>10</x><y>-2</y></ScoreView>\n"
                   "<ScoreView><tab>0</tab><idx>1</idx><magIdx>9</magIdx><x>0</x><y>0</y></ScoreView>\n"
                   "<ScoreView><tab>0</tab><idx>2</idx><mag>1.5</mag><x>0</x><y>0</y></ScoreView>\n"
                   "<ScoreView><tab>1</tab><idx>0</idx><mag>3</mag><x>0</x><y>0</y></ScoreView>\n"
                   "<tab>0</tab><idx>1</idx>\n");
    ASSERT_TRUE(window->restoreSession(true));
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx", "b.cvcx", "c.cvcx" }));
    EXPECT_EQ(window->currentScore(), window->scores().at(1));

    ScoreTab* tab = window->scoreTab1();
    window->setCurrentScoreView(0);
    window->setCurrentScoreView(2);
    ASSERT_NE(tab->view(0), nullptr);
    EXPECT_EQ(tab->view(0)->zoomIndex(), ZoomIndex::ZOOM_200);
    EXPECT_DOUBLE_EQ(tab->view(0)->logicalZoomLevel(), 2.0);
    EXPECT_NEAR(tab->view(0)->xoffset(), 141.732, 0.001);
    EXPECT_NEAR(tab->view(0)->yoffset(), -28.346, 0.001);
    // a fitted zoom keeps the logical level 1
    EXPECT_EQ(tab->view(1)->zoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);
    EXPECT_DOUBLE_EQ(tab->view(1)->logicalZoomLevel(), 1.0);
    EXPECT_EQ(tab->view(2)->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_DOUBLE_EQ(tab->view(2)->logicalZoomLevel(), 1.5);
    // the unsplit window has no second row to take the last view
    EXPECT_EQ(window->scoreTab2(), nullptr);
}

// Side by side, each row comes back on the tab it showed, the current row
// current, whichever row that is and whichever tab each shows.
TEST_F(SessionFile, SideBySideRowsBackOnTheirTabs)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    const QString c = writeScore("c.cvcx");
    const struct {
        int left;
        int right;
        int currentRow;
    } cases[] = { { 1, 0, 1 }, { 1, 0, 0 }, { 2, 1, 1 }, { 0, 2, 0 } };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.left << " | " << k.right << ", row " << k.currentRow);
        for (const QString& path : { a, b, c }) {
            ASSERT_NE(window->openScore(path), nullptr);
        }
        if (!window->splitScreen()) {
            window->splitWindow(true);
        }
        ASSERT_NE(window->scoreTab2(), nullptr);
        window->setCurrentView(k.currentRow ? 0 : 1, k.currentRow ? k.left : k.right);
        window->setCurrentView(k.currentRow, k.currentRow ? k.right : k.left);
        ASSERT_EQ(window->scoreTab1()->currentIndex(), k.left);
        ASSERT_EQ(window->scoreTab2()->currentIndex(), k.right);
        window->writeSessionFile(true);
        killed();
        ASSERT_TRUE(window->restoreSession(true));
        ASSERT_EQ(openNames(), QStringList({ "a.cvcx", "b.cvcx", "c.cvcx" }));
        ScoreTab* rows[] = { window->scoreTab1(), window->scoreTab2() };
        EXPECT_EQ(rows[0]->currentIndex(), k.left);
        EXPECT_EQ(rows[1]->currentIndex(), k.right);
        ASSERT_NE(rows[0]->view(), nullptr);
        ASSERT_NE(rows[1]->view(), nullptr);
        EXPECT_EQ(rows[0]->view()->score(), window->scores().at(k.left));
        EXPECT_EQ(rows[1]->view()->score(), window->scores().at(k.right));
        EXPECT_EQ(window->currentScoreView(), rows[k.currentRow]->view());
        killed();
    }
}

TEST_F(SessionFile, RestoreStopsAtAScoreThatCannotOpenOrAStrangeElement)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    // the same file twice: the second stops the restore, views after it are lost
    writeSession("<clean/>\n" + scoreEntry(a) + scoreEntry(a) + scoreEntry(b)
                 + "<ScoreView><tab>0</tab><idx>0</idx><magIdx>5</magIdx><x>10</x><y>0</y></ScoreView>\n"
                   "<tab>0</tab><idx>0</idx>\n");
    EXPECT_TRUE(window->restoreSession(true));
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx" }));
    window->setCurrentScoreView(0);
    EXPECT_EQ(window->scoreTab1()->view(0)->zoomIndex(), ZoomIndex::ZOOM_100);

    Cv::scriptTestMode = true;
    window->removeTab(0);
    Cv::scriptTestMode = false;
    writeSession("<clean/>\n" + scoreEntry(a) + "<Unknown/>\n" + scoreEntry(b));
    EXPECT_FALSE(window->restoreSession(true));
    // what was opened stays open
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx" }));
}

// A new score that was never saved nor autosaved is listed by its name
// alone: written so, it is left out of a restore after a crash, without a
// box, and the scores and views after it keep their places.
TEST_F(SessionFile, NeverSavedScoreWithoutACopyIsLeftOut)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    // a file of that name where the program was started opens nothing
    const QString started = QDir::currentPath();
    QDir::setCurrent(path("home"));
    writeScore("home/Sketch.cvcz");
    writeSession("<dirty/>\n" + scoreEntry(a)
                 + "<Score><created>1</created><dirty>1</dirty><path>Sketch.cvcz</path></Score>\n" + scoreEntry(b)
                 + "<ScoreView><tab>0</tab><idx>1</idx><magIdx>5</magIdx><x>0</x><y>0</y></ScoreView>\n"
                   "<ScoreView><tab>0</tab><idx>2</idx><magIdx>9</magIdx><x>0</x><y>0</y></ScoreView>\n"
                   "<tab>0</tab><idx>2</idx>\n");
    ModalScript script({ pressButton(QMessageBox::Yes) });
    ASSERT_TRUE(window->restoreSession(false));
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx", "b.cvcx" }));
    EXPECT_EQ(window->currentScore(), window->scores().at(1));
    window->setCurrentScoreView(0);
    window->setCurrentScoreView(1);
    // the view stored for the left-out tab is not given to another
    EXPECT_NE(window->scoreTab1()->view(0)->zoomIndex(), ZoomIndex::ZOOM_200);
    EXPECT_EQ(window->scoreTab1()->view(1)->zoomIndex(), ZoomIndex::ZOOM_PAGE_WIDTH);

    // such a score is written by its name alone
    QFile::remove(path("home/Sketch.cvcz"));
    auto sketch = new MasterScore(Canzo::_baseStyle);
    sketch->setName("Sketch");
    sketch->setCreated(true);
    window->appendScore(sketch);
    window->writeSessionFile(false);
    EXPECT_TRUE(sessionText().contains("<path>Sketch.cvcz</path>")) << qPrintable(sessionText());
    QDir::setCurrent(started);
}

// After a crash a changed score is listed with its autosaved copy; it comes
// back with that content under its own name and stays marked as created.
TEST_F(SessionFile, AutosavedCopyOpensUnderTheScoresName)
{
    const QString own = writeScore("own.cvcx", { "Flute" });
    const QString copy = writeScore("copy.cvcx", { "Oboe" });
    writeSession("<dirty/>\n<Score><created>1</created><dirty>1</dirty><name>" + own + "</name><path>" + copy
                 + "</path></Score>\n<tab>0</tab><idx>0</idx>\n");
    ModalScript script({ pressButton(QMessageBox::Yes) });
    ASSERT_TRUE(window->restoreSession(false));
    ASSERT_EQ(window->scores().size(), 1);
    MasterScore* s = window->scores().first();
    EXPECT_EQ(s->fileInfo().absoluteFilePath(), own);
    EXPECT_EQ(s->parts().first()->partName(), "Oboe");
    EXPECT_TRUE(s->created());
}

// A read-only copy of another version whose file went once it was read
// (as the score comparison opens them) is not listed: the views and the
// current tab of the scores after it move up, and they come back so.
TEST_F(SessionFile, VersionCopiesAreLeftOut)
{
    const QString a = writeScore("a.cvcx");
    const QString copy = writeScore("copy.cvcx");
    const QString b = writeScore("b.cvcx");
    ASSERT_NE(window->openScore(a), nullptr);
    MasterScore* version = window->openScore(copy);
    ASSERT_NE(version, nullptr);
    version->setReadOnly(true);
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_NE(window->openScore(b), nullptr);
    ScoreTab* tab = window->scoreTab1();
    ASSERT_NE(tab->view(2), nullptr);
    tab->view(2)->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());

    window->writeSessionFile(false);
    const QString s = sessionText().remove(' ').remove('\n');
    EXPECT_EQ(s.count("<Score>"), 2) << qPrintable(s);
    EXPECT_FALSE(s.contains("copy.cvcx")) << qPrintable(s);
    EXPECT_TRUE(s.contains("<ScoreView><tab>0</tab><idx>1</idx><magIdx>5</magIdx>")) << qPrintable(s);
    EXPECT_FALSE(s.contains("<idx>2</idx>")) << qPrintable(s);
    EXPECT_TRUE(s.endsWith("<tab>0</tab><idx>1</idx></cantoVia>")) << qPrintable(s);

    killed();
    ModalScript script({ pressButton(QMessageBox::Yes) });
    ASSERT_TRUE(window->restoreSession(false));
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx", "b.cvcx" }));
    EXPECT_EQ(window->currentScore(), window->scores().at(1));
    ASSERT_NE(tab->view(1), nullptr);
    EXPECT_EQ(tab->view(1)->zoomIndex(), ZoomIndex::ZOOM_200);
}

// The start score made from the resources comes back under its own name:
// untouched as it was made, with no autosave copy and closing without a
// question; changed from its autosave copy, modified.
TEST_F(SessionFile, StartScoreComesBackUnderItsOwnName)
{
    preferences.setPreference("application/startup/sessionStart", 3);
    preferences.setPreference("application/startup/startScore", ":/data/My_First_Score.cvcx");
    for (const bool changed : { false, true }) {
        SCOPED_TRACE(changed ? "changed" : "untouched");
        loadScores({});
        ASSERT_EQ(openNames(), QStringList({ "Untitled.cvcz" }));
        MasterScore* start = window->scores().first();
        if (changed) {
            makeDirty(start);
        }
        window->autoSaveTimerTimeout();
        EXPECT_EQ(start->autosaveFile().isEmpty(), !changed);
        const QString copy = start->autosaveFile();
        window->writeSessionFile(false);
        const QString s = sessionText().remove(' ').remove('\n');
        EXPECT_TRUE(s.contains("<name>Untitled.cvcz</name><path>" + (changed ? copy : ":/data/My_First_Score.cvcx")
                               + "</path>"))
            << qPrintable(s);

        killed();
        ModalScript script({ pressButton(QMessageBox::Yes) });
        ASSERT_TRUE(window->restoreSession(false));
        EXPECT_EQ(script.unexpected(), 0);
        ASSERT_EQ(openNames(), QStringList({ "Untitled.cvcz" }));
        MasterScore* back = window->scores().first();
        EXPECT_EQ(window->currentScore(), back);
        EXPECT_EQ(back->dirty(), changed);
        EXPECT_EQ(back->startedEmpty(), !changed);
        EXPECT_TRUE(back->created());
        EXPECT_EQ(window->scoreTab1()->getTab()->tabText(0), changed ? "Untitled*" : "Untitled");
        if (!changed) {
            ModalScript none;
            window->removeTab(0);
            EXPECT_EQ(none.unexpected(), 0) << "the untouched start score asked to be saved";
            EXPECT_TRUE(window->scores().isEmpty());
        } else {
            killed();
            QFile::remove(copy);
        }
    }
}

// The real program at start: a clean session comes back only when the
// preference asks for the last session and no file is given.
TEST(AppInstanceSessionStart, CleanSessionRestoredOnlyWhenAsked)
{
    const struct {
        int sessionStart;
        bool withFile;
        bool restored;
    } cases[] = {
        { 1, false, true },
        { 3, false, false },
        { 1, true, false },
    };
    for (const auto& c : cases) {
        CvTest::AppHome home;
        home.returningUser();
        home.writeSetting("application/startup/sessionStart", c.sessionStart);
        // without a splash screen the start-up steps go to the log
        home.writeSetting("ui/application/startup/showSplashScreen", false);
        const QString listed = home.path("home/listed.cvcx");
        const QString given = home.path("home/given.cvcx");
        CvTest::writeText(listed, CvTest::scoreXml({ "Flute" }, false));
        CvTest::writeText(given, CvTest::scoreXml({ "Oboe" }, false));
        const QString session = home.dataFolder() + "/session";
        QDir().mkpath(home.dataFolder());
        CvTest::writeText(session, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<clean/>\n"
                                   "<Score><created>0</created><dirty>0</dirty><path>"
                                       + listed + "</path></Score>\n<tab>0</tab><idx>0</idx>\n</cantoVia>\n");
        QProcess p;
        home.start(p, c.withFile ? QStringList(given) : QStringList());
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer t;
        t.start();
        QString text;
        QString err;
        const QString loading = QString::fromUtf8("Loading scores…");
        // the start marks the file dirty once the restore step is over;
        // the scores are loaded after that
        while (t.elapsed() < 30000 && !(text.contains("<dirty/>") && (c.restored || err.contains(loading)))) {
            p.waitForFinished(50);
            text = QString::fromUtf8(CvTest::readBytes(session));
            err += QString::fromUtf8(p.readAllStandardError());
        }
        p.kill();
        p.waitForFinished();
        ASSERT_TRUE(text.contains("<dirty/>")) << c.sessionStart << c.withFile;
        EXPECT_EQ(text.contains(listed), c.restored) << c.sessionStart << c.withFile << qPrintable(text);
        const int mainWindow = err.indexOf(QString::fromUtf8("Initializing main window…"));
        const int restoring = err.indexOf(QString::fromUtf8("Restoring session…"));
        EXPECT_GE(mainWindow, 0) << qPrintable(err);
        EXPECT_GT(restoring, mainWindow) << qPrintable(err);
        EXPECT_EQ(err.indexOf(loading) > restoring, !c.restored) << qPrintable(err);
    }
}

}  // namespace tst_session
