// The comparison of two scores: their texts as the score writer gives them,
// the runs and reports on scores loaded from files, and the recomputation
// that follows the scores' undo states.

#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QRegularExpression>

#include "canzo/scoreview/longscore.h"
#include "notes/chord.h"
#include "diff/scorediff.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "undo/undo.h"
#include "file/xmlwriter.h"

using namespace Cv;

namespace tst_scorediff {

class ScoreDiffTest : public CvTest::ElementTestBase
{
protected:
    // A 40-measure score of two staves read from its file and laid out.
    static std::unique_ptr<MasterScore> longScore()
    {
        auto s = std::make_unique<MasterScore>();
        EXPECT_EQ(CvTest::loadDocument(s.get(), "long.cvcx", CvTest::longScoreXml(CvTest::LongScore()).toUtf8()),
                  ScoreFileError::NoError);
        s->doLayout();
        return s;
    }
    // The upper note of the chord of beat b (from 0) of measure n (from 1), first staff.
    static Note* note(Score* s, int n, int b)
    {
        Measure* m = s->firstMeasure();
        for (int i = 1; i < n; ++i) {
            m = m->nextMeasure();
        }
        Segment* seg = m->first(SegmentType::ChordRest);
        for (int i = 0; i < b; ++i) {
            seg = seg->next(SegmentType::ChordRest);
        }
        return static_cast<Chord*>(seg->element(0))->upNote();
    }
    // One undoable command that moves the note's pitch by d.
    static void changePitch(Note* n, int d)
    {
        Score* s = n->score();
        s->startCmd();
        n->undoChangeProperty(Pid::PITCH, n->pitch() + d);
        s->endCmd();
    }
    // The score as the score file holds it (without header and root).
    static QString fileText(Score* s)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(s, &buffer);
            s->write(xml, false);
        }
        return QString::fromUtf8(buffer.data());
    }
};

TEST_F(ScoreDiffTest, TextIsTheScoreFileContentAndRecordsEveryElementAtItsStartTag)
{
    auto s = longScore();
    XmlWriter xml(s.get());
    const QString text = ScoreDiff::scoreToText(s.get(), xml);
    EXPECT_EQ(text, fileText(s.get()));

    // the records follow the start tags of the text, one by one
    const auto& recorded = xml.recordedElements();
    ASSERT_GT(recorded.size(), 40u * 2 * 4);
    int from = 0;
    for (const auto& r : recorded) {
        const QRegularExpression tag("^ *<" + QRegularExpression::escape(r.second) + "[ />]",
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = tag.match(text, from);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(r.second) << " after offset " << from;
        from = m.capturedEnd();
    }
    Note* n = note(s.get(), 4, 2);
    const bool noteRecorded = std::any_of(recorded.begin(), recorded.end(), [n](const auto& r) {
        return r.first == n && r.second == "Note";
    });
    EXPECT_TRUE(noteRecorded);
}

TEST_F(ScoreDiffTest, IdenticalScoresAreOneEqualRunAndEmptyReports)
{
    auto a = longScore();
    auto b = longScore();
    const int lines = fileText(a.get()).count('\n') + 1;  // with the empty line after the last newline
    for (bool textOnly : { true, false }) {
        SCOPED_TRACE(textOnly ? "text only" : "with items");
        const ScoreDiff d(a.get(), b.get(), textOnly);
        ASSERT_EQ(d.textDiffs().size(), 1);
        const TextDiff& r = d.textDiffs().first();
        EXPECT_EQ(r.type, EQUAL);
        EXPECT_EQ(r.start[0], 1);
        EXPECT_EQ(r.start[1], 1);
        EXPECT_EQ(r.end[0], lines);
        EXPECT_EQ(r.end[1], lines);
        EXPECT_TRUE(d.equal());
        EXPECT_TRUE(d.diffs().empty());
        EXPECT_EQ(d.rawDiff(true), QString());
        EXPECT_EQ(d.userDiff(), QString());
        const QString all = d.rawDiff(false);
        EXPECT_TRUE(all.startsWith(QString("@1--%1;1--%1\n<").arg(lines))) << qPrintable(all.left(40));
        EXPECT_EQ(all.count('\n'), lines);  // the header's and one between every two lines
    }
}

TEST_F(ScoreDiffTest, ChangedPitchIsOneDeletedAndOneInsertedRunAtOnePlace)
{
    auto a = longScore();
    auto b = longScore();
    Note* n = note(b.get(), 4, 2);
    const int pitch = n->pitch();
    changePitch(n, 1);
    const QString before = fileText(a.get());
    const QString after = fileText(b.get());

    const ScoreDiff d(a.get(), b.get(), true);
    EXPECT_FALSE(d.equal());
    EXPECT_TRUE(d.diffs().empty());
    QList<TextDiff> changed;
    for (const TextDiff& r : d.textDiffs()) {
        if (r.type != EQUAL) {
            changed.append(r);
        }
    }
    ASSERT_EQ(changed.size(), 2);
    const TextDiff& del = changed[0];
    const TextDiff& ins = changed[1];
    ASSERT_EQ(del.type, DELETE);
    ASSERT_EQ(ins.type, INSERT);
    EXPECT_EQ(del.start[0], ins.start[0]);
    EXPECT_EQ(del.start[1], ins.start[1]);
    EXPECT_EQ(del.text[0], QString("            <pitch>%1</pitch>\n").arg(pitch));
    EXPECT_EQ(ins.text[1], QString("            <pitch>%1</pitch>\n").arg(pitch + 1));
    // the line numbers name the lines of the two texts
    EXPECT_EQ(before.split('\n').at(del.start[0] - 1) + '\n', del.text[0]);
    EXPECT_EQ(after.split('\n').at(ins.start[1] - 1) + '\n', ins.text[1]);
    EXPECT_EQ(d.rawDiff(true), QString("@%1;%2\n<            <pitch>%3</pitch>\n@%1;%2\n>            <pitch>%4</pitch>")
                                   .arg(del.start[0]).arg(del.start[1]).arg(pitch).arg(pitch + 1));
}

TEST_F(ScoreDiffTest, UpdateRecomputesOnlyAfterTheUndoStateChanged)
{
    auto a = longScore();
    auto b = longScore();
    ScoreDiff d(a.get(), b.get(), true);
    ASSERT_TRUE(d.updated());
    ASSERT_TRUE(d.equal());

    // a change outside the undo system is not seen: the lists stay as they were
    Note* n = note(b.get(), 10, 1);
    n->setPitch(n->pitch() + 2);
    EXPECT_TRUE(d.updated());
    d.update();
    EXPECT_TRUE(d.equal());
    EXPECT_EQ(d.textDiffs().size(), 1);

    // an undoable edit of either score is
    changePitch(note(a.get(), 20, 0), 1);
    EXPECT_FALSE(d.updated());
    d.update();
    EXPECT_TRUE(d.updated());
    EXPECT_FALSE(d.equal());
    EXPECT_EQ(d.textDiffs().size(), 7) << qPrintable(d.rawDiff(true));

    // and so is its undo
    a->undoStack()->undo();
    EXPECT_FALSE(d.updated());
    d.update();
    EXPECT_EQ(d.textDiffs().size(), 4) << qPrintable(d.rawDiff(true));
}

TEST_F(ScoreDiffTest, StateIsTheScoreWithItsUndoStateNumber)
{
    auto a = longScore();
    auto b = longScore();
    // the same number in another score is another state
    ASSERT_EQ(a->state().num, b->state().num);
    EXPECT_NE(a->state(), b->state());
    EXPECT_EQ(a->state().score, a.get());

    const ScoreContentState start = a->state();
    changePitch(note(a.get(), 1, 0), 1);
    const ScoreContentState edited = a->state();
    EXPECT_NE(edited, start);
    a->undoStack()->undo();
    EXPECT_EQ(a->state(), start);
    a->undoStack()->redo();
    EXPECT_EQ(a->state(), edited);
    // a new step after an undo is a state of its own
    a->undoStack()->undo();
    changePitch(note(a.get(), 1, 0), 2);
    EXPECT_NE(a->state(), edited);
    EXPECT_NE(a->state(), start);
}

}  // namespace tst_scorediff
