// The view's commands that add slurs, hairpins, texts and frames to a
// laid-out score of many measures, checked in the score saved and reopened.

#include <gtest/gtest.h>

#include "text/fingering.h"
#include "spanners/hairpin.h"
#include "edit/inputstate.h"
#include "modalscript.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "style/style.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "viewroad.h"

namespace tst_scoreviewadding {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// Each test opens its own score first, selects something, sends a command to the view and then
// checks the result. Checks on the live score may compare pointers, while checks on the score
// returned by reopen() compare ticks and tracks, since reloaded elements are different objects.
class ScoreViewAdding : public ViewRoad
{
protected:
    // The spanners of a type, by start tick.
    static std::vector<Spanner*> spanners(Score* s, ElementType type)
    {
        // The vector holds the score's own spanners, not copies, so a result must not be used
        // after its score is gone.
        std::vector<Spanner*> l;
        for (const auto& p : s->spannerMap()) {
            if (p.second->type() == type) {
                l.push_back(p.second);
            }
        }
        return l;
    }
};

TEST_F(ScoreViewAdding, SlurOnOneChordGoesToTheNextAndIsEdited)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(12, 1), SelectType::SINGLE, 0);
    view->cmd("add-slur");
    // A slur added from a single note leaves the view editing it, and what is edited is the slur's
    // segment, not the slur itself.
    EXPECT_EQ(view->viewState(), VS::EDIT);
    ASSERT_NE(view->getEditElement(), nullptr);
    EXPECT_EQ(view->getEditElement()->type(), ElementType::SLUR_SEGMENT);
    // Editing is ended before the score is saved and read back.
    view->changeState(VS::NORMAL);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    const std::vector<Spanner*> slurs = spanners(back, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->tick(), chord(12, 1, 0, back)->tick());
    // tick2 is the start of the next chord, not its end, and passing back makes chord() look in
    // the reloaded score.
    EXPECT_EQ(slurs[0]->tick2(), chord(12, 2, 0, back)->tick());
    EXPECT_EQ(slurs[0]->track(), 0);
}

// With no following chord to reach, the slur starts and ends on the same chord. Its visible length
// then comes from the offset of the end grip alone.
TEST_F(ScoreViewAdding, SlurOnTheLastChordEndsOnItThreeSpatiumLong)
{
    ASSERT_TRUE(open(LongScore()));
    Chord* last = chord(40, 3);
    score->select(last->upNote(), SelectType::SINGLE, 0);
    view->cmd("add-slur");
    const std::vector<Spanner*> slurs = spanners(score, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->startElement(), last);
    EXPECT_EQ(slurs[0]->endElement(), last);
    // Calling front() on an empty list is undefined, so the test stops here if layout made no
    // segment.
    ASSERT_FALSE(slurs[0]->spannerSegments().empty());
    const auto seg = static_cast<SlurSegment*>(slurs[0]->spannerSegments().front());
    // The offset is expected in the score's own spatium rather than as a fixed number: a spatium
    // of 24 would need an x offset of 72. The y offset stays 0, so the end moves sideways only.
    EXPECT_DOUBLE_EQ(seg->ups(Grip::END).off.x(), 3.0 * score->styleD(Sid::spatium));
    EXPECT_DOUBLE_EQ(seg->ups(Grip::END).off.y(), 0.0);
    EXPECT_EQ(view->getEditElement(), seg);
}

TEST_F(ScoreViewAdding, SlurOnATwoStaffRangeSlursEachVoice)
{
    ASSERT_TRUE(open(LongScore()));
    selectRange(10, 11, 0, 1);
    view->cmd("add-slur");
    EXPECT_EQ(view->viewState(), VS::NORMAL) << "a range opens no slur for editing";
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    std::vector<Spanner*> slurs = spanners(back, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 2u);
    // Both slurs start at the same tick, so start order can't tell them apart. Sorting by track
    // puts staff 0 at index 0 and staff 1 at index 1.
    std::sort(slurs.begin(), slurs.end(), [](Spanner* a, Spanner* b) { return a->track() < b->track(); });
    for (int st = 0; st < 2; ++st) {
        // A staff takes four tracks, so the first voices of staves 0 and 1 are tracks 0 and 4.
        // Equal track and track2 mean that no slur crosses to the other staff.
        EXPECT_EQ(slurs[st]->track(), st * 4);
        EXPECT_EQ(slurs[st]->track2(), st * 4);
        EXPECT_EQ(slurs[st]->tick(), chord(10, 0, st, back)->tick());
        EXPECT_EQ(slurs[st]->tick2(), chord(11, 3, st, back)->tick());
    }
}

TEST_F(ScoreViewAdding, SlurCommandInNoteEntryEndsTheOpenSlur)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(3, 0), SelectType::SINGLE, 0);
    view->changeState(VS::NOTE_ENTRY);
    view->cmd("add-slur");
    ASSERT_NE(score->inputState().slur(), nullptr) << "the slur follows the entered notes";
    EXPECT_EQ(view->viewState(), VS::NOTE_ENTRY);
    // Counted after the first command, so the open slur is included. The second command must close
    // that slur without adding or removing one.
    const size_t count = spanners(score, ElementType::SLUR).size();
    view->cmd("add-slur");
    EXPECT_EQ(score->inputState().slur(), nullptr);
    EXPECT_EQ(spanners(score, ElementType::SLUR).size(), count) << "ending adds nothing";
    view->changeState(VS::NORMAL);
}

// Runs a table of selections, each on a freshly opened score so that no hairpin carries over from
// the case before. The expected tuples are compared whole with those found after saving and
// reopening.
TEST_F(ScoreViewAdding, HairpinsBySelection)
{
    LongScore spec;
    spec.staves = 3;
    ASSERT_TRUE(open(spec));
    // These are kept as Fraction values, not measure pointers, so they can still be used after the
    // loop opens other scores.
    const Fraction m5 = measure(5)->tick();
    const Fraction m6 = measure(6)->tick();
    const Fraction beat = Fraction(1, 4);
    const struct {
        const char* what;
        // The selection is stored as a function because it has to run on the score opened for its
        // case, which doesn't exist yet when the table is built.
        std::function<void()> select;
        std::vector<std::tuple<int, Fraction, Fraction>> hairpins;   // track, tick, tick2
    } cases[] = {
        { "two notes of a staff end at the second",
          [&]() {
              score->select(note(5, 0), SelectType::SINGLE, 0);
              score->select(note(5, 3), SelectType::ADD, 0);
          },
          { { 0, m5, m5 + beat * 3 } } },
        { "two notes of two staves",
          [&]() {
              score->select(note(5, 0), SelectType::SINGLE, 0);
              score->select(note(5, 3, 1), SelectType::ADD, 0);
          },
          {} },
        { "a range of one staff goes to the end of its last chord",
          [&]() { selectRange(5, 5, 1, 1); },
          { { 4, m5, m6 } } },
        { "a range of three staves has one per staff",
          [&]() { selectRange(5, 5, 0, 2); },
          { { 0, m5, m6 }, { 4, m5, m6 }, { 8, m5, m6 } } },
    };
    int n = 0;
    for (const auto& c : cases) {
        // n rises here, so the first case opens hairpin0 and reopens as hairpin1-back. The suffix
        // keeps the two names from clashing.
        ASSERT_TRUE(open(spec, QString("hairpin%1.cvcx").arg(n++)));
        c.select();
        view->cmd("add-hairpin");
        view->changeState(VS::NORMAL);
        MasterScore* back = reopen(QString("hairpin%1-back.cvcx").arg(n));
        ASSERT_NE(back, nullptr);
        std::vector<std::tuple<int, Fraction, Fraction>> found;
        for (Spanner* s : spanners(back, ElementType::HAIRPIN)) {
            found.emplace_back(s->track(), s->tick(), s->tick2());
        }
        // Tuples sort by track first, so the expected lists above must be written in track order,
        // such as 0, 4, 8.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.hairpins) << c.what;
    }
}

TEST_F(ScoreViewAdding, TitleTextBeforeAFirstMeasureInsertsAFrame)
{
    ASSERT_TRUE(open(LongScore()));
    // The frame must be made by the command, so the score may not already begin with one.
    ASSERT_EQ(score->first()->type(), ElementType::MEASURE);
    // The selected note is in measure 2, yet the frame is expected at the very start of the score.
    score->select(note(2, 0), SelectType::SINGLE, 0);
    view->cmd("title-text");
    ASSERT_EQ(score->first()->type(), ElementType::VBOX);
    EXPECT_EQ(view->viewState(), VS::EDIT);
    Element* text = view->getEditElement();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parent(), score->first());
    EXPECT_EQ(static_cast<Text*>(text)->tid(), Tid::TITLE);
    // a second title goes into the same frame
    view->changeState(VS::NORMAL);
    score->select(note(2, 0), SelectType::SINGLE, 0);
    view->cmd("subtitle-text");
    EXPECT_EQ(score->first()->type(), ElementType::VBOX);
    ASSERT_NE(score->first()->next(), nullptr);
    // A measure straight after the frame shows that the subtitle reused it; a second frame would
    // stand here instead.
    EXPECT_EQ(score->first()->next()->type(), ElementType::MEASURE);
}

TEST_F(ScoreViewAdding, FingeringOnATablatureStaffHidingItAddsNothing)
{
    LongScore spec;
    spec.tablature = true;
    ASSERT_TRUE(open(spec));
    const StaffType* st = score->staff(0)->staffType(Fraction(0, 1));
    // These two checks guard the setup: without a tablature staff that hides fingerings, the
    // unchanged score below would prove nothing.
    ASSERT_TRUE(st->isTabStaff());
    ASSERT_FALSE(st->showTabFingering());
    // Comparing the whole written score catches any change, not just a stray fingering.
    const QByteArray before = writtenScore(score);
    score->select(note(4, 1, 0), SelectType::SINGLE, 0);
    view->cmd("fingering-text");
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(writtenScore(score), before);
    // the standard staff below takes it
    Note* n = note(4, 1, 1);
    score->select(n, SelectType::SINGLE, 0);
    view->cmd("fingering-text");
    EXPECT_EQ(view->viewState(), VS::EDIT);
    ASSERT_NE(view->getEditElement(), nullptr);
    EXPECT_EQ(view->getEditElement()->type(), ElementType::FINGERING);
    EXPECT_EQ(view->getEditElement()->parent(), n);
}

TEST_F(ScoreViewAdding, TextFrameBeforeTheFirstMeasureEditsItsText)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(measure(1), SelectType::SINGLE, 0);
    view->cmd("insert-textframe");
    ASSERT_EQ(score->first()->type(), ElementType::TBOX);
    EXPECT_EQ(view->viewState(), VS::EDIT);
    // The edited element must be the very text owned by the new frame. The cast relies on the type
    // check above having passed.
    EXPECT_EQ(view->getEditElement(), static_cast<TBox*>(score->first())->text());
    // measure(1) is looked up again after the insertion and still gives the first real measure, so
    // the frame isn't counted as one.
    EXPECT_EQ(score->first()->next(), measure(1));
}

TEST_F(ScoreViewAdding, InsertWithoutMeasureAndAppendWithoutStaves)
{
    ASSERT_TRUE(open(LongScore()));
    score->deselectAll();
    const int measures = score->nmeasures();
    {
        BoxSeen box;
        // The answer has to be set up before the command, because a modal box would otherwise hold
        // up the test. The block ends this script before the second one below is made.
        ModalScript script({ pressButton(QMessageBox::Ok, &box) });
        view->cmd("insert-measure");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(box.title, "Cantovia");
        EXPECT_EQ(box.text, "No measure selected:\nPlease select a measure and try again");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(score->nmeasures(), measures);
    }
    // Appending needs no selection, unlike inserting, so it works on the same score with nothing
    // selected.
    view->cmdAppendMeasures(3, ElementType::MEASURE);
    EXPECT_EQ(score->nmeasures(), measures + 3);

    // A minimal score with a division but no staff, which gives the append command nothing to put
    // measures on.
    MasterScore* empty = readWritten("empty.cvcx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<cantoVia version=\"3.02\"><Score><Division>480</Division>"
                                                   "</Score></cantoVia>\n");
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->nstaves(), 0);
    // A view of its own shows the empty score, leaving the fixture's view on the long one.
    ScoreView bare;
    bare.setScore(empty);
    BoxSeen box;
    ModalScript script({ pressButton(QMessageBox::Ok, &box) });
    bare.cmdAppendMeasures(2, ElementType::MEASURE);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(box.text, "No staves found:\nPlease use the instruments dialog to\nfirst create some staves");
    EXPECT_EQ(empty->nmeasures(), 0);
}

}  // namespace tst_scoreviewadding
