// The bar line panel in the real window: the style list and the styles it
// offers, a style chosen as one step that the file keeps, the span
// presets, and "Set as staff default" with its save and undo.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include "inspector/marks/inspectorbarline.h"
#include "model/staff.h"
#include "inspector/window/markpanels.h"

namespace tst_inspectorbarline {

using namespace Cv;
using namespace CvTest;

// Drives the bar line panel with clicks and list choices on scores opened by openSignatures(), and
// checks the score itself as well as the widgets. A test fetches a bar line by measure and staff,
// selects it, acts on the panel's form and then compares the undo count with spans, styles or
// repeat flags. Some tests also save and reopen the score, then undo in the one still open. After
// a command the bar lines are looked up again, so that no check rests on a pointer from before it.
class InspectorBarLinePanel : public MarkPanels
{
protected:
    // Null when the selection brings up a panel of another class.
    InspectorBarLine* barPanel() const { return qobject_cast<InspectorBarLine*>(panel()); }
    // The span values of a bar line: span, from, to.
    static std::vector<int> spanOf(const Element* b)
    {
        return { b->getProperty(Pid::SPAN).toInt(), b->getProperty(Pid::SPAN_FROM_OFFSET).toInt(),
                 b->getProperty(Pid::SPAN_TO_OFFSET).toInt() };
    }
    static std::vector<int> staffSpanOf(const Staff* st)
    {
        // Same order as in spanOf(), so a staff's default and a bar line's span can be compared as
        // whole vectors.
        return { st->getProperty(Pid::BAR_LINE_SPAN).toInt(), st->getProperty(Pid::BAR_LINE_SPAN_FROM).toInt(),
                 st->getProperty(Pid::BAR_LINE_SPAN_TO).toInt() };
    }
    // Which items of the style list can be chosen, as 0 and 1 in list order.
    std::string enabledStyles() const
    {
        std::string s;
        auto model = qobject_cast<QStandardItemModel*>(barPanel()->form().type->model());
        // With another kind of model the cast gives null and the string stays empty, which fails
        // the comparison with any expected pattern.
        for (int i = 0; model && i < model->rowCount(); ++i) {
            const Qt::ItemFlags f = model->item(i)->flags();
            // Both flags are needed for a 1: an item that is enabled but not selectable counts as
            // not offered.
            s += (f & Qt::ItemIsEnabled) && (f & Qt::ItemIsSelectable) ? '1' : '0';
        }
        return s;
    }
};

TEST_F(InspectorBarLinePanel, AClickedBarLineShowsItsStylesAndFinalBarlineIsDrawn)
{
    openSignatures();
    BarLine* b = endBarLine(2);
    ASSERT_NE(b, nullptr);
    click(b);
    ASSERT_EQ(score->selection().element(), b);
    ASSERT_NE(barPanel(), nullptr) << panelClass();
    QComboBox* type = barPanel()->form().type;
    ASSERT_TRUE(type->isVisible());
    ASSERT_EQ(type->count(), 11);
    for (int i = 0; i < 11; ++i) {
        // The styles are single bits in list order: item 0 carries 1, item 5 carries 32 and item
        // 10 carries 1024.
        EXPECT_EQ(type->itemData(i).toInt(), 1 << i);
        EXPECT_EQ(type->itemText(i), BarLine::userTypeName(BarLineType(1 << i)));
    }
    EXPECT_EQ(type->currentText(), "Single barline");

    // Taken before the style changes, as the measure of a single line for the comparison below.
    const double thin = b->width();
    const int steps = undoCount();
    choose(type, "Final barline");
    EXPECT_EQ(undoCount(), steps + 1);
    b = endBarLine(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->barLineType(), BarLineType::END);
    // a thin and a thick line, 1.065 spaces wide, ending where the measure ends
    EXPECT_NEAR(b->width(), 1.065 * b->spatium(), 0.01 * b->spatium());
    EXPECT_GT(b->width(), 4 * thin);
    // The left edge of measure 3 stands for the end of measure 2, with half a space of tolerance.
    EXPECT_NEAR(b->canvasBoundingRect().right(), measure(3)->canvasPos().x(), 0.5 * b->spatium());

    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(endBarLine(2, 0, reopened)->barLineType(), BarLineType::END);
    undo();
    EXPECT_EQ(endBarLine(2)->barLineType(), BarLineType::NORMAL);
}

TEST_F(InspectorBarLinePanel, StyleListOffersWhatFitsTheScoreAndTheBarLine)
{
    const struct {
        const char* name;
        int staves;
        bool repeats;
        int measure;
        // One digit per list item. With three staves, "11001101111" has zeros at items 2, 3 and 6,
        // the three repeat styles; on an end repeat of one staff, "00110010000" leaves just those
        // three.
        const char* enabled;   // normal, double, start, end, dashed, final, end-start, dotted, rev., heavy, dbl heavy
    } cases[] = {
        { "one staff", 1, false, 2, "11111111111" },
        { "three staves", 3, false, 2, "11001101111" },
        { "an end repeat of one staff", 1, true, 5, "00110010000" },
        { "an end repeat of three staves", 3, true, 5, "00000000000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openSignatures(c.staves, c.repeats);
        select({ endBarLine(c.measure) });
        ASSERT_NE(barPanel(), nullptr);
        EXPECT_EQ(enabledStyles(), c.enabled);
    }
}

TEST_F(InspectorBarLinePanel, StyleChangesAreOneStepKeptByTheFile)
{
    openSignatures(1, true);
    // the end repeat of measure 5 becomes a start repeat of measure 6
    select({ endBarLine(5) });
    ASSERT_NE(barPanel(), nullptr);
    ASSERT_EQ(barPanel()->form().type->currentText(), "Right (end) repeat sign");
    const int steps = undoCount();
    choose(barPanel()->form().type, "Left (start) repeat sign");
    EXPECT_EQ(undoCount(), steps + 1);
    // One choice alters two measures: the flag leaves measure 5 and another is set on measure 6.
    // The single undo below has to take back both.
    EXPECT_FALSE(measure(5)->repeatEnd());
    EXPECT_TRUE(measure(6)->repeatStart());
    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(measure(5, reopened)->repeatEnd());
    EXPECT_TRUE(measure(6, reopened)->repeatStart());
    undo();
    EXPECT_TRUE(measure(5)->repeatEnd());
    EXPECT_FALSE(measure(6)->repeatStart());
}

TEST_F(InspectorBarLinePanel, SpanPresetsSetTheSelectedBarLines)
{
    // The third staff has one line, which the two line counts below make sure of before spans are
    // compared.
    openSignatures(3, false, true);
    ASSERT_EQ(score->staff(0)->lines(Fraction(0, 1)), 5);
    ASSERT_EQ(score->staff(2)->lines(Fraction(0, 1)), 1);
    BarLine* five = endBarLine(2, 0);
    BarLine* one = endBarLine(2, 2);
    ASSERT_TRUE(five && one);
    const std::vector<int> fiveDefault = staffSpanOf(score->staff(0));
    const std::vector<int> oneDefault = staffSpanOf(score->staff(2));
    // The ticks give the same values on both staves, while for the short presets the last value is
    // 8 lower on the one-line staff: -2 becomes -10 and -1 becomes -9. "Default" has to come last,
    // when both bar lines carry "Short 2" and a return to the staff's values can be seen.
    const struct {
        const char* button;
        std::vector<int> onFive;
        std::vector<int> onOne;
    } cases[] = {
        { "Tick 1", { 0, -1, -7 }, { 0, -1, -7 } },
        { "Tick 2", { 0, -2, -6 }, { 0, -2, -6 } },
        { "Short 1", { 0, 2, -2 }, { 0, 2, -10 } },
        { "Short 2", { 0, 1, -1 }, { 0, 1, -9 } },
        { "Default", fiveDefault, oneDefault },
    };
    Note* n = note(2, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        select({ five, one });
        ASSERT_NE(barPanel(), nullptr);
        // a note joins the selection behind the panel's back
        score->select(n, SelectType::ADD, 0);
        // Compared after the click, to show that the preset leaves the offset of the selected note
        // as it was.
        const QByteArray noteBefore = n->getProperty(Pid::OFFSET).toByteArray();
        QPushButton* b = nullptr;
        // The button is found by the text the user reads; if none matches, b stays null and the
        // test stops before the click.
        for (QPushButton* pb : barPanel()->findChildren<QPushButton*>()) {
            if (pb->text() == c.button) {
                b = pb;
            }
        }
        ASSERT_NE(b, nullptr);
        const int steps = undoCount();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        // One step covers both selected bar lines.
        EXPECT_EQ(undoCount(), steps + 1);
        five = endBarLine(2, 0);
        one = endBarLine(2, 2);
        EXPECT_EQ(spanOf(five), c.onFive);
        EXPECT_EQ(spanOf(one), c.onOne);
        EXPECT_EQ(n->getProperty(Pid::OFFSET).toByteArray(), noteBefore);
    }
    undo();
    // Undoing "Default" brings back "Short 2", the case before it, since the cases are not undone
    // in between. The parentheses keep the commas of the list from splitting the macro's
    // arguments.
    EXPECT_EQ(spanOf(endBarLine(2, 0)), (std::vector<int> { 0, 1, -1 }));
}

// The current bar line's span becomes the default of the three staves; a
// selected bar line of another span keeps its own through save and reopen,
// and so does the current one after undo.
TEST_F(InspectorBarLinePanel, SetAsStaffDefaultChangesTheStavesInOneStepAndKeepsEverySpan)
{
    openSignatures(3);
    auto pressButton = [&](QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    };
    // Read from the first staff alone, yet compared with all three after the undo, so the staves
    // must start with equal defaults.
    const std::vector<int> oldDefault = staffSpanOf(score->staff(0));
    select({ endBarLine(2, 0) });
    pressButton(barPanel()->form().presetTick1);
    select({ endBarLine(2, 1) });
    pressButton(barPanel()->form().presetShort1);
    const std::vector<int> tick1 { 0, -1, -7 };
    const std::vector<int> short1 { 0, 2, -2 };
    ASSERT_EQ(spanOf(endBarLine(2, 0)), tick1);
    ASSERT_EQ(spanOf(endBarLine(2, 1)), short1);
    // This bar line gets no preset; its span is kept to check that the undo restores it.
    const std::vector<int> third = spanOf(endBarLine(2, 2));

    select({ endBarLine(2, 0), endBarLine(2, 1), endBarLine(2, 2) });
    ASSERT_NE(barPanel(), nullptr);
    const int steps = undoCount();
    pressButton(barPanel()->form().setAsStaffDefault);
    EXPECT_EQ(undoCount(), steps + 1);
    for (int st = 0; st < 3; ++st) {
        EXPECT_EQ(staffSpanOf(score->staff(st)), tick1) << st;
    }
    EXPECT_EQ(spanOf(endBarLine(2, 0)), tick1);
    EXPECT_EQ(spanOf(endBarLine(2, 1)), short1);
    EXPECT_EQ(spanOf(endBarLine(2, 2)), tick1) << "a bar line the layout made follows its staff";
    // A bar line outside the selection follows the new default too, although it is on the staff
    // whose measure 2 keeps "Short 1".
    EXPECT_EQ(spanOf(endBarLine(6, 1)), tick1);
    MasterScore* reopened = reopen("default.cvcx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(spanOf(endBarLine(2, 0, reopened)), tick1);
    EXPECT_EQ(spanOf(endBarLine(2, 1, reopened)), short1);
    EXPECT_EQ(spanOf(endBarLine(2, 2, reopened)), tick1);

    undo();
    for (int st = 0; st < 3; ++st) {
        EXPECT_EQ(staffSpanOf(score->staff(st)), oldDefault) << st;
    }
    // The undo takes back the default but not the earlier "Tick 1" preset, so this bar line now
    // differs from its staff and the file saved next has to keep that difference.
    EXPECT_EQ(spanOf(endBarLine(2, 0)), tick1);
    EXPECT_EQ(spanOf(endBarLine(2, 2)), third);
    reopened = reopen("undone.cvcx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(spanOf(endBarLine(2, 0, reopened)), tick1);
    EXPECT_EQ(spanOf(endBarLine(2, 1, reopened)), short1);
    EXPECT_EQ(spanOf(endBarLine(2, 2, reopened)), third);
}

}  // namespace tst_inspectorbarline
