// The main window's score tabs with real widgets: opening, replacing and
// closing tabs, labels, middle clicks, moves, switching and splitting, the
// part row and what follows the current score.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSplitter>
#include <QTest>

#include "core/canzo.h"
#include "cvtabbar.h"
#include "model/excerpt.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"
#include "windowtest.h"
#include "scoreview/zoombox.h"

namespace tst_scoretabs {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::pressButton;

class ScoreTabs : public CvTest::WindowTest
{
protected:
    // Writes and reads a score file and gives it a tab, not made current;
    // the tab's index.
    int open(const QString& name, const QStringList& parts = { "Flute" }, bool withPartScores = false)
    {
        const QString p = path(name);
        EXPECT_TRUE(CvTest::writeText(p, CvTest::scoreXml(parts, withPartScores)));
        MasterScore* score = window->readScore(p);
        EXPECT_NE(score, nullptr) << qPrintable(p);
        return score ? window->appendScore(score) : -1;
    }
    CvTabBar* bar() const { return window->scoreTab1()->getTab(); }
    static QStringList labels(const QTabBar* b)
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

// Reading a changed score's file again asks about its changes: cancelled,
// the old tab stays behind the new one; discarded, the new one replaces it.
TEST_F(ScoreTabs, ReplacingAChangedScoreAsksFirst)
{
    struct Case {
        QMessageBox::StandardButton answer;
        QStringList names;
        bool oldKept;
    };
    const Case cases[] = {
        { QMessageBox::Cancel, { "a", "b", "b" }, true },
        { QMessageBox::Discard, { "a", "b" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Cv::scriptTestMode = true;
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
        open("a.cvcx");
        open("b.cvcx");
        MasterScore* old = window->scores().at(1);
        makeDirty(old);

        ModalScript script({ pressButton(c.answer) });
        EXPECT_EQ(open("b.cvcx"), 1);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(scoreNames(), c.names);
        EXPECT_EQ(labels(bar()).size(), c.names.size());
        EXPECT_EQ(window->scores().contains(old), c.oldKept);
        if (c.oldKept) {
            EXPECT_EQ(window->scores().indexOf(old), 2);
        }
    }
}

TEST_F(ScoreTabs, OpeningAnOpenFileSwitchesToItsTab)
{
    open("a.cvcx");
    open("b.cvcx");
    MasterScore* a = window->openScore(path("a.cvcx"));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    EXPECT_EQ(window->scores().size(), 2);

    MasterScore* c = openWritten("c.cvcx", CvTest::scoreXml({ "Flute" }, false));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(window->scores().indexOf(c), 2);
    EXPECT_EQ(window->currentScore(), c);
    // without the session flag the score gets no tab
    MasterScore* d = window->openScore(path("a.cvcx"), false, false);
    EXPECT_EQ(d, nullptr) << "already open";
    std::unique_ptr<MasterScore> loose(window->openScore(writeScore("d.cvcx"), true, false));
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
    EXPECT_TRUE(window->viewModeComboBox()->isEnabled());
    window->setZoom(ZoomIndex::ZOOM_200, 0.0);
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomIndex::ZOOM_200));

    window->removeTab(0);
    EXPECT_EQ(window->currentScore(), nullptr);
    EXPECT_EQ(window->currentScoreView(), nullptr);
    EXPECT_EQ(window->state(), STATE_DISABLED);
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage");
    EXPECT_EQ(bar()->count(), 0);
    EXPECT_FALSE(window->viewModeComboBox()->isEnabled());
    EXPECT_EQ(window->zoomBox()->currentIndex(), int(ZoomBox::getDefaultLogicalZoom().index));
}

namespace {

QStringList* seenWarnings = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && seenWarnings) {
        seenWarnings->append(text);
    }
}

}  // namespace

// A score changed while no tab is shown yet (a restore, a forwarded file):
// its label is marked, the bare title is left alone and nothing is warned.
TEST_F(ScoreTabs, ChangeBeforeAnyTabIsShownMarksOnlyItsLabel)
{
    open("early.cvcx");
    ASSERT_EQ(window->currentScore(), nullptr);
    MasterScore* score = window->scores().first();
    makeDirty(score);
    QStringList warnings;
    seenWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    window->dirtyChanged(score);
    qInstallMessageHandler(previous);
    seenWarnings = nullptr;
    EXPECT_EQ(bar()->tabText(0), "early*");
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

TEST_F(ScoreTabs, LabelsShowAmpersandOnceAndMarkChanges)
{
    open("Tom & Jerry.cvcx", { "Flute", "Oboe" }, true);
    window->setCurrentScoreView(0);
    const CvTabBar* row = window->scoreTab1()->getTab2();
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry");
    EXPECT_EQ(labels(row), QStringList({ "Tom && Jerry", "Flute", "Oboe" }));

    MasterScore* score = window->scores().first();
    makeDirty(score);
    window->dirtyChanged(score);
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry*");
    EXPECT_EQ(labels(row), QStringList({ "Tom && Jerry*", "Flute", "Oboe" }));
    EXPECT_TRUE(window->isWindowModified());

    score->undoStack()->setClean();
    window->dirtyChanged(score);
    EXPECT_EQ(bar()->tabText(0), "Tom && Jerry");
    EXPECT_FALSE(window->isWindowModified());

    // a score in another tab: its label is marked, the window's title shows the current one's state
    open("other.cvcx");
    window->setCurrentScoreView(0);
    MasterScore* other = window->scores().at(1);
    makeDirty(other);
    window->dirtyChanged(other);
    EXPECT_EQ(bar()->tabText(1), "other*");
    EXPECT_FALSE(window->isWindowModified()) << "marked for a score not shown";
    makeDirty(score);
    window->dirtyChanged(score);
    EXPECT_TRUE(window->isWindowModified());
}

// Scores of one name: the tabs show the file name beside another in its
// folder and the fewest folders that tell it from those elsewhere, and go
// back to the name once the others close or it is saved under another name.
TEST_F(ScoreTabs, LabelsTellScoresOfOneNameApart)
{
    struct Case {
        QStringList files;
        QStringList labels;
        // after the last one closes
        QStringList rest;
    };
    const Case cases[] = {
        { { "/m/small.cvcz", "/m/small.mid" }, { "small.cvcz", "small.mid" }, { "small" } },
        { { "/m/a/small.cvcz", "/m/b/small.cvcz" }, { "small (a)", "small (b)" }, { "small" } },
        { { "/m/x/set/band.cvcz", "/m/z/band.cvcz", "/m/y/set/band.cvcz" },
          { "band (x/set)", "band (z)", "band (y/set)" },
          { "band (set)", "band (z)" } },
        { { "/m/a/small.cvcz", "/m/b/small.cvcz", "/m/b/small.mid" },
          { "small (a)", "small.cvcz (b)", "small.mid" },
          { "small (a)", "small (b)" } },
        // the whole path where the folders are all there is
        { { "/a/small.cvcz", "/b/small.cvcz" }, { "small (/a)", "small (/b)" }, { "small" } },
        { { "/m/small.cvcz", "/m/other.cvcz" }, { "small", "other" }, { "small" } },
        // new scores of one name, with no file to tell apart
        { { "/new/Untitled.cvcz", "/new/Untitled.cvcz" }, { "Untitled", "Untitled" }, { "Untitled" } },
    };
    auto append = [this](const QString& file) {
        auto score = new MasterScore(Canzo::_baseStyle);
        score->setFileInfo(QFileInfo(file));
        window->appendScore(score);
        return score;
    };
    for (const Case& c : cases) {
        const QString files = c.files.join(", ");
        for (const QString& file : c.files) {
            append(file);
        }
        EXPECT_EQ(labels(bar()), c.labels) << qPrintable(files);
        window->removeTab(c.files.size() - 1);
        EXPECT_EQ(labels(bar()), c.rest) << qPrintable(files) << ", the last closed";
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
    }

    // saved under another name, and back
    append("/music/small.cvcz");
    MasterScore* mid = append("/music/small.mid");
    mid->setFileInfo(QFileInfo("/music/song.cvcz"));
    window->dirtyChanged(mid);
    EXPECT_EQ(labels(bar()), QStringList({ "small", "song" }));
    mid->setFileInfo(QFileInfo("/music/small.cvcx"));
    window->dirtyChanged(mid);
    EXPECT_EQ(labels(bar()), QStringList({ "small.cvcz", "small.cvcx" }));
}

// Two score files of one name in two folders, shown side by side: both
// rows of tabs and the part row tell them apart, and the changed one is marked.
TEST_F(ScoreTabs, LabelsOfOneNameInBothWidgets)
{
    QDir(path("")).mkpath("a");
    QDir(path("")).mkpath("b");
    open("a/small.cvcx", { "Flute", "Oboe" }, true);
    open("b/small.cvcx");
    window->setCurrentScoreView(0);
    window->splitWindow(true);
    ASSERT_NE(window->scoreTab2(), nullptr);
    const QStringList both = { "small (a)", "small (b)" };
    EXPECT_EQ(labels(bar()), both);
    EXPECT_EQ(labels(window->scoreTab2()->getTab()), both);
    EXPECT_EQ(labels(window->scoreTab1()->getTab2()), QStringList({ "small (a)", "Flute", "Oboe" }));

    MasterScore* first = window->scores().first();
    makeDirty(first);
    window->dirtyChanged(first);
    EXPECT_EQ(labels(bar()), QStringList({ "small (a)*", "small (b)" }));
    EXPECT_EQ(labels(window->scoreTab2()->getTab()), QStringList({ "small (a)*", "small (b)" }));
    first->undoStack()->setClean();
    window->dirtyChanged(first);

    window->removeTab(1);
    EXPECT_EQ(labels(bar()), QStringList({ "small" }));
    EXPECT_EQ(labels(window->scoreTab2()->getTab()), QStringList({ "small" }));
    EXPECT_EQ(window->scoreTab1()->getTab2()->tabText(0), "small");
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
    QAction* splitH = getAction("split-h");
    QAction* splitV = getAction("split-v");
    ASSERT_NE(splitH, nullptr);
    ASSERT_NE(splitV, nullptr);

    window->splitWindow(true);
    ASSERT_NE(window->scoreTab2(), nullptr);
    EXPECT_TRUE(window->splitScreen());
    EXPECT_TRUE(window->scoreTab2()->isVisible());
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_TRUE(splitH->isChecked());
    EXPECT_FALSE(splitV->isChecked());
    // the second widget shows the first score and holds the current view
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    EXPECT_EQ(window->currentScoreView(), window->scoreTab2()->view());

    window->splitWindow(false);
    EXPECT_TRUE(window->splitScreen());
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_FALSE(splitH->isChecked());
    EXPECT_TRUE(splitV->isChecked());

    window->splitWindow(false);
    EXPECT_FALSE(window->splitScreen());
    EXPECT_FALSE(window->scoreTab2()->isVisible());
    EXPECT_FALSE(splitV->isChecked());
    EXPECT_EQ(window->currentScoreView(), window->scoreTab1()->view());
    EXPECT_EQ(window->currentScore(), window->scores().at(1));

    // closing a tab removes it from both widgets
    window->removeTab(0);
    EXPECT_EQ(bar()->count(), 1);
    EXPECT_EQ(window->scoreTab2()->count(), 1);
}

// Closing the current tab of the second widget goes on in that widget.
TEST_F(ScoreTabs, ClosingInTheSecondWidgetStaysThere)
{
    open("a.cvcx");
    open("b.cvcx");
    open("c.cvcx");
    window->setCurrentScoreView(0);
    window->splitWindow(true);
    window->setCurrentView(1, 1);
    ASSERT_EQ(window->currentScoreView(), window->scoreTab2()->view());
    ASSERT_EQ(window->currentScore(), window->scores().at(1));

    window->removeTab(1);
    EXPECT_EQ(scoreNames(), QStringList({ "a", "c" }));
    EXPECT_EQ(labels(window->scoreTab2()->getTab()), QStringList({ "a", "c" }));
    ASSERT_NE(window->currentScoreView(), nullptr);
    EXPECT_EQ(window->currentScoreView(), window->scoreTab2()->view());
    EXPECT_EQ(window->currentScore(), window->scoreTab2()->view()->score());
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

// The score actions, the zoom box and the view-mode box follow the score
// whose tab is shown.
TEST_F(ScoreTabs, WindowFollowsTheShownScore)
{
    open("plain.cvcx");
    open("parts.cvcx", { "Flute", "Oboe" }, true);
    MasterScore* plain = window->scores().at(0);
    MasterScore* parts = window->scores().at(1);
    parts->setShowInvisible(false);
    parts->setShowFrames(false);
    parts->style().set(Sid::concertPitch, true);

    struct Expect {
        MasterScore* score;
        bool showInvisible;
        bool showFrames;
        bool concertPitch;
        bool measureEdits;
        ZoomIndex zoom;
        int viewMode;
    };
    window->setCurrentScoreView(1);
    window->setZoom(ZoomIndex::ZOOM_400, 0.0);
    window->switchLayoutMode(LayoutMode::LINE);
    EXPECT_EQ(parts->layoutMode(), LayoutMode::LINE);
    window->setCurrentScoreView(0);
    window->setZoom(ZoomIndex::ZOOM_50, 0.0);

    const Expect rows[] = {
        { parts, false, false, true, false, ZoomIndex::ZOOM_400, 1 },
        { plain, true, true, false, true, ZoomIndex::ZOOM_50, 0 },
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(qPrintable(e.score->fileInfo().fileName()));
        window->setCurrentScoreView(window->scores().indexOf(e.score));
        ASSERT_EQ(window->currentScore(), e.score);
        EXPECT_EQ(getAction("show-invisible")->isChecked(), e.showInvisible);
        EXPECT_EQ(getAction("show-frames")->isChecked(), e.showFrames);
        EXPECT_EQ(getAction("concert-pitch")->isChecked(), e.concertPitch);
        EXPECT_EQ(getAction("join-measures")->isEnabled(), e.measureEdits);
        EXPECT_EQ(getAction("split-measure")->isEnabled(), e.measureEdits);
        EXPECT_TRUE(getAction("file-save")->isEnabled());
        EXPECT_EQ(window->zoomBox()->currentIndex(), int(e.zoom));
        EXPECT_EQ(window->viewModeComboBox()->currentIndex(), e.viewMode);
        EXPECT_EQ(e.score->playbackScore(), e.score);
    }

    // the view-mode box's choice lays the current score out in its mode
    window->viewModeComboBox()->setCurrentIndex(2);
    emit window->viewModeComboBox()->activated(2);
    EXPECT_EQ(plain->layoutMode(), LayoutMode::SYSTEM);
    EXPECT_EQ(parts->layoutMode(), LayoutMode::LINE);
}

// A stored position is applied the first time its tab is shown, once.
TEST_F(ScoreTabs, StoredViewStateAppliesOnFirstShow)
{
    open("a.cvcx");
    open("b.cvcx");
    window->setCurrentScoreView(0);
    window->scoreTab1()->queueInitScoreView(1, 2.5, ZoomIndex::ZOOM_FREE, -30.0, -120.0);
    window->setCurrentScoreView(1);
    ScoreView* v = window->currentScoreView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_DOUBLE_EQ(v->logicalZoomLevel(), 2.5);
    EXPECT_DOUBLE_EQ(v->xoffset(), -30.0);
    EXPECT_DOUBLE_EQ(v->yoffset(), -120.0);

    v->setOffset(0.0, 0.0);
    window->setCurrentScoreView(0);
    window->setCurrentScoreView(1);
    EXPECT_DOUBLE_EQ(window->currentScoreView()->yoffset(), 0.0);
}

// The tab commands through the window's command entry.
TEST_F(ScoreTabs, TabCommandsRunThroughTheEntry)
{
    open("a.cvcx");
    open("b.cvcx");
    open("c.cvcx");
    window->setCurrentScoreView(2);
    auto run = [this](const char* name) {
        QAction* a = getAction(name);
        ASSERT_NE(a, nullptr) << name;
        window->cmd(a);
    };
    run("next-score");
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    run("previous-score");
    EXPECT_EQ(window->currentScore(), window->scores().at(2));

    auto splitter = static_cast<QSplitter*>(window->scoreTab1()->parentWidget());
    run("split-h");
    EXPECT_TRUE(window->splitScreen());
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    run("split-v");
    EXPECT_TRUE(window->splitScreen());
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    run("split-v");
    EXPECT_FALSE(window->splitScreen());
    run("split-h");
    run("split-h");
    EXPECT_FALSE(window->splitScreen());

    MasterScore* current = window->currentScore()->masterScore();
    run("viewmode");
    EXPECT_EQ(current->layoutMode(), LayoutMode::LINE);
    EXPECT_EQ(window->viewModeComboBox()->currentIndex(), 1);
    run("viewmode");
    EXPECT_EQ(current->layoutMode(), LayoutMode::PAGE);

    while (!window->scores().isEmpty()) {
        run("file-close");
    }
    EXPECT_EQ(window->state(), STATE_DISABLED);
    EXPECT_EQ(window->windowTitle(), "Cantovia 3 Portable AppImage");
}

// A command that changes the part scores rebuilds the part row at its end.
TEST_F(ScoreTabs, PartRowIsRebuiltAfterACommand)
{
    open("parts.cvcx", { "Flute", "Oboe" }, true);
    window->setCurrentScoreView(0);
    MasterScore* master = window->scores().first();
    const CvTabBar* row = window->scoreTab1()->getTab2();
    window->scoreTab1()->getTab2()->setCurrentIndex(2);
    ASSERT_EQ(window->currentScore(), master->excerpts().at(1)->partScore());

    master->startCmd();
    master->deleteExcerpt(master->excerpts().at(1));
    master->endCmd();
    window->endCmd(false);
    EXPECT_EQ(labels(row), QStringList({ "parts*", "Flute" }));
    EXPECT_EQ(window->currentScore(), master);
    EXPECT_FALSE(master->excerptsChanged());

    window->cmd(getAction("undo"));
    EXPECT_EQ(labels(row), QStringList({ "parts", "Flute", "Oboe" }));
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_EQ(window->currentScore(), master);
}

// A view left in note entry leaves it when its score is shown again.
TEST_F(ScoreTabs, NoteEntryEndsWhenItsViewIsShownAgain)
{
    open("a.cvcx");
    open("b.cvcx");
    window->setCurrentScoreView(1);
    ScoreView* b = window->currentScoreView();
    ASSERT_NE(b, nullptr);
    b->changeState(ScoreView::ViewState::NOTE_ENTRY);
    ASSERT_TRUE(window->state() & STATE_NOTE_ENTRY);

    window->setCurrentScoreView(0);
    EXPECT_EQ(window->state(), STATE_NORMAL);
    window->setCurrentScoreView(1);
    EXPECT_EQ(window->currentScoreView(), b);
    EXPECT_FALSE(b->noteEntryMode());
    EXPECT_FALSE(b->score()->inputState().noteEntryMode());
    EXPECT_EQ(window->state(), STATE_NORMAL);
}

}  // namespace tst_scoretabs
