// The comparison dock on the program's own road: a long score saved,
// reopened and edited with the keys; its session start compared with the
// score in memory through the dock's boxes and buttons, the changes read,
// shown in both views, and followed through further edits and undo.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QTest>

#include "notes/chord.h"
#include "diff/scorediff.h"
#include "comparisondock.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"

using namespace Cv;
using namespace CvTest;

namespace tst_scorecomparisonroad {

using ScoreComparisonRoad = ComparisonDock;

TEST_F(ScoreComparisonRoad, SessionStartAgainstTheEditedScoreShownInBothViews)
{
    // saved and reopened: the session starts from the saved file
    ASSERT_TRUE(open(LongScore(), "long.cvcx"));
    ASSERT_TRUE(window->saveFile(score));
    window->removeTab(0);
    score = window->openScore(path("long.cvcx"));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    activate();
    const int start = score->undoStack()->doneCount();

    // an F and a B raised a step in the scale, to a G and a C, with the
    // keys: no accidental, one undo step each
    struct Edit {
        int measure;
        int from;
        int to;
    };
    std::vector<Edit> edits { { 5, 77, 79 }, { 35, 71, 72 } };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.measure);
        Note* n = note(e.measure, 1);
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(n->pitch(), e.from);
        const double y = n->pagePos().y();
        score->select(n, SelectType::SINGLE, 0);
        type(view, Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(n->pitch(), e.to);
        EXPECT_EQ(n->accidental(), nullptr);
        EXPECT_LT(n->pagePos().y(), y) << "the note moved up on the page";
        EXPECT_EQ(score->undoStack()->doneCount(), start + 1 + int(&e - &edits[0]));
    }
    ASSERT_TRUE(window->saveFile(score));
    ASSERT_TRUE(score->backupInfo().exists()) << "the file as reopened is kept";

    showDock();
    ASSERT_EQ(rows(version1), QStringList({ "Current version", "Last saved version", "Session start" }));
    // the backup's copy in the first view, the score in the second
    MasterScore* copy = compareSessionStart();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(QFileInfo::exists(copy->fileInfo().filePath())) << "the temporary copy is gone";
    ASSERT_TRUE(window->splitScreen());
    ASSERT_NE(view2(), nullptr);
    EXPECT_EQ(view1()->score(), copy);
    EXPECT_EQ(view2()->score(), score);
    EXPECT_EQ(title->title(), QString("Comparison of \"%1\" and \"long\"").arg(copy->title()))
        << qPrintable(title->title());

    const QStringList expected {
        QString("Measure 5: Note: property pitch changed from %1 to %2").arg(edits[0].from).arg(edits[0].to),
        QString("Measure 35: Note: property pitch changed from %1 to %2").arg(edits[1].from).arg(edits[1].to),
    };
    ASSERT_EQ(rows(intelligentView), expected) << qPrintable(rows(intelligentView).join('\n'));

    // the second change shown in both views, measure 35 far from the start
    for (ScoreView* v : { view1(), view2() }) {
        v->setOffset(10.0, 10.0);
        ASSERT_FALSE(visible(v).intersects(chord(35, 1, 0, v->score())->canvasBoundingRect()));
    }
    activateRow(1);
    for (ScoreView* v : { view1(), view2() }) {
        const Note* n = chord(35, 1, 0, v->score())->upNote();
        EXPECT_TRUE(visible(v).contains(n->canvasBoundingRect())) << (v == view1() ? "first view" : "second view");
        EXPECT_EQ(v->score()->selection().element(), n);
    }

    // a third edit in the second view: the list follows after the command
    Note* third = note(20, 2);
    const int thirdFrom = third->pitch();
    focus(view2());
    score->select(third, SelectType::SINGLE, 0);
    type(view2(), Qt::Key_Up);
    ASSERT_EQ(third->pitch(), thirdFrom + 1);
    ASSERT_EQ(thirdFrom % 12, 4) << "an E";
    ASSERT_EQ(rows(intelligentView).size(), 3) << qPrintable(rows(intelligentView).join('\n'));
    EXPECT_EQ(rows(intelligentView)[1],
              QString("Measure 20: Note: property pitch changed from %1 to %2").arg(thirdFrom).arg(thirdFrom + 1));

    // undone twice with the keys: the first change is left
    type(view2(), Qt::Key_Z, Qt::ControlModifier);
    type(view2(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(score->undoStack()->doneCount(), start + 1);
    EXPECT_EQ(rows(intelligentView), QStringList { expected[0] });
}

// A part score made since the session started: which element is the main
// one of its linked copies is bookkeeping, no difference a musician made;
// the part and the edit made with the keys are the rows.
TEST_F(ScoreComparisonRoad, AScoreWithAPartScoreListsOnlyTheChangeMade)
{
    ASSERT_TRUE(open(LongScore(), "band.cvcx"));
    ASSERT_TRUE(window->saveFile(score));
    window->removeTab(0);
    score = window->openScore(path("band.cvcx"));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    activate();
    Score* part = addPartScore(score->parts().front(), "Piano part");
    ASSERT_NE(part, nullptr);

    Note* n = note(12, 2);
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->linkList().size(), 2) << "the note has its copy in the part";
    const int from = n->pitch();
    score->select(n, SelectType::SINGLE, 0);
    // a step down the scale: no accidental
    type(view, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    const int to = n->pitch();
    ASSERT_LT(to, from);
    ASSERT_EQ(n->accidental(), nullptr);
    ASSERT_TRUE(window->saveFile(score));
    ASSERT_TRUE(score->backupInfo().exists());

    showDock();
    MasterScore* copy = compareSessionStart();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(view2()->score(), score);
    // every element of the score became the main one of its links: that
    // is not listed, the new part and the edit are
    const QString pitchRow = QString("Measure 12: Note: property pitch changed from %1 to %2").arg(from).arg(to);
    const QStringList texts = rows(intelligentView);
    EXPECT_EQ(texts, QStringList({ "Score: inserted element Vertical Frame", pitchRow, "Score: inserted element Score" }))
        << qPrintable(texts.mid(0, 20).join('\n'));
    EXPECT_GT(ScoreDiff(copy, score).userDiff().count("markup changes: linkedMain"), 100)
        << "the difference itself keeps them";

    // one click on the row shows the note in both views
    ASSERT_GE(texts.indexOf(pitchRow), 0);
    score->deselectAll();
    clickRow(texts.indexOf(pitchRow));
    EXPECT_EQ(score->selection().element(), n);
    EXPECT_EQ(copy->selection().element(), chord(12, 2, 0, copy)->upNote());
}

}  // namespace tst_scorecomparisonroad
