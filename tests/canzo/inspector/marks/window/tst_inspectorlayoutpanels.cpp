// The staff type change, bracket, spacer and section break panels in the
// real window: 20 spacers of a 40-measure score edited at once, a bracket
// moved to another column, the break panels and their check boxes, the
// staff type change rows and the tablature lock of key signatures.

#include <gtest/gtest.h>

#include <functional>

#include <QScrollBar>

#include <QScrollArea>

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "inspector/marks/inspectorbracket.h"
#include "inspector/marks/inspectorsectionbreak.h"
#include "inspector/marks/inspectorspacer.h"
#include "inspector/marks/inspectorstafftypechange.h"
#include "marks/spacer.h"
#include "style/stafftype.h"
#include "model/staff.h"
#include "inspector/window/layoutpanels.h"

namespace tst_inspectorlayoutpanels {

using namespace Cv;
using namespace CvTest;

// Edits layout elements through their panels in the real window and checks the outcome on the
// model, the laid-out positions, the undo count and a reopened copy of the score. A test opens its
// score, selects elements and casts the panel the dock then shows to the expected class before it
// touches the form. The helpers give it what to compare: spacers added as one command, laid-out
// brackets and systems looked up afresh, and the score's written text. The lookups return null
// when nothing matches, so tests assert the result before they use it.
class InspectorLayoutPanels : public LayoutPanels
{
protected:
    // A fixed spacer below the first staff of measures 1 to 20, 1 sp, as one
    // command: the staves below stand that far from the staff.
    std::vector<Spacer*> addSpacers()
    {
        std::vector<Spacer*> spacers;
        // startCmd() and endCmd() enclose the whole loop, so the 20 additions form one undo step
        // and a later undo of a height edit leaves the spacers in place.
        score->startCmd();
        for (int m = 1; m <= 20; ++m) {
            auto sp = new Spacer(score);
            sp->setSpacerType(Spacer::Type::FIXED);
            sp->setTrack(0);
            // The gap is stored in the score's units, not in sp: one spatium is 1 sp. Type, track,
            // gap and parent are set before undoAddElement(), so the spacer is complete when it is
            // added.
            sp->setGap(score->spatium());
            sp->setParent(measure(m));
            score->undoAddElement(sp);
            spacers.push_back(sp);
        }
        score->endCmd();
        return spacers;
    }
    // The lookup is passed in as a function so the same count serves the open score and a reopened
    // one. A measure without a spacer counts as a mismatch, which makes a result of 20 mean that
    // all of measures 1 to 20 have a spacer of this gap.
    static int countGaps(Score* s, const std::function<Spacer*(int)>& spacerOf, double gap)
    {
        int n = 0;
        for (int m = 1; m <= 20; ++m) {
            const Spacer* sp = spacerOf(m);
            // The expected gap is given in sp and scaled by the spatium of the score passed in.
            // The small tolerance absorbs floating-point error from the conversion.
            n += sp && std::abs(sp->gap() - gap * s->spatium()) < 1e-6;
        }
        return n;
    }
    // The laid-out bracket of the system of measure 1 showing the staff's item of that type.
    Bracket* bracket(BracketType t) const
    {
        // Searches the brackets of the system and not the staff's items, because the tests compare
        // drawn positions. Track 0 limits it to those starting at the first staff.
        for (Bracket* b : measure(1)->system()->brackets()) {
            if (b->bracketType() == t && b->track() == 0) {
                return b;
            }
        }
        return nullptr;
    }
    System* nextSystem(System* s) const
    {
        const auto& systems = score->systems();
        const int i = systems.indexOf(s);
        // indexOf() gives -1 for a system that is not in the list, and the last system has no
        // successor; both cases return null.
        return i >= 0 && i + 1 < systems.size() ? systems[i + 1] : nullptr;
    }
    // The text of the whole score, so that comparing two calls reveals a change to any written
    // property and not only to those a test thinks of.
    std::string fileNow() const { return writtenScore(score).toStdString(); }
};

// In a window with room for it beside the score's half, the dock is as
// wide as the panel it shows: no horizontal scrolling, and every row's
// reset and set-as-style buttons inside what is shown.
TEST_F(InspectorLayoutPanels, TheDockShowsThePanelWholeWithItsButtons)
{
    // Widened before the score is opened, because a narrow window could not give the dock the
    // panel's full width and the test would then measure the lack of room.
    window->resize(1200, 600);
    openLayout();
    struct Shown {
        const char* what;
        // Stored as functions so that each element is looked up when its turn comes; the casts
        // give the lambdas one common return type.
        std::function<Element*()> element;
    };
    const Shown shownPanels[] = {
        { "section break", [this]() { return static_cast<Element*>(layoutBreak(8)); } },
        { "note", [this]() { return static_cast<Element*>(note(1, 0)); } },
        { "staff type change", [this]() { return measureElement(3, ElementType::STAFF_TYPE_CHANGE); } },
    };
    for (const Shown& sh : shownPanels) {
        Element* e = sh.element();
        ASSERT_NE(e, nullptr) << sh.what;
        select({ e });
        ASSERT_NE(panel(), nullptr) << sh.what;
        auto area = qobject_cast<QScrollArea*>(dock()->widget());
        ASSERT_NE(area, nullptr);
        // The dock's width may settle only after events have been handled, so the test waits up to
        // two seconds for it instead of measuring at once.
        EXPECT_TRUE(QTest::qWaitFor([&]() { return area->viewport()->width() >= panel()->minimumSizeHint().width(); },
                                    2000))
            << sh.what << ": " << area->viewport()->width() << " of " << panel()->minimumSizeHint().width();
        // A maximum of 0 means the scroll bar has no range, so nothing of the panel lies outside
        // the viewport horizontally.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << sh.what;
        int buttons = 0;
        for (ResetButton* b : panel()->findChildren<ResetButton*>()) {
            // Buttons hidden within the panel have no meaningful place and are skipped.
            // isVisibleTo() looks only at the widgets up to the panel, so a button merely scrolled
            // out of view still counts and is checked.
            if (!b->isVisibleTo(panel())) {
                continue;
            }
            ++buttons;
            // Both rectangles are in viewport coordinates, and right() is the last pixel inside in
            // both, so equality still means the button is fully shown.
            const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            EXPECT_LE(r.right(), area->viewport()->rect().right()) << sh.what;
        }
        // Keeps the loop from passing without having checked anything, as it would if no visible
        // button were found.
        EXPECT_GT(buttons, 0) << sh.what;
    }
}

TEST_F(InspectorLayoutPanels, HeightOfTwentySpacersIsOneUndoStepAndSurvivesReopening)
{
    LongScore spec;
    ASSERT_NE(open(spec), nullptr);
    placePage();
    showDock();
    const std::vector<Spacer*> spacers = addSpacers();
    // Confirms the starting gap of 1 sp on all 20, which the expected shift of the staves and the
    // check after the undo rely on.
    ASSERT_EQ(countGaps(score, [this](int m) { return measure(m)->vspacerDown(0); }, 1.0), 20);
    System* first = measure(1)->system();
    System* second = nextSystem(first);
    ASSERT_NE(second, nullptr);
    // The two y values are compared later, and a system's position is relative to its page, so
    // both must be on the same one.
    ASSERT_EQ(second->page(), first->page()) << "two systems on the first page";
    const double staffDistance = first->staff(1)->y() - first->staff(0)->y();
    const double secondY = second->y();

    // A vector of Spacer pointers does not convert to one of Element pointers, so a new vector is
    // built from the range.
    select(std::vector<Element*>(spacers.begin(), spacers.end()));
    ASSERT_EQ(score->selection().elements().size(), 20);
    auto sp = qobject_cast<InspectorSpacer*>(panel());
    ASSERT_NE(sp, nullptr) << panelClass();
    const InspectorSpacerForm& f = sp->form();
    EXPECT_EQ(f.height->minimum(), -10000.0);
    EXPECT_EQ(f.height->maximum(), 10000.0);
    EXPECT_EQ(f.height->singleStep(), 0.5);
    EXPECT_EQ(f.height->suffix(), "sp");
    ASSERT_EQ(sp->items().size(), 1u);
    EXPECT_EQ(sp->items().front().resetButton, nullptr) << "no reset button";
    EXPECT_TRUE(sp->panels().empty());
    // the title does not fold the height away
    EXPECT_FALSE(f.title->isCheckable());
    press(f.title);
    EXPECT_TRUE(f.height->isVisible());

    const int before = undoCount();
    typeInto(f.height, "6");
    EXPECT_EQ(undoCount(), before + 1) << "one step over all 20";
    EXPECT_EQ(countGaps(score, [this](int m) { return measure(m)->vspacerDown(0); }, 6.0), 20);
    // The gap grows from 1 sp to 6 sp, so the distance between the two staves must grow by the
    // difference of 5 sp and not by the full 6.
    EXPECT_NEAR(first->staff(1)->y() - first->staff(0)->y(), staffDistance + 5.0 * score->spatium(), 0.01)
        << "the lower staff moves down by the 5 sp added";
    // The new layout must keep the same first system; otherwise the pointer used on the next line
    // would not stand for the system measured before the edit.
    ASSERT_EQ(measure(1)->system(), first);
    EXPECT_GT(nextSystem(first)->y(), secondY) << "the next system moves down";

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // The reopened score is a separate object, so its measures and its spatium are used here and
    // not those of the score being edited.
    EXPECT_EQ(countGaps(back, [this, back](int m) { return measure(m, back)->vspacerDown(0); }, 6.0), 20);

    // One undo brings all 20 back to 1 sp, the gap they were added with. The spacers themselves
    // stay, since adding them was a separate command.
    undo();
    EXPECT_EQ(countGaps(score, [this](int m) { return measure(m)->vspacerDown(0); }, 1.0), 20);
}

TEST_F(InspectorLayoutPanels, BracketColumnMovesTheBraceOutwardsAndItsResetBringsItBack)
{
    openLayout();
    Bracket* brace = bracket(BracketType::BRACE);
    Bracket* normal = bracket(BracketType::NORMAL);
    ASSERT_TRUE(brace && normal);
    // Column 0 is the one nearest the staves and higher columns lie further left, so at the start
    // the brace has the larger x.
    EXPECT_GT(brace->canvasPos().x(), normal->canvasPos().x()) << "the brace stands next to the staves";
    select({ brace });
    auto bp = qobject_cast<InspectorBracket*>(panel());
    ASSERT_NE(bp, nullptr) << panelClass();
    const InspectorBracketForm& f = bp->form();
    EXPECT_EQ(f.column->value(), 0);
    EXPECT_EQ(f.column->maximum(), 99);
    EXPECT_FALSE(f.resetColumn->isEnabled());

    const int before = undoCount();
    typeInto(f.column, "1");
    EXPECT_EQ(undoCount(), before + 1);
    // Columns are positions in the staff's list: moving the brace from 0 to 1 puts the other
    // bracket at 0, so both entries are checked.
    const QList<BracketItem*>& items = score->staff(0)->brackets();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[1]->bracketType(), BracketType::BRACE);
    EXPECT_EQ(items[0]->bracketType(), BracketType::NORMAL);
    // The brackets are looked up again after the edit, because the pointers from before it belong
    // to the earlier layout.
    brace = bracket(BracketType::BRACE);
    normal = bracket(BracketType::NORMAL);
    ASSERT_TRUE(brace && normal);
    EXPECT_LT(brace->canvasPos().x(), normal->canvasPos().x()) << "the brace is drawn outside the bracket";
    ASSERT_NE(panel(), nullptr);
    // The form is reached through panel() again instead of through f, so the check reads the panel
    // that is shown after the edit.
    EXPECT_EQ(qobject_cast<InspectorBracket*>(panel())->form().column->value(), 1);

    ResetButton* reset = qobject_cast<InspectorBracket*>(panel())->form().resetColumn;
    EXPECT_TRUE(reset->isEnabled());
    press(reset);
    EXPECT_EQ(score->staff(0)->brackets()[0]->bracketType(), BracketType::BRACE) << "back in its default column";
    EXPECT_EQ(undoCount(), before + 2);
    // The first undo takes back the reset and the second the typed column. One alone would leave
    // the brace in column 1.
    undo();
    undo();
    EXPECT_EQ(score->staff(0)->brackets()[0]->bracketType(), BracketType::BRACE);
    EXPECT_EQ(score->staff(0)->brackets()[1]->bracketType(), BracketType::NORMAL);

    // a column beyond what a file keeps stays within it
    select({ bracket(BracketType::BRACE) });
    ASSERT_NE(qobject_cast<InspectorBracket*>(panel()), nullptr);
    typeInto(qobject_cast<InspectorBracket*>(panel())->form().column, "90");
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // Counts by type and not by column: what matters is that the brace is still there exactly once
    // after saving and loading, whatever column it was given.
    int braces = 0;
    for (const BracketItem* bi : back->staff(0)->brackets()) {
        braces += bi->bracketType() == BracketType::BRACE;
    }
    EXPECT_EQ(braces, 1) << "the brace is kept by the file";
}

TEST_F(InspectorLayoutPanels, SectionBreakHasItsPanelAndEachBoxWritesOnlyItsProperty)
{
    openLayout();
    // a line and a page break leave the dock empty
    for (int m : { 10, 11 }) {
        ASSERT_NE(layoutBreak(m), nullptr);
        select({ layoutBreak(m) });
        EXPECT_EQ(panel(), nullptr) << m;
    }
    LayoutBreak* lb = layoutBreak(8);
    select({ lb });
    auto bp = qobject_cast<InspectorSectionBreak*>(panel());
    ASSERT_NE(bp, nullptr) << panelClass();
    const InspectorSectionBreakForm& f = bp->form();
    EXPECT_EQ(f.pause->minimum(), 0.0);
    EXPECT_EQ(f.pause->maximum(), 99.99);
    EXPECT_EQ(f.pause->singleStep(), 1.0);
    EXPECT_EQ(f.pause->decimals(), 2);
    EXPECT_EQ(f.pause->suffix(), "s");

    const std::vector<Pid> flags { Pid::START_WITH_LONG_NAMES, Pid::START_WITH_MEASURE_ONE,
                                   Pid::FIRST_SYSTEM_INDENTATION };
    const struct {
        QCheckBox* box;
        ResetButton* reset;
        Pid pid;
    } cases[] = {
        { f.startWithLongNames, f.resetStartWithLongNames, Pid::START_WITH_LONG_NAMES },
        { f.startWithMeasureOne, f.resetStartWithMeasureOne, Pid::START_WITH_MEASURE_ONE },
        { f.firstSystemIndentation, f.resetFirstSystemIndentation, Pid::FIRST_SYSTEM_INDENTATION },
    };
    for (const auto& c : cases) {
        // The values of all three flags are kept before the press, since a box that wrote to the
        // wrong property could be noticed only by comparing the others as well.
        std::map<Pid, QVariant> was;
        for (Pid p : flags) {
            was[p] = lb->getProperty(p);
        }
        const int before = undoCount();
        EXPECT_FALSE(c.reset->isEnabled()) << int(c.pid);
        press(c.box);
        EXPECT_EQ(undoCount(), before + 1) << int(c.pid);
        for (Pid p : flags) {
            // Compares two truth values: a property must have changed exactly when it is the one
            // this box stands for. That catches both a missing change and an unwanted one.
            EXPECT_EQ(lb->getProperty(p) != was[p], p == c.pid) << int(c.pid) << " changed " << int(p);
        }
        EXPECT_TRUE(c.reset->isEnabled());
        for (const auto& other : cases) {
            EXPECT_EQ(other.reset->isEnabled(), other.pid == c.pid) << "its own reset";
        }
        // Besides testing the reset this restores the starting state for the next case, which
        // again expects its reset button to be disabled and the other two properties to be at
        // their defaults.
        press(c.reset);
        EXPECT_EQ(lb->getProperty(c.pid), was[c.pid]);
        EXPECT_EQ(c.box->isChecked(), was[c.pid].toBool());
    }
    typeInto(f.pause, "3");
    EXPECT_DOUBLE_EQ(lb->pause(), 3.0);
}

TEST_F(InspectorLayoutPanels, StaffTypeChangeShowsFifteenRowsAndStoresLinesInOneStep)
{
    openLayout();
    StaffTypeChange* stc = staffTypeChange(0);
    ASSERT_NE(stc, nullptr);
    select({ stc });
    auto sp = qobject_cast<InspectorStaffTypeChange*>(panel());
    ASSERT_NE(sp, nullptr) << panelClass();
    const InspectorStaffTypeChangeForm& f = sp->form();
    const std::vector<Pid> order { Pid::STAFF_YOFFSET,    Pid::SMALL,          Pid::MAG,
                                   Pid::LINES,            Pid::STEP_OFFSET,    Pid::LINE_DISTANCE,
                                   Pid::STAFF_SHOW_BARLINES, Pid::STAFF_SHOW_LEDGERLINES, Pid::STAFF_STEMLESS,
                                   Pid::HEAD_SCHEME,      Pid::STAFF_GEN_CLEF, Pid::STAFF_GEN_TIMESIG,
                                   Pid::STAFF_GEN_KEYSIG, Pid::STAFF_INVISIBLE, Pid::STAFF_COLOR };
    std::vector<Pid> rows;
    // Reads the order in which the panel registered its rows. Comparing the whole list at the end
    // catches a row that is missing, added or out of place.
    for (const InspectorItem& ii : sp->items()) {
        rows.push_back(ii.property);
        EXPECT_NE(ii.resetButton, nullptr);
    }
    EXPECT_EQ(rows, order);
    EXPECT_EQ(f.yoffset->minimum(), -20.0);
    EXPECT_EQ(f.yoffset->maximum(), 20.0);
    EXPECT_EQ(f.yoffset->decimals(), 1);
    EXPECT_EQ(f.yoffset->suffix(), "sp");
    EXPECT_DOUBLE_EQ(f.scale->minimum(), 0.2);
    EXPECT_DOUBLE_EQ(f.scale->maximum(), 4.0);
    EXPECT_DOUBLE_EQ(f.scale->singleStep(), 0.2);
    EXPECT_EQ(f.lines->minimum(), 0);
    EXPECT_EQ(f.lines->maximum(), 14);
    EXPECT_EQ(f.stepOffset->minimum(), -8);
    EXPECT_EQ(f.stepOffset->maximum(), 8);
    ASSERT_EQ(f.noteheadScheme->count(), 9);
    for (int i = 0; i < 9; ++i) {
        // The data of each entry equals its index, so the choice at row i stands for the value i.
        // An extra entry at the top would shift this match.
        EXPECT_EQ(f.noteheadScheme->itemData(i).toInt(), i);
    }
    EXPECT_EQ(f.noteheadScheme->itemText(0), "Normal");
    EXPECT_EQ(f.noteheadScheme->itemText(8), "7-shape (Walker)");
    EXPECT_EQ(f.noteheadScheme->findText("Auto"), -1);
    EXPECT_EQ(f.lines->value(), 5);
    EXPECT_TRUE(f.genKeysig->isEnabled());

    const int before = undoCount();
    typeInto(f.lines, "3");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(stc->staffType()->lines(), 3);
    // The number of lines depends on the position in the score: measure 4 lies after the change
    // and gets its 3 lines, measure 2 lies before it and keeps 5. Asking the staff shows that the
    // edit reaches beyond the change element itself.
    EXPECT_EQ(score->staff(0)->lines(measure(4)->tick()), 3);
    EXPECT_EQ(score->staff(0)->lines(measure(2)->tick()), 5) << "before the change the staff keeps 5";
    undo();
    EXPECT_EQ(score->staff(0)->lines(measure(4)->tick()), 5);
}

// A tablature change locks "Generate key signatures"; selecting it writes nothing.
TEST_F(InspectorLayoutPanels, TablatureChangeLocksKeySignaturesWithoutWriting)
{
    openLayout();
    StaffTypeChange* standard = staffTypeChange(0);
    StaffTypeChange* tab = staffTypeChange(2);
    ASSERT_TRUE(standard && tab);
    ASSERT_EQ(tab->staffType()->group(), StaffGroup::TAB);
    // The stored value is on while the panel shows the box unchecked for the tablature alone. This
    // contrast lets the test tell a change of display from a write to the score.
    ASSERT_TRUE(tab->getProperty(Pid::STAFF_GEN_KEYSIG).toBool()) << "the file asks for key signatures";
    const struct {
        const char* name;
        // The order within a selection matters for what the box shows, while a tablature anywhere
        // in it is enough to lock the box: the mixed case is disabled yet checked.
        std::vector<Element*> sel;
        bool enabled;
        bool checked;
    } cases[] = {
        { "tablature", { tab }, false, false },
        { "standard", { standard }, true, true },
        { "tablature and standard", { tab, standard }, false, true },  // the first's loaded value
    };
    for (const auto& c : cases) {
        // The text and the undo count are taken before the selection changes, so a write made
        // while the panel is being filled shows up as a difference.
        const std::string file = fileNow();
        const int before = undoCount();
        // An empty selection first makes each case start from nothing selected, so what the panel
        // shows does not depend on the previous case.
        select({});
        select(c.sel);
        auto sp = qobject_cast<InspectorStaffTypeChange*>(panel());
        ASSERT_NE(sp, nullptr) << c.name;
        EXPECT_EQ(sp->form().genKeysig->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(sp->form().genKeysig->isChecked(), c.checked) << c.name;
        if (!c.enabled) {
            // A locked box needs a locked reset button too, since the reset would write the very
            // property that the lock protects.
            EXPECT_FALSE(sp->form().resetGenKeysig->isEnabled()) << c.name;
        }
        EXPECT_EQ(undoCount(), before) << c.name << ": no undo step";
        EXPECT_EQ(fileNow(), file) << c.name << ": nothing written";
        EXPECT_TRUE(tab->getProperty(Pid::STAFF_GEN_KEYSIG).toBool());
    }
}

}  // namespace tst_inspectorlayoutpanels
