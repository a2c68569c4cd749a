// The "tempo" command on long scores of several time signatures: the
// marking's beat unit, one undo step, the edit opened on it and the tempo
// taken from the text when the edit ends.

#include <gtest/gtest.h>

#include <QErrorMessage>
#include <QTextEdit>

#include "cantovia.h"
#include "shortcut.h"
#include "text/tempotext.h"
#include "undo/undo.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_tempocommand {

using namespace Cv;
using namespace CvTest;

// Opens generated scores, runs the command on them and compares the annotation it leaves with a
// table of expected beat units. markings() walks a score and pairs a marking with its measure
// number, both on the live score and on the one read back through reopen(). The first test follows
// a marking from the command through the end of its edit to the reread file. The second calls the
// text function directly for further time signatures, then runs the command with an empty
// selection.
class TempoCommand : public ViewRoad
{
protected:
    // The tempo markings of the score's first staff, by measure.
    std::vector<std::pair<int, TempoText*>> markings(Score* s) const
    {
        std::vector<std::pair<int, TempoText*>> found;
        int n = 1;
        // Measures are counted from 1 here, so the number can be compared with the measure passed
        // to chord().
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure(), ++n) {
            for (Segment* seg = m->first(); seg; seg = seg->next()) {
                for (Element* e : seg->annotations()) {
                    // The type check is what makes the static_cast valid, since annotations of
                    // other types can hang on the same segment.
                    if (e->type() == ElementType::TEMPO) {
                        found.push_back({ n, static_cast<TempoText*>(e) });
                    }
                }
            }
        }
        return found;
    }
};

TEST_F(TempoCommand, BeatUnitFollowsTheTimeSignature)
{
    const QString quarter = "<sym>metNoteQuarterUp</sym>";
    const QString dot = "<sym>space</sym><sym>metAugmentationDot</sym>";
    // The number in the text stays 80 while the unit changes, so the tempo is 80 times the unit in
    // quarters, divided by 60: 6/8 gives 80 * 1.5 / 60 = 2.0 and 2/2 gives 80 * 2 / 60. An eighths
    // signature whose numerator is not divisible by three, 5/8, stays on the plain eighth.
    const struct {
        int n, d;
        QString text;
        double tempo;  // quarters a second once the edit ends
    } cases[] = {
        { 6, 8, quarter + dot + " = 80", 2.0 },
        { 3, 8, quarter + dot + " = 80", 2.0 },
        { 5, 8, "<sym>metNote8thUp</sym> = 80", 80.0 / 120.0 },
        { 4, 4, quarter + " = 80", 80.0 / 60.0 },
        { 2, 4, quarter + " = 80", 80.0 / 60.0 },
        { 2, 2, "<sym>metNoteHalfUp</sym> = 80", 160.0 / 60.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(c.n).arg(c.d).toStdString());
        LongScore spec;
        spec.measures = 12;
        spec.sigN = c.n;
        spec.sigD = c.d;
        ASSERT_TRUE(open(spec, QString("sig%1-%2.cvcx").arg(c.n).arg(c.d)));
        Chord* target = chord(3, 0);
        ASSERT_NE(target, nullptr);
        score->select(target->upNote());
        // Counted after the selection is made, so the difference below belongs to the command
        // alone.
        const int steps = score->undoStack()->doneCount();
        window->cmd(getAction("tempo"));
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
        const auto found = markings(score);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].first, 3);
        TempoText* tt = found[0].second;
        EXPECT_EQ(tt->xmlText(), c.text);
        EXPECT_TRUE(tt->followText());
        EXPECT_EQ(tt->track(), 0);
        // the edit is open on it; ending it reads the tempo from the text
        EXPECT_TRUE(view->editMode());
        EXPECT_EQ(view->getEditElement(), tt);
        view->changeState(ScoreView::ViewState::NORMAL);
        EXPECT_NEAR(tt->tempo(), c.tempo, 1e-9);
        // Text and tempo are compared again on the reread score, so a tempo that is right in
        // memory but lost in the file fails here.
        MasterScore* back = reopen(QString("back%1-%2.cvcx").arg(c.n).arg(c.d));
        ASSERT_NE(back, nullptr);
        const auto reread = markings(back);
        ASSERT_EQ(reread.size(), 1u);
        EXPECT_EQ(reread[0].second->xmlText(), c.text);
        EXPECT_NEAR(reread[0].second->tempo(), c.tempo, 1e-9);
    }
}

TEST_F(TempoCommand, OtherDenominatorsAndNoSelection)
{
    // 9/32 beats in threes of 32nds, hence a dotted 16th. 3/1 and 3/12 get no dot although their
    // numerators divide by three, and 12, which is no note value, falls back to the quarter.
    const struct {
        int n, d;
        const char* unit;
    } cases[] = { { 12, 16, "<sym>metNote8thUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
                  { 5, 16, "<sym>metNote16thUp</sym>" },
                  { 3, 1, "<sym>metNoteWhole</sym>" },
                  { 9, 32, "<sym>metNote16thUp</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
                  { 7, 64, "<sym>metNote64thUp</sym>" },
                  { 3, 12, "<sym>metNoteQuarterUp</sym>" } };
    for (const auto& c : cases) {
        EXPECT_EQ(Cantovia::tempoMarkingText(c.n, c.d), QString(c.unit) + " = 80") << c.n << "/" << c.d;
    }

    ASSERT_TRUE(open(LongScore()));
    score->deselectAll();
    // Without a selection the command must leave neither an undo step nor a marking, and must say
    // why in the error box.
    const int steps = score->undoStack()->doneCount();
    window->cmd(getAction("tempo"));
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    EXPECT_TRUE(markings(score).empty());
    QErrorMessage* box = window->findChild<QErrorMessage*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->findChild<QTextEdit*>()->toPlainText().startsWith("No note or rest selected:"));
    box->close();
}

}  // namespace tst_tempocommand
