// The start center of the real window, without web views: its grid of recent
// scores behind "Create New Score…", the commands its items and buttons
// start, how Escape and closing end it, and its stored geometry.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "canzo/file/scorebrowserfixture.h"
#include "canzo/newscore/newscorefixture.h"
#include "file/scorebrowser.h"
#include "file/scorelistwidget.h"
#include "file/scorepreview.h"
#include "modalscript.h"
#include "newscore/newwizard.h"
#include "online/startcenter.h"
#include "shortcut.h"
#include "startup/tourhandler.h"

namespace tst_startcenter {

using namespace Cv;
using namespace CvTest;

// Runs the start center inside the real window with web views switched off. Tests open it through
// show(), which triggers the menu action, and read the grid through gridTexts() and grid(). The
// checked state of the action has to follow the visibility of the dialog, so many tests check
// both.
class StartCenter : public NewScoreFixture
{
protected:
    void SetUp() override
    {
        // The switch is a global that outlives the test, so its old value is kept. It is set
        // before the base SetUp so that whatever is built there already sees it.
        _savedNoWebView = noWebView;
        noWebView = true;
        NewScoreFixture::SetUp();
        action = getAction("startcenter");
        ASSERT_NE(action, nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base is taken down while web views are still off, and only
        // then does the global get its old value back.
        NewScoreFixture::TearDown();
        noWebView = _savedNoWebView;
    }
    // Shows it as File > Start Center does.
    Startcenter* show()
    {
        // the checkable entry toggles to checked when chosen
        action->setChecked(false);
        // Triggering a checkable action flips it first, so from unchecked it becomes checked and
        // opens the dialog. Triggered while checked it would close the dialog instead, as the last
        // test does on purpose.
        action->trigger();
        return window->startcenter();
    }
    QStringList gridTexts() const
    {
        QStringList texts;
        // Joins the items of all lists in their order, so the texts include the "Create New
        // Score…" item as well as the recent scores.
        for (ScoreListWidget* list : window->startcenter()->recentPage->scoreLists()) {
            for (int i = 0; i < list->count(); ++i) {
                texts << list->item(i)->text();
            }
        }
        return texts;
    }
    // Null when the page has no list, as value(0) does not fail on an empty one.
    ScoreListWidget* grid() const { return window->startcenter()->recentPage->scoreLists().value(0); }

    QAction* action = nullptr;

private:
    bool _savedNoWebView = false;
};

TEST_F(StartCenter, WithoutWebViewsTheGridAndTwoButtons)
{
    Startcenter* sc = show();
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(sc->isVisible());
    EXPECT_TRUE(sc->isModal());
    EXPECT_EQ(sc->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(sc->windowTitle(), "Start Center");
    EXPECT_EQ(sc->webView(), nullptr);
    EXPECT_TRUE(sc->findChildren<QWebEngineView*>().isEmpty());
    QStringList buttons;
    for (QPushButton* b : sc->findChildren<QPushButton*>()) {
        buttons << b->text();
    }
    // The whole list is compared, so an additional button anywhere below the dialog, or another
    // order, fails here.
    EXPECT_EQ(buttons, QStringList({ QString::fromUtf8("Open a Score…"), "Close" }));
    // no recent scores: the new-score item alone, current
    EXPECT_EQ(gridTexts(), QStringList({ QString::fromUtf8("Create New Score…") }));
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(sc->recentPage->preview->path(), ":/data/Create_New_Score.cvcz");
    // its picture is the embedded score's thumbnail, not the document icon
    EXPECT_FALSE(window->extractThumbnail(":/data/Create_New_Score.cvcz").isNull());
    // the program's window keeps the one start center
    sc->close();
    // Closing only hides the dialog; the next show() hands out the same object, so pointers to it
    // stay valid while the window lives.
    EXPECT_EQ(show(), sc);
}

TEST_F(StartCenter, RecentScoresThatAreOpenOrGoneAreNotListed)
{
    ASSERT_TRUE(writeThumbnailFile(path("Open_One.cvcz"), Qt::red));
    ASSERT_TRUE(writeThumbnailFile(path("Gone.cvcz"), Qt::red));
    ASSERT_TRUE(writeThumbnailFile(path("Kept.cvcz"), Qt::red));
    const QString open = writeScore("Open_Plain.cvcx");
    window->addRecentScore(path("Kept.cvcz"));
    window->addRecentScore(path("Gone.cvcz"));
    window->addRecentScore(open);
    ASSERT_NE(window->openScore(open), nullptr);
    // Removed only after it was added, so the recent list still names a file that no longer exists
    // when the grid is filled.
    ASSERT_TRUE(QFile::remove(path("Gone.cvcz")));
    show();
    EXPECT_EQ(gridTexts(), QStringList({ QString::fromUtf8("Create New Score…"), "Kept" }));
    // a score added to the recent ones shows at once, first after the new-score item
    window->addRecentScore(path("Open_One.cvcz"));
    // The newest score comes first. The item text drops the suffix and turns the underscore into a
    // space: Open_One.cvcz becomes "Open One".
    EXPECT_EQ(gridTexts(), QStringList({ QString::fromUtf8("Create New Score…"), "Open One", "Kept" }));
    EXPECT_EQ(grid()->currentRow(), 0);
}

TEST_F(StartCenter, ARecentScoreOpensInANewCurrentTab)
{
    const QString file = writeScore("Chosen.cvcx");
    window->addRecentScore(file);
    Startcenter* sc = show();
    // Fatal, because item(1) below would be null if the grid held the new-score item alone.
    ASSERT_EQ(gridTexts().value(1), "Chosen");
    QListWidgetItem* item = grid()->item(1);
    // Item views take mouse events on their viewport, and visualItemRect() is in the viewport's
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, grid()->visualItemRect(item).center());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !window->scores().isEmpty(); }, 5000));
    EXPECT_FALSE(sc->isVisible());
    EXPECT_FALSE(action->isChecked());
    ASSERT_NE(window->currentScore(), nullptr);
    // Both sides are made absolute, so the comparison does not depend on how the path was written.
    EXPECT_EQ(window->currentScore()->masterScore()->fileInfo().absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    // the open score is no recent one to offer any more
    EXPECT_EQ(gridTexts(), QStringList({ QString::fromUtf8("Create New Score…") }));
}

TEST_F(StartCenter, TheCommandsCloseItAndKeepTheWelcomeTourForLater)
{
    const struct {
        const char* what;
        std::function<void(Startcenter*)> start;
        // Recognises the dialog that the command should open, so a wrong one is reported by its
        // class name.
        std::function<bool(QWidget*)> isCommandsDialog;
    } cases[] = {
        { "Create New Score…",
          [this](Startcenter*) {
              grid()->setCurrentRow(0);
              QTest::keyClick(grid(), Qt::Key_Return);
          },
          [](QWidget* w) { return qobject_cast<NewWizard*>(w) != nullptr; } },
        { "Open a Score…", [](Startcenter* sc) { QTest::mouseClick(sc->openScore, Qt::LeftButton); },
          [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; } },
    };
    for (const auto& c : cases) {
        Startcenter* sc = show();
        ASSERT_TRUE(sc->isVisible()) << c.what;
        QSignalSpy closed(sc, &Startcenter::closed);
        bool startCenterHidden = false;
        bool delayed = false;
        QString seen;
        // The script answers from within the dialog's own modal loop. What holds at that moment is
        // stored in the locals above and checked after the command has returned.
        ModalScript script({ [&](QWidget* w) {
            seen = w->metaObject()->className();
            startCenterHidden = !sc->isVisible();
            delayed = window->tourHandler()->welcomeTourDelayed();
            EXPECT_TRUE(c.isCommandsDialog(w)) << c.what << " " << qPrintable(seen);
            qobject_cast<QDialog*>(w)->reject();
        } });
        // The start center is itself modal; without this the script could take it for the dialog
        // to answer.
        script.setIgnored([sc](QWidget* w) { return w == sc; });
        c.start(sc);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 1; }, 5000)) << c.what;
        EXPECT_TRUE(startCenterHidden) << c.what;
        EXPECT_TRUE(delayed) << c.what;
        ASSERT_EQ(closed.size(), 1) << c.what;
        EXPECT_FALSE(closed[0][0].toBool());
        EXPECT_FALSE(action->isChecked()) << c.what;
        EXPECT_EQ(script.unexpected(), 0) << c.what;
        // Takes up the tour that this case postponed before the next case reads
        // welcomeTourDelayed() again.
        window->tourHandler()->showDelayedWelcomeTour();
    }
}

// Adds a welcome tour to the fixture by pointing the global share folder at one of the test's own.
// The tour handler reads tours only when loadTours() is called, so both SetUp and TearDown call it
// after changing the folder.
class StartCenterTour : public StartCenter
{
protected:
    void SetUp() override
    {
        StartCenter::SetUp();
        // a share of the test's own with a welcome tour only
        _savedShare = canzoGlobalShare;
        canzoGlobalShare = path("tourshare") + "/";
        // The folder has to exist first, as opening a file for writing does not create it.
        QDir().mkpath(path("tourshare/tours"));
        ASSERT_TRUE(writeText(path("tourshare/tours/welcome.tour"),
                              "<Tour name=\"welcome\"><Message><Text>Hello there</Text></Message></Tour>"));
        preferences.setPreference("ui/application/startup/showTours", true);
        window->tourHandler()->loadTours();
    }
    void TearDown() override
    {
        // Restored while the window still exists, so that its tour handler can load the program's
        // own tours again.
        canzoGlobalShare = _savedShare;
        window->tourHandler()->loadTours();
        StartCenter::TearDown();
    }

private:
    QString _savedShare;
};

TEST_F(StartCenterTour, EscapeClosesOnItsReleaseAndTheWelcomeTourFollows)
{
    Startcenter* sc = show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sc));
    QSignalSpy closed(sc, &Startcenter::closed);
    QStringList tours;
    ModalScript script({ [&](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        // Inside a lambda a fatal assertion leaves only the lambda; tours then stays empty and the
        // wait at the end fails.
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        tours << box->text();
        box->reject();
    } });
    script.setIgnored([sc](QWidget* w) { return w == sc; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Press and release are sent separately, as a key click would send both and hide which one
    // closes the dialog. sendEvent delivers directly to the dialog, whatever widget has the focus.
    QApplication::sendEvent(sc, &press);
    // Gives a close that was merely queued by the press the chance to happen before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sc->isVisible()) << "the press alone does nothing";
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(action->isChecked());
    // an auto-repeated release closes as well
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(sc, &release);
    EXPECT_FALSE(sc->isVisible());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(closed[0][0].toBool());
    EXPECT_FALSE(action->isChecked());
    // the tour waits for the event loop
    EXPECT_TRUE(tours.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !tours.isEmpty(); }, 5000));
    EXPECT_EQ(tours, QStringList({ "Hello there" }));
}

TEST_F(StartCenter, TheGeometryIsStoredAndRestoredInTheNextRun)
{
    Startcenter* sc = show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sc));
    sc->resize(611, 433);
    // The window system may apply the new size later, so the settings are written only once the
    // dialog really has it.
    ASSERT_TRUE(QTest::qWaitFor([sc]() { return sc->size() == QSize(611, 433); }, 3000));
    window->writeSettings();
    EXPECT_TRUE(QSettings().contains("Geometries/Startcenter"));
    // the next run's window
    scriptTestMode = true;
    // The global points at the window that is about to be destroyed, so it is cleared first.
    canzo = nullptr;
    // The old window goes before the new one is built; assigning directly would construct the
    // second while the first still exists.
    window.reset();
    scriptTestMode = false;
    window = std::make_unique<Cantovia>();
    canzo = window.get();
    window->show();
    // show() works through this member, so it is fetched again for the new window.
    action = getAction("startcenter");
    Startcenter* next = show();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->size(), QSize(611, 433));
}

TEST_F(StartCenter, ClosedByTheCommandAndByAnotherStartsMessage)
{
    Startcenter* sc = show();
    ASSERT_TRUE(sc->isVisible());
    // the command again: the menu entry unchecks
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(sc->isVisible());
    show();
    ASSERT_TRUE(sc->isVisible());
    // The path arrives as a message from another start of the program would; it closes the dialog
    // and also opens the score, hence the one score below.
    window->handleMessage(writeScore("Sent.cvcx"));
    EXPECT_FALSE(sc->isVisible());
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(window->scores().size(), 1);
}

}  // namespace tst_startcenter
