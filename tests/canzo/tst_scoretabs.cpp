// The main window's score tabs with real widgets: opening, replacing and
// closing tabs, labels, middle clicks, moves, switching and splitting, and
// the part row.

#include <gtest/gtest.h>

#include <QSplitter>
#include <QTest>

#include "appglobals.h"
#include "cantovia.h"
#include "canzo.h"
#include "cvtabbar.h"
#include "excerpt.h"
#include "masterscore.h"
#include "scorefiles.h"
#include "scoretab.h"
#include "scoreview.h"
#include "undo/undo.h"

namespace tst_scoretabs {

using namespace Cv;

class ScoreTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        window = std::make_unique<Cantovia>();
        canzo = window.get();
        window->resize(1000, 700);
        window->show();
    }
    void TearDown() override
    {
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        canzo = nullptr;
        window.reset();
    }

    // Writes and opens a score file; its tab index.
    int open(const QString& name, const QStringList& parts = { "Flute" }, bool withPartScores = false)
    {
        const QString path = dir.filePath(name);
        CvTest::writeText(path, CvTest::scoreXml(parts, withPartScores));
        MasterScore* score = window->readScore(path);
        EXPECT_NE(score, nullptr) << qPrintable(path);
        return score ? window->appendScore(score) : -1;
    }
    CvTabBar* bar() const { return window->scoreTab1()->getTab(); }
    QStringList labels(const QTabBar* b) const
    {
        QStringList l;
        for (int i = 0; i < b->count(); ++i) {
            l.append(b->tabText(i));
        }
        return l;
    }
    QStringList scoreNames() const
    {
        QStringList l;
        for (const MasterScore* s : window->scores()) {
            l.append(s->fileInfo().completeBaseName());
        }
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<Cantovia> window;
};

TEST_F(ScoreTabs, SameFileOrImportReplacesItsTab)
{
    EXPECT_EQ(open("a.cvcx"), 0);
    EXPECT_EQ(open("b.cvcx"), 1);
    EXPECT_EQ(open("c.cvcx"), 2);
    window->setCurrentScoreView(1);
    const MasterScore* old = window->scores().at(1);

    EXPECT_EQ(open("b.cvcx"), 1);
    EXPECT_EQ(scoreNames(), QStringList({ "a", "b", "c" }));
    EXPECT_NE(window->scores().at(1), old);
    EXPECT_EQ(bar()->count(), 3);

    // a score read from another format is known by the file it came from
    auto imported = [](const QString& source) {
        auto s = new MasterScore(Canzo::_baseStyle);
        s->setImportedFilePath(source);
        s->setFileInfo(QFileInfo("/nowhere/song.cvcz"));
        return s;
    };
    EXPECT_EQ(window->appendScore(imported("/music/song.mid")), 3);
    EXPECT_EQ(window->appendScore(imported("/music/other.mid")), 4);
    EXPECT_EQ(window->appendScore(imported("/music/song.mid")), 3);
    EXPECT_EQ(window->scores().size(), 5);
}

TEST_F(ScoreTabs, OpeningAnOpenFileSwitchesToItsTab)
{
    open("a.cvcx");
    open("b.cvcx");
    MasterScore* a = window->openScore(dir.filePath("a.cvcx"));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    EXPECT_EQ(window->scores().size(), 2);

    CvTest::writeText(dir.filePath("c.cvcx"), CvTest::scoreXml({ "Flute" }, false));
    MasterScore* c = window->openScore(dir.filePath("c.cvcx"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(window->scores().indexOf(c), 2);
    EXPECT_EQ(window->currentScore(), c);
    // without the session flag the score gets no tab
    MasterScore* d = window->openScore(dir.filePath("a.cvcx"), false, false);
    EXPECT_EQ(d, nullptr) << "already open";
    CvTest::writeText(dir.filePath("d.cvcx"), CvTest::scoreXml({ "Flute" }, false));
    std::unique_ptr<MasterScore> loose(window->openScore(dir.filePath("d.cvcx"), true, false));
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(window->scores().contains(loose.get()));
    EXPECT_EQ(window->currentScore(), c);
}

TEST_F(ScoreTabs, ClosingTheLastTabLeavesNoScore)
{
    open("only.cvcx");
    window->setCurrentScoreView(0);
    EXPECT_EQ(window->currentScore(), window->scores().first());
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage: only[*]");
    EXPECT_EQ(window->state(), STATE_NORMAL);

    window->removeTab(0);
    EXPECT_EQ(window->currentScore(), nullptr);
    EXPECT_EQ(window->currentScoreView(), nullptr);
    EXPECT_EQ(window->state(), STATE_DISABLED);
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage");
    EXPECT_EQ(bar()->count(), 0);
}

TEST_F(ScoreTabs, LabelsShowAmpersandOnceAndMarkChanges)
{
    open("Tom & Jerry.cvcx");
    window->setCurrentScoreView(0);
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry");

    MasterScore* score = window->scores().first();
    score->startCmd();
    score->undoChangeStyleVal(Sid::createMultiMeasureRests, true);
    score->endCmd();
    window->dirtyChanged(score);
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry*");
    EXPECT_TRUE(window->isWindowModified());

    score->undoStack()->setClean();
    window->dirtyChanged(score);
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry");
}

TEST_F(ScoreTabs, MiddleClickClosesOnlyThePressedTab)
{
    open("a.cvcx");
    open("b.cvcx");
    open("c.cvcx");
    window->setCurrentScoreView(0);
    QApplication::processEvents();
    // pressed on one tab, released on another: nothing closes
    QTest::mousePress(bar(), Qt::MiddleButton, {}, bar()->tabRect(0).center());
    QTest::mouseRelease(bar(), Qt::MiddleButton, {}, bar()->tabRect(1).center());
    EXPECT_EQ(scoreNames(), QStringList({ "a", "b", "c" }));
    // the release forgot the press: a release alone closes nothing
    QTest::mouseRelease(bar(), Qt::MiddleButton, {}, bar()->tabRect(0).center());
    EXPECT_EQ(window->scores().size(), 3);

    QTest::mouseClick(bar(), Qt::MiddleButton, {}, bar()->tabRect(1).center());
    EXPECT_EQ(scoreNames(), QStringList({ "a", "c" }));
    EXPECT_EQ(labels(bar()), QStringList({ "a", "c" }));
}

TEST_F(ScoreTabs, MovesReorderTheSharedListOnce)
{
    open("a.cvcx");
    open("b.cvcx");
    open("c.cvcx");
    window->setCurrentScoreView(0);
    window->splitWindow(true);
    bar()->moveTab(0, 2);
    EXPECT_EQ(scoreNames(), QStringList({ "b", "c", "a" }));
    EXPECT_EQ(labels(bar()), QStringList({ "b", "c", "a" }));
    EXPECT_EQ(labels(window->scoreTab2()->getTab()), QStringList({ "b", "c", "a" }));

    // moved in the second widget: mirrored in the first
    window->scoreTab2()->getTab()->moveTab(2, 0);
    EXPECT_EQ(scoreNames(), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(labels(bar()), QStringList({ "a", "b", "c" }));
    // each tab still shows its list entry
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->scoreTab1()->tabScoreView(i)->score, window->scores().at(i));
    }
}

TEST_F(ScoreTabs, ChangeScoreWrapsBothWays)
{
    open("a.cvcx");
    window->changeScore(1);  // a single score: nothing happens
    open("b.cvcx");
    open("c.cvcx");
    window->setCurrentScoreView(2);
    EXPECT_EQ(window->currentScore(), window->scores().at(2));
    window->changeScore(1);
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    window->changeScore(-1);
    EXPECT_EQ(window->currentScore(), window->scores().at(2));
    window->changeScore(-1);
    EXPECT_EQ(window->currentScore(), window->scores().at(1));
}

TEST_F(ScoreTabs, SplitTurnsAndUnsplits)
{
    open("a.cvcx");
    open("b.cvcx");
    window->setCurrentScoreView(1);
    auto splitter = static_cast<QSplitter*>(window->scoreTab1()->parentWidget());

    window->splitWindow(true);
    ASSERT_NE(window->scoreTab2(), nullptr);
    EXPECT_TRUE(window->splitScreen());
    EXPECT_TRUE(window->scoreTab2()->isVisible());
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    // the second widget shows the first score and holds the current view
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    EXPECT_EQ(window->currentScoreView(), window->scoreTab2()->view());

    window->splitWindow(false);
    EXPECT_TRUE(window->splitScreen());
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);

    window->splitWindow(false);
    EXPECT_FALSE(window->splitScreen());
    EXPECT_FALSE(window->scoreTab2()->isVisible());
    EXPECT_EQ(window->currentScoreView(), window->scoreTab1()->view());
    EXPECT_EQ(window->currentScore(), window->scores().at(1));

    // closing a tab removes it from both widgets
    window->removeTab(0);
    EXPECT_EQ(bar()->count(), 1);
    EXPECT_EQ(window->scoreTab2()->count(), 1);
}

TEST_F(ScoreTabs, PartRowFollowsThePartScores)
{
    open("parts.cvcx", { "Flute", "Oboe", "Horn" }, true);
    window->setCurrentScoreView(0);
    const CvTabBar* row = window->scoreTab1()->getTab2();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(labels(row), QStringList({ "parts", "Flute", "Oboe", "Horn" }));

    // showing a part makes its view current and is remembered by the tab
    window->scoreTab1()->getTab2()->setCurrentIndex(2);
    MasterScore* master = window->scores().first();
    EXPECT_EQ(window->currentScore(), master->excerpts().at(1)->partScore());
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage: parts-Oboe[*]");
    EXPECT_EQ(window->scoreTab1()->tabScoreView(0)->part, 2);

    // a part removed by a command: the row is rebuilt and the main score shown
    std::unique_ptr<Excerpt> oboe(master->excerpts().at(1));
    master->removeExcerpt(oboe.get());
    master->setExcerptsChanged(true);
    window->scoreTab1()->updateExcerpts();
    EXPECT_EQ(labels(row), QStringList({ "parts", "Flute", "Horn" }));
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_EQ(window->currentScore(), master);

    // without parts the row hides
    std::vector<std::unique_ptr<Excerpt>> removed;
    while (!master->excerpts().isEmpty()) {
        removed.emplace_back(master->excerpts().first());
        master->removeExcerpt(removed.back().get());
    }
    master->setExcerptsChanged(true);
    window->scoreTab1()->updateExcerpts();
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(window->currentScore(), master);
}

}  // namespace tst_scoretabs
