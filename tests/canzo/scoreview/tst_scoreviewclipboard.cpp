// The view's clipboard commands on a laid-out score of many measures:
// what copy puts on the clipboard, what paste and swap leave in the score
// once it is saved and reopened, and what an incomplete tuplet refuses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include "core/canzo.h"
#include "modalscript.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "libcanzo/text/textbase.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "viewroad.h"

namespace tst_scoreviewclipboard {

using namespace Cv;
using namespace CvTest;

// Runs the view's clipboard commands by name on a generated score and checks them in three places:
// the system clipboard, the score serialized to bytes, and a copy saved and reopened. A test opens
// a score, selects something, runs a command and compares with pitches computed from the spec the
// score was made from, so the expected values don't depend on the edited score. The clipboard
// belongs to the application and carries data from one command to the next, which is why the swap
// tests copy first and then change the selection. Bytes taken before a command serve to prove that
// a refusal or an undo left nothing behind.
const QString staffListType = "application/cantovia/stafflist";

class ScoreViewClipboard : public ViewRoad
{
protected:
    // The clipboard owns the returned data, and its next change may invalidate the pointer, so the
    // tests ask again after each command instead of keeping it.
    const QMimeData* clipboard() const { return QApplication::clipboard()->mimeData(QClipboard::Clipboard); }
    // With no data at all this gives an empty list, so a comparison of formats fails with a
    // message instead of dereferencing null.
    QStringList clipboardFormats() const { return clipboard() ? clipboard()->formats() : QStringList(); }
};

TEST_F(ScoreViewClipboard, CopyPutsTheSelectionUnderItsType)
{
    ASSERT_TRUE(open(LongScore()));
    const struct {
        const char* what;
        // A callback, so that the notes are looked up when the case runs, after the clipboard has
        // been cleared.
        std::function<void()> select;
        QString type;
    } cases[] = {
        { "one note", [this]() { score->select(note(3, 1), SelectType::SINGLE, 0); }, "application/cantovia/symbol" },
        { "two notes",
          [this]() {
              score->select(note(3, 1), SelectType::SINGLE, 0);
              score->select(note(7, 2, 1), SelectType::ADD, 0);
          },
          "application/cantovia/symbollist" },
        { "a range", [this]() { selectRange(3, 25, 0, 1); }, staffListType },
    };
    for (const auto& c : cases) {
        // Without this, data left by the case before could satisfy the checks if copy did nothing.
        QApplication::clipboard()->clear();
        c.select();
        view->cmd("copy");
        // The whole list is compared, so a second format beside the expected one fails too.
        EXPECT_EQ(clipboardFormats(), QStringList({ c.type })) << c.what;
        EXPECT_EQ(clipboard()->data(c.type), score->selection().mimeData()) << c.what;
    }
}

TEST_F(ScoreViewClipboard, AnIncompleteTupletRefusesCopyCutSwapAndRepeat)
{
    LongScore spec;
    spec.triplet = true;
    // The range starts on the second member of a tuplet and so cuts its first member off. The two
    // assertions on it make sure the score really has a tuplet there; otherwise the commands would
    // have no reason to refuse.
    ASSERT_TRUE(open(spec));
    ChordRest* second = cr(1, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->tuplet(), nullptr);
    // One snapshot serves all four commands, since none of them may change the score.
    const QByteArray before = writtenScore(score);
    for (const char* command : { "copy", "cut", "swap", "repeat-sel" }) {
        // Plain text marks the clipboard: if a refused command wrote to it, the format list would
        // no longer be text/plain alone. The clipboard takes ownership of the object, so each
        // round needs a new one.
        auto keep = new QMimeData;
        keep->setText("kept");
        QApplication::clipboard()->setMimeData(keep, QClipboard::Clipboard);
        score->select(second, SelectType::RANGE, 0);
        score->select(measure(24), SelectType::RANGE, 1);
        ASSERT_TRUE(score->selection().isRange());
        BoxSeen box;
        // The message box blocks inside cmd() until it is answered, so the script that presses its
        // button has to exist before the command runs.
        ModalScript script({ pressButton(QMessageBox::Ok, &box) });
        view->cmd(command);
        EXPECT_EQ(script.answered(), 1) << command;
        EXPECT_EQ(box.title, "Cantovia") << command;
        EXPECT_EQ(box.text, "Please select the complete tuplet/tremolo and retry the command") << command;
        EXPECT_EQ(clipboardFormats(), QStringList({ "text/plain" })) << command;
        EXPECT_EQ(writtenScore(score), before) << command;
    }
}

TEST_F(ScoreViewClipboard, PasteScalesTheDurations)
{
    LongScore spec;
    // The source measure holds four quarters. Halved, they become four eighths and fill half of
    // measure 30. Doubled, they become four halves, which need two measures, so only the first two
    // land in measure 30.
    const struct {
        const char* command;
        TDuration::DurationType type;
        int chords;   // chords of the pasted measure that land in measure 30
    } cases[] = {
        { "paste", TDuration::DurationType::V_QUARTER, 4 },
        { "paste-half", TDuration::DurationType::V_EIGHTH, 4 },
        { "paste-double", TDuration::DurationType::V_HALF, 2 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(open(spec, QString("%1.cvcx").arg(c.command)));
        selectRange(2, 2, 0, 1);
        view->cmd("copy");
        score->select(cr(30, 0), SelectType::SINGLE, 0);
        view->cmd(c.command);
        MasterScore* back = reopen(QString("%1-back.cvcx").arg(c.command));
        ASSERT_NE(back, nullptr);
        const std::vector<int> source = filePitches(spec, 2, 0);
        for (int i = 0; i < c.chords; ++i) {
            // The last argument makes the lookup use the reopened score, so what is checked has
            // been through the file.
            Chord* ch = chord(30, i, 0, back);
            ASSERT_NE(ch, nullptr) << c.command << " " << i;
            EXPECT_EQ(ch->durationType().type(), c.type) << c.command << " " << i;
            EXPECT_EQ(ch->upNote()->pitch(), source[i]) << c.command << " " << i;
        }
        // the lower staff was pasted too, the measures around stay
        EXPECT_EQ(chord(30, 0, 1, back)->upNote()->pitch(), longScorePitch(2, 0, 1)) << c.command;
        EXPECT_EQ(pitches(29, 0, back), filePitches(spec, 29, 0)) << c.command;
        // Closes the tabs from the front until none is left, so the next case starts without the
        // scores of this one. The flag is global and is raised only around the removal, which
        // keeps it from affecting the commands of the next round.
        while (!window->scores().isEmpty()) {
            Cv::scriptTestMode = true;
            window->removeTab(0);
            Cv::scriptTestMode = false;
        }
    }
}

TEST_F(ScoreViewClipboard, SwapWithALongerStaffListTradesTheWholeRegion)
{
    LongScore spec;
    ASSERT_TRUE(open(spec));
    // two measures of both staves on the clipboard
    selectRange(5, 6, 0, 1);
    view->cmd("copy");
    // one measure of the top staff selected
    selectRange(20, 20, 0, 0);
    // The clipboard, not the selection, sets the size of the swap: one measure of one staff is
    // selected, yet two measures of two staves are traded. Measure 20 receives measure 5, 21
    // receives 6, and 22 has to stay as it was.
    view->cmd("swap");
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    for (int st = 0; st < 2; ++st) {
        EXPECT_EQ(pitches(20, st, back), filePitches(spec, 5, st)) << st;
        EXPECT_EQ(pitches(21, st, back), filePitches(spec, 6, st)) << st;
        EXPECT_EQ(pitches(22, st, back), filePitches(spec, 22, st)) << st;
    }
    // the region the paste overwrote is now on the clipboard: pasting it
    // at measure 30 brings back measures 20 and 21 of both staves
    ASSERT_TRUE(clipboardFormats().contains(staffListType));
    score->select(cr(30, 0), SelectType::SINGLE, 0);
    view->cmd("paste");
    for (int st = 0; st < 2; ++st) {
        // Here the open score is read, without a reopened copy. The expected pitches come from the
        // spec, because measures 20 and 21 of the score itself now hold the music of 5 and 6.
        EXPECT_EQ(pitches(30, st), filePitches(spec, 20, st)) << st;
        EXPECT_EQ(pitches(31, st), filePitches(spec, 21, st)) << st;
    }
}

TEST_F(ScoreViewClipboard, AStaffListWithoutStaffCountSwapsOneStaff)
{
    LongScore spec;
    ASSERT_TRUE(open(spec));
    selectRange(5, 6, 0, 0);
    view->cmd("copy");
    // the same list as another program might write it: no staff count
    QByteArray list = clipboard()->data(staffListType);
    ASSERT_TRUE(list.contains("staves=\""));
    // The match includes the leading space, so removing it leaves the other attributes of the tag
    // separated as before.
    list.replace(QRegularExpression(" staves=\"\\d+\"").match(QString::fromUtf8(list)).captured(0).toUtf8(), "");
    ASSERT_FALSE(list.contains("staves=\""));
    auto md = new QMimeData;
    md->setData(staffListType, list);
    QApplication::clipboard()->setMimeData(md, QClipboard::Clipboard);

    selectRange(20, 20, 0, 0);
    view->cmd("swap");
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pitches(20, 0, back), filePitches(spec, 5, 0));
    EXPECT_EQ(pitches(21, 0, back), filePitches(spec, 6, 0));
    // Without a count the list is treated as one staff, so the lower staff of the same measure
    // must keep its music.
    EXPECT_EQ(pitches(20, 1, back), filePitches(spec, 20, 1));
}

TEST_F(ScoreViewClipboard, AFailingPasteKeepsTheClipboardOfASwap)
{
    ASSERT_TRUE(open(LongScore()));
    selectRange(5, 6, 0, 1);
    view->cmd("copy");
    const QByteArray list = clipboard()->data(staffListType);
    ASSERT_FALSE(list.isEmpty());
    const QByteArray before = writtenScore(score);

    // a staff list has no place to go on a time signature
    Segment* ts = measure(1)->first(SegmentType::TimeSig);
    ASSERT_NE(ts, nullptr);
    score->select(ts->element(0), SelectType::SINGLE, 0);
    // Establishes that a paste fails at this target, so that the swap below really takes the
    // failing path.
    EXPECT_FALSE(view->normalPaste());

    // Selected anew, so that the swap doesn't depend on what the failed paste did to the
    // selection.
    score->select(ts->element(0), SelectType::SINGLE, 0);
    view->cmd("swap");
    EXPECT_EQ(clipboardFormats(), QStringList({ staffListType }));
    // A swap has to put the overwritten region on the clipboard only after the paste succeeded;
    // done earlier, these bytes would be lost.
    EXPECT_EQ(clipboard()->data(staffListType), list);
    EXPECT_EQ(writtenScore(score), before);
}

TEST_F(ScoreViewClipboard, ACutIsOneUndoStep)
{
    ASSERT_TRUE(open(LongScore()));
    const QByteArray before = writtenScore(score);
    selectRange(10, 20, 0, 1);
    // Guards the point of the test: the cut has to touch many elements, so that a single undo
    // bringing back the exact bytes shows they were grouped in one step.
    ASSERT_GE(score->selection().elements().size(), 20);
    view->cmd("cut");
    EXPECT_TRUE(clipboardFormats().contains(staffListType));
    // The helper reports a measure rest as the single value -1.
    EXPECT_EQ(pitches(15, 0), std::vector<int>({ -1 })) << "a measure rest is left";
    view->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
}

// While a text is edited, copy, cut and paste work on its characters.
TEST_F(ScoreViewClipboard, CopyCutAndPasteInsideAnEditedText)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    score->select(note(5, 0), SelectType::SINGLE, 0);
    view->cmd("staff-text");
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::EDIT);
    auto text = static_cast<TextBase*>(view->getEditElement());
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(view, "Allegro");
    // The cursor stands behind the last typed letter, so Shift+Home selects the whole word.
    QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
    view->cmd("copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "Allegro");
    EXPECT_FALSE(clipboardFormats().contains(staffListType));
    // Drops the selection and moves behind the word; with the word still selected, the typed space
    // would replace it.
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClicks(view, " ");
    view->cmd("paste");
    EXPECT_EQ(text->plainText(), "Allegro Allegro");
    // the first word cut leaves the second
    QTest::keyClick(view, Qt::Key_Home);
    // Eight steps to the right select the seven letters of "Allegro" and the space after it, so
    // the cut leaves the second word without a leading space.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    }
    view->cmd("cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "Allegro ");
    EXPECT_EQ(text->plainText(), "Allegro");
    view->cmd("escape");
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::NORMAL);
    Cv::MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // Leaving the edit has to store the final text, and exactly once, in the saved file.
    EXPECT_EQ(writtenScore(back).count("<text>Allegro</text>"), 1);
}

}  // namespace tst_scoreviewclipboard
