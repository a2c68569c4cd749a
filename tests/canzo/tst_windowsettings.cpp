// The window settings written at close and read at start, dialog
// geometries, and the list of recent scores with its menu.

#include <gtest/gtest.h>

#include <QMenu>
#include <QScreen>
#include <QSplitter>

#include "inspector/inspector.h"
#include "windows/windowplacer.h"
#include "windowtest.h"
#include "windows/windowgeometry.h"

namespace tst_windowsettings {

using namespace Cv;

// Settings are tested as a round trip: one window writes them with writeSettings(), and a second
// window made in the same process reads them back from the shared QSettings store. The global
// useFactorySettings makes windows and dialogs ignore what is stored. The sizing functions are
// static and are checked against tables without using the store. The recent scores are tested
// through the list itself, through the menu that is filled when it is about to show, and through
// the entries handed to selectScore().
class WindowSettings : public CvTest::WindowTest
{
protected:
    void TearDown() override
    {
        // Reset here and not just in the test, because a failed ASSERT leaves the test body early
        // and the flag would stay set for the tests that follow.
        useFactorySettings = false;
        WindowTest::TearDown();
    }
    // A second window that reads what the first wrote.
    std::unique_ptr<Cantovia> nextWindow()
    {
        // Written before the second window exists, so that it finds the present state of the
        // first. The first stays open, and the caller owns the second.
        window->writeSettings();
        auto next = std::make_unique<Cantovia>();
        next->readSettings();
        return next;
    }
};

// The default takes 100 off each side of the screen but never goes below 1024 x 768: 1920 x 1080
// gives 1820 x 980. At 1124 x 868 the result is exactly the minimum and starts at 0; one pixel
// more gives 1025 x 769, starting at 50. Width and height are limited separately, so 800 x 1200
// gives 1024 x 1100.
TEST_F(WindowSettings, DefaultGeometryByScreenSize)
{
    const struct {
        QSize available;
        QRect window;
    } cases[] = {
        { { 1920, 1080 }, { 50, 0, 1820, 980 } },
        { { 1024, 768 }, { 0, 0, 1024, 768 } },
        { { 1124, 868 }, { 0, 0, 1024, 768 } },
        { { 1125, 869 }, { 50, 0, 1025, 769 } },
        { { 800, 1200 }, { 0, 0, 1024, 1100 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cantovia::defaultGeometry(c.available), c.window) << c.available.width();
    }
}

TEST_F(WindowSettings, WindowFramesFittedIntoTheScreen)
{
    // The room starts at y 30 and ends at x 1600 and y 1000. A frame at y 415 with height 600
    // would reach 1015, so it moves up by 15 to 400. The one at 1500, 900 moves to 1600 - 400 =
    // 1200 and 1000 - 300 = 700. Size is cut only when it exceeds the room.
    const QRect room(0, 30, 1600, 970);
    const struct {
        QRect frame;
        QRect fitted;
    } cases[] = {
        { { 100, 100, 800, 600 }, { 100, 100, 800, 600 } },    // inside: kept
        { { 100, 415, 800, 600 }, { 100, 400, 800, 600 } },    // past the bottom: moved up
        { { -50, 10, 400, 300 }, { 0, 30, 400, 300 } },        // past the left and the top
        { { 1500, 900, 400, 300 }, { 1200, 700, 400, 300 } },  // past the right and the bottom
        { { 100, 800, 500, 1200 }, { 100, 30, 500, 970 } },    // higher than the screen: shrunk
        { { 0, 30, 1800, 970 }, { 0, 30, 1600, 970 } },        // wider than the screen: shrunk
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacer::fitted(c.frame, room), c.fitted) << c.frame.x() << "," << c.frame.y();
    }
}

TEST_F(WindowSettings, SplitSizeAndPanelsComeBack)
{
    window->splitWindow(false);
    window->showInspector(false);
    window->resize(720, 540);
    auto next = nextWindow();
    EXPECT_TRUE(next->splitScreen());
    EXPECT_FALSE(next->horizontalSplit());
    EXPECT_EQ(next->size(), QSize(720, 540));
    ASSERT_NE(next->inspector(), nullptr);
    // The second window is never shown here, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the inspector would appear together with its window.
    EXPECT_FALSE(next->inspector()->isVisibleTo(next.get()));
    next.reset();

    // The window is already split the other way, so this call turns the split and keeps it. The
    // same call repeated further down removes the split.
    window->splitWindow(true);
    window->showInspector(true);
    next = nextWindow();
    EXPECT_TRUE(next->splitScreen());
    EXPECT_TRUE(next->horizontalSplit());
    EXPECT_TRUE(next->inspector()->isVisibleTo(next.get()));
    next.reset();

    // unsplit stays unsplit
    window->splitWindow(true);
    next = nextWindow();
    EXPECT_FALSE(next->splitScreen());
}

TEST_F(WindowSettings, FactorySettingsApplyNothingStored)
{
    // The inspector, the size and the split are all moved away from their defaults, so that a
    // window which did read the store would be noticed.
    window->showInspector(false);
    window->resize(640, 480);
    window->splitWindow(true);
    QWidget dialog;
    dialog.setObjectName("TestDialog");
    dialog.resize(321, 123);
    // The geometry is stored under the object name, which is why the second widget below carries
    // the same one.
    WindowGeometry::save(&dialog);

    useFactorySettings = true;
    auto next = nextWindow();
    const QRect expected = Cantovia::defaultGeometry(QGuiApplication::primaryScreen()->availableSize());
    EXPECT_EQ(next->size(), expected.size());
    EXPECT_FALSE(next->splitScreen());
    ASSERT_NE(next->inspector(), nullptr);
    EXPECT_TRUE(next->inspector()->isVisibleTo(next.get()));
    QWidget other;
    other.setObjectName("TestDialog");
    other.resize(50, 50);
    WindowGeometry::restore(&other);
    EXPECT_EQ(other.size(), QSize(50, 50));

    // The same widget now takes the stored size, which shows that the flag kept the value from
    // being read but did not remove it.
    useFactorySettings = false;
    WindowGeometry::restore(&other);
    EXPECT_EQ(other.size(), QSize(321, 123));
}

// Two scores are opened, yet all twenty recent keys must exist, the unused ones holding empty
// text. The recent list has the newest first, while score-0 and score-1 follow the order of
// opening, so currentScore 1 means b.
TEST_F(WindowSettings, KeysWrittenAtClose)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    window->openScore(a);
    window->openScore(b);
    window->writeSettings();
    QSettings s;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(s.contains(QString("recent-%1").arg(i))) << i;
    }
    EXPECT_EQ(s.value("recent-0").toString(), b);
    EXPECT_EQ(s.value("recent-1").toString(), a);
    EXPECT_EQ(s.value("recent-2").toString(), "");
    EXPECT_EQ(s.value("scores").toInt(), 2);
    EXPECT_EQ(s.value("currentScore").toInt(), 1);
    EXPECT_EQ(s.value("score-0").toString(), a);
    EXPECT_EQ(s.value("score-1").toString(), b);
    EXPECT_TRUE(s.contains("Geometries/Cantovia"));
    EXPECT_TRUE(s.contains("MainWindow/state"));
    EXPECT_TRUE(s.contains("lastSaveDirectory"));

    // an open dialog keeps its state in its group
    auto dialog = new QFileDialog(window.get());
    window->saveDialogState("loadScoreDialog", dialog);
    EXPECT_TRUE(s.contains("loadScoreDialog/state"));
    // Without a dialog there is no state to store, and no key may appear.
    window->saveDialogState("saveScoreDialog", nullptr);
    EXPECT_FALSE(s.contains("saveScoreDialog/state"));
}

class RecentScores : public CvTest::WindowTest
{
protected:
    // Emits aboutToShow() by hand, since that is when the window fills the menu, and so no popup
    // has to open. A separator is returned as "-".
    QStringList menuTexts(QMenu& menu)
    {
        window->setOpenRecentMenu(&menu);
        emit menu.aboutToShow();
        QStringList l;
        for (const QAction* a : menu.actions()) {
            l.append(a->isSeparator() ? "-" : a->text());
        }
        return l;
    }
};

// After s0 to s24 the limit of twenty leaves s24 down to s5, so s4 is out. Adding s10 again moves
// it to the front instead of listing it twice, and the empty name is ignored.
TEST_F(RecentScores, FrontMostTwentyAbsolute)
{
    for (int i = 0; i < 25; ++i) {
        window->addRecentScore(path(QString("s%1.cvcx").arg(i)));
    }
    window->addRecentScore(path("s10.cvcx"));
    window->addRecentScore(QString());
    const QStringList& list = window->recentScoreList();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), path("s10.cvcx"));
    EXPECT_EQ(list.at(1), path("s24.cvcx"));
    EXPECT_EQ(list.count(path("s10.cvcx")), 1);
    EXPECT_FALSE(list.contains(path("s4.cvcx")));

    const QString saved = QDir::currentPath();
    // The current folder belongs to the process, so it is put back right after the relative name
    // has been added and made absolute against it.
    QDir::setCurrent(path("scores"));
    window->addRecentScore("rel/x.cvcx");
    QDir::setCurrent(saved);
    EXPECT_EQ(window->recentScoreList().first(), path("scores/rel/x.cvcx"));
}

// Four files are in the list, but only the first may be offered: one is the source of an open
// import, one does not exist, and one is open itself.
TEST_F(RecentScores, OfferedAreExistingFilesNotOpen)
{
    const QString a = writeScore("Tom & Jerry.cvcx");
    const QString b = writeScore("b.cvcx");
    const QString source = writeScore("source.mid");
    window->addRecentScore(a);
    window->addRecentScore(source);
    window->addRecentScore(path("deleted.cvcx"));
    window->addRecentScore(b);
    window->openScore(b);
    // an open import, by the file it came from
    auto imported = new MasterScore(Canzo::_baseStyle);
    // The score has source.cvcz as its own file, so only the imported path can tell that
    // source.mid is in use.
    imported->setImportedFilePath(source);
    imported->setFileInfo(QFileInfo(path("source.cvcz")));
    window->appendScore(imported);

    QMenu menu;
    // The ampersand is doubled because a single one in an action's text would mark the next
    // character as its shortcut key.
    EXPECT_EQ(menuTexts(menu), QStringList({ "Tom && Jerry.cvcx", "-", "Clear Recent Files" }));
    const QVariantMap data = menu.actions().first()->data().toMap();
    EXPECT_EQ(data.value("actionName").toString(), "open-recent");
    EXPECT_EQ(data.value("filePath").toString(), QFileInfo(a).canonicalFilePath());

    // choosing the entry opens it; clearing empties the menu
    window->selectScore(menu.actions().first());
    EXPECT_EQ(window->currentScore()->masterScore()->fileInfo().absoluteFilePath(), a);
    // The last entry is the one that clears the list. With nothing left to offer, the menu has
    // neither the separator nor that entry.
    window->selectScore(menu.actions().last());
    EXPECT_TRUE(window->recentScoreList().isEmpty());
    EXPECT_EQ(menuTexts(menu), QStringList());
}

TEST_F(RecentScores, StoredListDropsDeletedFiles)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    {
        // The inner block ends the life of this object, which writes the values out before the
        // next window is made.
        QSettings s;
        s.setValue("recent-0", b);
        s.setValue("recent-1", path("deleted.cvcx"));
        s.setValue("recent-2", a);
        s.setValue("recent-3", b);
    }
    // The constructor alone loads the list; readSettings() is not called. The missing file is
    // dropped, the second b is not repeated, and the stored order stays.
    Cantovia next;
    EXPECT_EQ(next.recentScoreList(), QStringList({ b, a }));

    useFactorySettings = true;
    Cantovia factory;
    useFactorySettings = false;
    EXPECT_TRUE(factory.recentScoreList().isEmpty());
}

}  // namespace tst_windowsettings
