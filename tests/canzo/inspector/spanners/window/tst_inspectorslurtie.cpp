// The slur and tie panel in the real window: a clicked slur shows its
// section and is drawn dotted at once; the section's title follows the
// kinds selected; the line type and direction land on the whole slur or
// tie, across a system break too; and "Dotted" on 20 slurs of the
// 40-measure score is one undo step kept through saving and reopening.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "inspector/window/groupingpanels.h"
#include "inspector/spanners/inspectorslurtie.h"
#include "inspector/resetbutton.h"
#include "maps/spannermap.h"
#include "model/system.h"

namespace tst_inspectorslurtie {

using namespace Cv;
using namespace CvTest;

// Accessors for the slur and tie panel. They go to the current panel on each call, so a reload
// between two steps leaves no stale reference. form() and title() dereference the panel without a
// check, which is why tests assert slurPanel() after a selection.
class SlurTiePanel : public GroupingPanels
{
protected:
    // Null when the inspector shows a panel of another class.
    InspectorSlurTie* slurPanel() const { return qobject_cast<InspectorSlurTie*>(panel()); }
    const InspectorSlurForm& form() const { return slurPanel()->form(); }
    QString title() const { return form().title->text(); }
    // Without an argument it reads the open score; tests pass a reopened score to get that copy's
    // slurs.
    std::vector<Slur*> slurs(Score* s = nullptr) const
    {
        std::vector<Slur*> l;
        for (Spanner* sp : spanners(s ? s : score, ElementType::SLUR)) {
            l.push_back(static_cast<Slur*>(sp));
        }
        return l;
    }
    // The tie starting at the upper note of the chord at (3, 3), or null when the chord, the note
    // or the tie is missing.
    Tie* tie() const
    {
        Note* n = chord(3, 3) ? chord(3, 3)->upNote() : nullptr;
        return n ? n->tieFor() : nullptr;
    }
};

TEST_F(SlurTiePanel, AClickedSlurShowsSlurAndDottedIsDrawnAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(openTwentySlurs());
    Slur* slur = slurs()[1];
    SpannerSegment* seg = slur->frontSegment();
    click(seg);
    ASSERT_EQ(score->selection().element(), seg);
    ASSERT_NE(slurPanel(), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Slur" }));
    // The slur starts out solid, so the pixel count below is that of a full line.
    EXPECT_EQ(form().lineType->currentText(), "Continuous");

    const int solid = bluePixels(seg);
    // A minimum is needed for the later comparison: with hardly a pixel drawn, two thirds of the
    // count would say nothing.
    ASSERT_GT(solid, 20) << "the selected slur is drawn";
    choose(form().lineType, "Dotted");
    EXPECT_EQ(slur->getProperty(Pid::LINE_TYPE).toInt(), 1);
    // Asks the slur for its segment again, so the count does not rest on the earlier pointer
    // surviving the change.
    const int dotted = bluePixels(slur->frontSegment());
    EXPECT_GT(dotted, 0) << "the dotted slur is still drawn";
    // Integer arithmetic: 100 solid pixels allow at most 65 dotted ones, since 100 * 2 / 3 is 66
    // and the count must be below it.
    EXPECT_LT(dotted, solid * 2 / 3) << "dots leave gaps: " << dotted << " of " << solid;
}

TEST_F(SlurTiePanel, DottedOnTwentySlursIsOneStepKeptThroughSavingAndReopening)
{
    ASSERT_NO_FATAL_FAILURE(openTwentySlurs());
    const std::vector<Slur*> all = slurs();
    ASSERT_EQ(all.size(), 20u);
    std::vector<Element*> segs;
    for (Slur* s : all) {
        // One segment stands for its slur, as the panel's changes land on the slur itself.
        segs.push_back(s->frontSegment());
    }
    select(segs);
    ASSERT_NE(slurPanel(), nullptr) << panelClass();
    EXPECT_EQ(title(), "Slur") << "several slurs";

    // The score as it would be saved, compared byte by byte after the undo to show that nothing of
    // the change is left.
    const QByteArray before = written();
    const int steps = undoCount();
    choose(form().lineType, "Dotted");
    EXPECT_EQ(undoCount(), steps + 1);
    for (Slur* s : all) {
        EXPECT_EQ(s->lineType(), 1);
    }

    MasterScore* again = reopen("slurs-dotted.cvcx");
    ASSERT_NE(again, nullptr);
    // Slurs of the reopened copy. Those in all still belong to the first score, where the undo
    // below takes place.
    const std::vector<Slur*> read = slurs(again);
    ASSERT_EQ(read.size(), 20u);
    for (Slur* s : read) {
        EXPECT_EQ(s->lineType(), 1);
    }

    undo();
    for (Slur* s : all) {
        EXPECT_EQ(s->lineType(), 0);
    }
    EXPECT_EQ(written(), before);
}

TEST_F(SlurTiePanel, TitleFollowsTheKindsSelected)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    Slur* slur = slurs().front();
    // Two segments each let the cases below show that the title depends on the kinds selected and
    // not on how many segments there are.
    ASSERT_EQ(slur->spannerSegments().size(), 2u) << "the slur crosses the break";
    Tie* t = tie();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->spannerSegments().size(), 2u) << "the tie crosses the break";

    // The cases run in this order in one window. The lone slur after the mixed selection checks
    // that the title goes back from "Slur/Tie" to "Slur".
    const struct {
        const char* name;
        std::vector<Element*> sel;
        const char* title;
    } cases[] = {
        { "one slur segment", { slur->frontSegment() }, "Slur" },
        { "both segments of a slur", { slur->frontSegment(), slur->backSegment() }, "Slur" },
        { "tie segments", { t->frontSegment(), t->backSegment() }, "Tie" },
        { "a slur and a tie", { slur->frontSegment(), t->frontSegment() }, "Slur/Tie" },
        { "the same slur without the tie", { slur->frontSegment() }, "Slur" },
        { "a tie and a slur", { t->backSegment(), slur->backSegment() }, "Slur/Tie" },
    };
    for (const auto& c : cases) {
        select(c.sel);
        ASSERT_NE(slurPanel(), nullptr) << c.name << ": " << panelClass();
        EXPECT_EQ(title(), c.title) << c.name;
    }
}

TEST_F(SlurTiePanel, LineTypeAndDirectionLandOnTheWholeLineAcrossTheBreak)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    Slur* slur = slurs().front();
    ASSERT_EQ(slur->spannerSegments().size(), 2u);
    // Only the second system's segment is selected, so a change seen on the first one must have
    // gone through the slur.
    select({ slur->backSegment() });
    ASSERT_NE(slurPanel(), nullptr) << panelClass();

    const int steps = undoCount();
    choose(form().lineType, "Wide Dashed");
    EXPECT_EQ(undoCount(), steps + 1);
    // "Wide Dashed" is stored as 3.
    EXPECT_EQ(slur->getProperty(Pid::LINE_TYPE).toInt(), 3);
    for (SpannerSegment* s : slur->spannerSegments()) {
        EXPECT_EQ(s->getProperty(Pid::LINE_TYPE).toInt(), 3) << "both systems";
    }

    choose(form().slurDirection, "Down");
    EXPECT_EQ(int(slur->getProperty(Pid::SLUR_DIRECTION).value<Direction>()), 2);
    // The staff's lower edge: its top plus four spaces, the height of five lines. With a top of
    // 100 and a spatium of 5 this is 120. Canvas y grows downwards, so a larger bottom lies below
    // the staff.
    const double staffBottom = slur->frontSegment()->system()->staffCanvasYpage(0) + 4.0 * slur->spatium();
    EXPECT_GT(slur->frontSegment()->canvasBoundingRect().bottom(), staffBottom) << "drawn below the notes";
    EXPECT_TRUE(form().resetSlurDirection->isEnabled());
    // Clicks the button inside the reset widget. The direction must return to automatic in both
    // the slur and the combo box.
    QTest::mouseClick(form().resetSlurDirection->resetButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(slur->getProperty(Pid::SLUR_DIRECTION).value<Direction>(), Direction::AUTO);
    EXPECT_EQ(form().slurDirection->currentText(), "Auto");

    // a tie's segment edits its tie
    Tie* t = tie();
    select({ t->backSegment() });
    ASSERT_NE(slurPanel(), nullptr);
    choose(form().lineType, "Dashed");
    // "Dashed" is stored as 2. It was chosen on the back segment and is read from the tie and its
    // front segment.
    EXPECT_EQ(t->getProperty(Pid::LINE_TYPE).toInt(), 2);
    EXPECT_EQ(t->frontSegment()->getProperty(Pid::LINE_TYPE).toInt(), 2);
}

}  // namespace tst_inspectorslurtie
