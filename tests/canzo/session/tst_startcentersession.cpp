// The start center as a returning user meets it, with the program started as
// its own main starts it: run by the application tests
// (AppInstanceStartCenter) in a home whose recent scores the program saved,
// with the start page served by the test's own server.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include "appglobals.h"
#include "cantovia.h"
#include "canzo/online/localonlynetwork.h"
#include "file/scorebrowser.h"
#include "file/scorelistwidget.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "online/mywebenginepage.h"
#include "online/mywebview.h"
#include "online/startcenter.h"
#include "scoretab.h"
#include "session.h"
#include "shortcut.h"
#include "model/system.h"

namespace tst_startcentersession {

using namespace CvTest;

// Texts come list by list and row by row, so comparing the result with a fixed list checks the
// order of the entries as well as their presence.
QStringList gridTexts(Cv::Startcenter* sc)
{
    QStringList texts;
    for (Cv::ScoreListWidget* list : sc->recentPage->scoreLists()) {
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
    }
    return texts;
}

// Returns the first entry whose text matches exactly, or null when no list has it. The item stays
// owned by its list widget, so callers must not delete it.
QListWidgetItem* gridItem(Cv::Startcenter* sc, const QString& text)
{
    for (Cv::ScoreListWidget* list : sc->recentPage->scoreLists()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == text) {
                return list->item(i);
            }
        }
    }
    return nullptr;
}

TEST(StartCenterSession, ARecentScoreFromTheGrid)
{
    // A failed ASSERT in this lambda returns from the lambda only; the checks after session.run()
    // are still reached.
    Session session([](Session& s) {
        // the start-up let go of the hook the test's network had
        LocalOnlyNetwork* network = LocalOnlyNetwork::install();
        s.step("the start center is up");
        Cv::Startcenter* sc = Cv::canzo->startcenter();
        ASSERT_NE(sc, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([sc]() { return sc->isVisible(); }, 5000));
        EXPECT_EQ(QApplication::activeModalWidget(), sc);
        // The same action serves twice: its check mark has to follow the start center's visibility
        // through every step, and its pointer is what the File menu is searched for later.
        QAction* action = Cv::getAction("startcenter");
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(gridTexts(sc), QStringList({ QString::fromUtf8("Create New Score…"), "Forty Bars", "Duet", "Solo" }));
        // the start page of the test's server
        ASSERT_NE(sc->webView(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([sc]() { return sc->webView()->title() == "Start here"; }, 30000))
            << qPrintable(sc->webView()->title());

        s.step("the long score is chosen");
        QListWidgetItem* item = gridItem(sc, "Forty Bars");
        ASSERT_NE(item, nullptr);
        QListWidget* list = item->listWidget();
        // Counted before the click, because the later check expects exactly one tab more.
        const int tabsBefore = Cv::canzo->scoreTab1()->count();
        // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not
        // to the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        // The grid shows "Forty Bars" while the file is Forty_Bars.cvcz, so the wait compares file
        // names. The null check covers the time before any score is current.
        ASSERT_TRUE(QTest::qWaitFor([]() {
            return Cv::canzo->currentScore()
                   && Cv::canzo->currentScore()->masterScore()->fileInfo().fileName() == "Forty_Bars.cvcz";
        }, 10000));
        EXPECT_FALSE(sc->isVisible());
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        Cv::MasterScore* score = Cv::canzo->currentScore()->masterScore();
        EXPECT_EQ(Cv::canzo->scoreTab1()->count(), tabsBefore + 1);
        // Tabs and scores() must run in the same order: the index of the front tab is also the
        // index of its score.
        EXPECT_EQ(Cv::canzo->scoreTab1()->currentIndex(), Cv::canzo->scores().indexOf(score));
        EXPECT_EQ(score->nmeasures(), 40);
        // laid out: every measure stands in a system of a page
        ASSERT_NE(score->lastMeasure(), nullptr);
        ASSERT_NE(score->lastMeasure()->system(), nullptr);
        EXPECT_GT(score->pages().size(), 0);
        // open now, so no longer offered
        EXPECT_EQ(gridTexts(sc), QStringList({ QString::fromUtf8("Create New Score…"), "Duet", "Solo" }));

        s.step("File > Start Center");
        // Stays null unless the File menu, found by object name and not by its shown title, holds
        // this very action.
        QAction* entry = nullptr;
        for (QAction* m : Cv::canzo->menuBar()->actions()) {
            if (m->menu() && m->menu()->objectName() == "File") {
                for (QAction* a : m->menu()->actions()) {
                    if (a == action) {
                        entry = a;
                    }
                }
            }
        }
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_TRUE(sc->isVisible());
        EXPECT_TRUE(action->isChecked());
        // Closing only hid the start center: the menu entry shows the same object again, which
        // keeps the sc pointer usable throughout.
        EXPECT_EQ(Cv::canzo->startcenter(), sc);
        // Only the release of Escape is sent, without a press, and that alone has to close the
        // start center.
        QTest::keyRelease(sc, Qt::Key_Escape);
        EXPECT_FALSE(sc->isVisible());
        EXPECT_FALSE(action->isChecked());
        EXPECT_TRUE(network->foreignHosts().isEmpty()) << qPrintable(network->foreignHosts().join(' '));
        s.discardChanges();
    });
    // Set before run(), since the script in the session handles the start center itself.
    session.leftToScript = [](QWidget* w) { return w->inherits("Cv::Startcenter"); };
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_startcentersession
