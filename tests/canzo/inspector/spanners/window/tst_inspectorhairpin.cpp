// The hairpin panel in the real window: its sections, the type drawn as a
// wedge or a line, the rows that follow the type and the single note
// switch, the stored velocity methods, and "Placement:" on 20 hairpins of
// the 40-measure score as one undo step kept through saving and reopening.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QSpinBox>

#include "spanners/hairpin.h"
#include "inspector/spanners/inspectorhairpin.h"
#include "inspector/resetbutton.h"
#include "inspector/window/linepanels.h"
#include "model/system.h"
#include "text/text.h"

namespace tst_inspectorhairpin {

using namespace Cv;
using namespace CvTest;

// Opens a long score with twenty crescendo hairpins and edits them through the hairpin panel,
// checking the properties, the drawn segments and the undo steps. openTwenty() has to run first in
// a test, as it fills the list that the tests index. Choosing a type or placement leads to a new
// layout, so segments are fetched again and the panel is checked again before its form is read.
// Saving and reopening shows which values the file keeps, and undo is checked on the score that
// stayed open.
class HairpinPanel : public LinePanels
{
protected:
    // Crescendo hairpins over the odd measures 1 to 39 of the first staff.
    void openTwenty()
    {
        std::map<int, QString> voice;
        for (int m = 1; m <= 40; ++m) {
            // An odd measure starts a hairpin and the even one after it ends it, so measures 1 and
            // 2 hold the first and 39 and 40 the twentieth.
            voice[m] = m % 2 ? lpStart("HairPin", "<subtype>0</subtype>") : lpEnd("HairPin");
        }
        ASSERT_NE(openLines(LongScore(), voice), nullptr);
        activate();
        placePage();
        showDock();
        for (Spanner* s : spanners(score, ElementType::HAIRPIN)) {
            hairpins.push_back(static_cast<Hairpin*>(s));
        }
        ASSERT_EQ(hairpins.size(), 20u);
    }
    InspectorHairpin* hairpinPanel() const { return qobject_cast<InspectorHairpin*>(panel()); }
    // Reads through the current panel without a null check, which is why the tests assert
    // hairpinPanel() after a selection or an edit.
    const InspectorHairpinForm& form() const { return hairpinPanel()->ownForm(); }
    // Whether the segment stands wholly above (or below) its staff.
    static bool above(const SpannerSegment* s)
    {
        // Canvas y grows downward, so a segment above the staff has its lower edge at a smaller y
        // than the top of the staff.
        return s->canvasBoundingRect().bottom() < s->system()->staffCanvasYpage(0);
    }
    static bool below(const SpannerSegment* s)
    {
        // A staff of five lines is four spaces high. With a spatium of 5 the lowest line lies 20
        // below the top one, and the segment's upper edge must be lower still.
        const double bottom = s->system()->staffCanvasYpage(0) + 4.0 * s->spatium();
        return s->canvasBoundingRect().top() > bottom;
    }

    // Empty until openTwenty() has run. The pointers belong to the open score, not to one that a
    // test reopens.
    std::vector<Hairpin*> hairpins;
};

TEST_F(HairpinPanel, ClickShowsItsSectionsAndDecrescendoLineIsDrawnAsALineWithText)
{
    ASSERT_NO_FATAL_FAILURE(openTwenty());
    Hairpin* h = hairpins[2];
    auto seg = static_cast<HairpinSegment*>(h->frontSegment());
    clickLine(seg);
    ASSERT_EQ(score->selection().element(), seg);
    ASSERT_NE(hairpinPanel(), nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Line", "Text Line Details", "Hairpin" }));
    EXPECT_TRUE(seg->twoLines()) << "a wedge";
    EXPECT_TRUE(seg->text()->plainText().isEmpty());
    // Kept to show that the change of type gives the segment a new shape and not just a new
    // property value.
    const double wedgeHeight = seg->bbox().height();

    const int steps = undoCount();
    choose(form().hairpinType, "Decrescendo Line");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(int(h->hairpinType()), 3);
    // Asked for again after the edit, so that the checks read the segment of the new layout.
    seg = static_cast<HairpinSegment*>(h->frontSegment());
    EXPECT_FALSE(seg->twoLines()) << "one line";
    EXPECT_EQ(seg->text()->plainText(), "dim.");
    EXPECT_GT(seg->text()->bbox().width(), 0.0) << "the text is laid out";
    EXPECT_NE(seg->bbox().height(), wedgeHeight);
    // the panel shows the line's own styled text at once
    ASSERT_NE(hairpinPanel(), nullptr);
    // The text begins with the line type and was empty for the wedge, so this row must be
    // refreshed without selecting the hairpin again.
    EXPECT_TRUE(hairpinPanel()->textLineForm().begin.hasText->isChecked());
    EXPECT_EQ(hairpinPanel()->textLineForm().begin.text->text(), "dim.");
    EXPECT_EQ(hairpins[3]->hairpinType(), HairpinType::CRESC_HAIRPIN) << "only the selected one";
}

TEST_F(HairpinPanel, PlacementAboveOnTwentyHairpinsIsOneStepKeptThroughReopening)
{
    ASSERT_NO_FATAL_FAILURE(openTwenty());
    // Written before any edit, as the undone score must give exactly these bytes again.
    const QByteArray original = written();
    clickLine(hairpins.front()->frontSegment());
    ASSERT_EQ(score->selection().element(), hairpins.front()->frontSegment());
    std::vector<Element*> segs;
    for (Hairpin* h : hairpins) {
        segs.push_back(h->frontSegment());
    }
    select(segs);
    ASSERT_EQ(score->selection().elements().size(), 20);
    ASSERT_NE(hairpinPanel(), nullptr);
    EXPECT_EQ(form().placement->currentText(), "Below");
    // Each true counts as one, so a failure reports how many of the twenty stand below the staff.
    int belowBefore = 0;
    for (Hairpin* h : hairpins) {
        belowBefore += below(h->frontSegment());
    }
    EXPECT_EQ(belowBefore, 20);

    const int steps = undoCount();
    choose(form().placement, "Above");
    QApplication::processEvents();
    // Twenty hairpins change in one command, so the user can take all of it back with one undo.
    EXPECT_EQ(undoCount(), steps + 1);
    int placed = 0;
    int offsets = 0;
    int standing = 0;
    for (Hairpin* h : hairpins) {
        placed += h->placeAbove();
        for (SpannerSegment* s : h->spannerSegments()) {
            // The offset must still follow the style and equal the default, which is read after
            // the change. An offset kept from below the staff would draw the hairpin in the wrong
            // place even with the new placement set.
            offsets += s->isStyled(Pid::OFFSET) && s->offset() == s->propertyDefault(Pid::OFFSET).toPointF();
        }
        standing += above(h->frontSegment());
    }
    EXPECT_EQ(placed, 20);
    // Counts the segments of all hairpins against one front segment each, so it also expects no
    // hairpin to be split over two systems.
    EXPECT_EQ(offsets, int(segs.size()));
    EXPECT_EQ(standing, 20) << "drawn above the staff";
    ASSERT_NE(hairpinPanel(), nullptr);
    EXPECT_EQ(form().placement->currentText(), "Above");

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    int placedBack = 0;
    for (Spanner* s : spanners(reopened, ElementType::HAIRPIN)) {
        // Tests the flag and the drawn place together, since a flag read from the file does not
        // show that the layout followed it.
        placedBack += s->placeAbove() && above(s->frontSegment());
    }
    EXPECT_EQ(placedBack, 20);

    // Works on the score that stayed open, whose hairpins are still the ones in the list.
    undo();
    int back = 0;
    for (Hairpin* h : hairpins) {
        back += h->placeBelow() && below(h->frontSegment())
                && h->frontSegment()->offset() == h->frontSegment()->propertyDefault(Pid::OFFSET).toPointF();
    }
    EXPECT_EQ(back, 20);
    EXPECT_EQ(written(), original) << "the undone score writes the original file";
}

TEST_F(HairpinPanel, RowsFollowTheTypeAndTheSingleNoteSwitch)
{
    ASSERT_NO_FATAL_FAILURE(openTwenty());
    Hairpin* h = hairpins[0];
    clickLine(h->frontSegment());
    ASSERT_NE(hairpinPanel(), nullptr);

    const InspectorItem* type = row(Pid::HAIRPIN_TYPE);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->resetButton, nullptr) << "the type has no reset";
    EXPECT_EQ(type->widget, form().hairpinType);

    // the type: wedge rows and "Line visible"
    struct Type {
        const char* text;
        bool wedge;
    };
    // Wedge and line types alternate, so from the second choice on the rows have to switch each
    // time, both to shown and to hidden.
    for (const Type& t : { Type { "Crescendo Hairpin", true }, Type { "Decrescendo Line", false },
                           Type { "Decrescendo Hairpin", true }, Type { "Crescendo Line", false } }) {
        choose(form().hairpinType, t.text);
        ASSERT_NE(hairpinPanel(), nullptr);
        EXPECT_EQ(form().hairpinType->currentText(), t.text);
        for (const QWidget* w : std::initializer_list<const QWidget*> {
                 form().hairpinCircledTip, form().hairpinHeight, form().hairpinContHeight, form().heightLabel }) {
            EXPECT_EQ(shown(w), t.wedge) << t.text << " " << qPrintable(w->objectName());
        }
        // The opposite of the wedge rows: the line's visibility can be set for a line type and is
        // greyed for a wedge.
        EXPECT_EQ(hairpinPanel()->lineForm().lineVisible->isEnabled(), !t.wedge) << t.text;
    }
    // Goes back to a wedge before the undo count is taken, so this change is not counted in the
    // checks below.
    choose(form().hairpinType, "Crescendo Hairpin");

    // single note dynamics: off in the file greys the method row
    const int steps = undoCount();
    // The switch is clicked only if it is on, so the steps that follow start with it off whatever
    // the score opened with.
    if (form().singleNoteDynamics->isChecked()) {
        clickBox(form().singleNoteDynamics);
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_FALSE(h->getProperty(Pid::SINGLE_NOTE_DYNAMICS).toBool());
    }
    // Selects the same segment again, after which the label must be greyed as well as the box and
    // its reset button.
    select({ h->frontSegment() });
    ASSERT_NE(hairpinPanel(), nullptr);
    EXPECT_FALSE(form().labelVeloChangeMethod->isEnabled());
    EXPECT_FALSE(form().veloChangeMethod->isEnabled());
    EXPECT_FALSE(form().resetVeloChangeMethod->isEnabled());
    // This time the row must become usable from the click alone, without another selection.
    clickBox(form().singleNoteDynamics);
    EXPECT_TRUE(h->getProperty(Pid::SINGLE_NOTE_DYNAMICS).toBool());
    EXPECT_TRUE(form().veloChangeMethod->isEnabled());
    EXPECT_TRUE(form().resetVeloChangeMethod->isEnabled());

    // the method's values are its item data, not its position
    struct Method {
        const char* text;
        int value;
    };
    // The values are taken out of order, 1, 4, 2, 3, 0, and no two neighbours are equal, so each
    // choice is a real change that makes exactly one step.
    for (const Method& m : { Method { "Exponential", 1 }, Method { "Ease-in and out", 4 }, Method { "Ease-in", 2 },
                             Method { "Ease-out", 3 }, Method { "Default (linear)", 0 } }) {
        const int before = undoCount();
        choose(form().veloChangeMethod, m.text);
        EXPECT_EQ(undoCount(), before + 1) << m.text;
        EXPECT_EQ(h->getProperty(Pid::VELO_CHANGE_METHOD).toInt(), m.value) << m.text;
    }
    // Leaves a value other than 0 in the score, as a 0 read back could also be the default for a
    // file that says nothing.
    choose(form().veloChangeMethod, "Ease-in and out");
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(spanners(reopened, ElementType::HAIRPIN)[0]->getProperty(Pid::VELO_CHANGE_METHOD).toInt(), 4);

    // an undo that ticks the box again makes the row usable on reload
    undo();
    // The undo took back the last method and left the switch on. Selecting again brings the panel
    // back, as an undo can drop the selected segment.
    select({ h->frontSegment() });
    ASSERT_NE(hairpinPanel(), nullptr) << panelClass();
    clickBox(form().singleNoteDynamics);
    // Greyed by the click itself, before the undo below turns the switch on again in the score.
    EXPECT_FALSE(form().veloChangeMethod->isEnabled());
    undo();
    select({ h->frontSegment() });
    ASSERT_NE(hairpinPanel(), nullptr) << panelClass();
    EXPECT_TRUE(form().singleNoteDynamics->isChecked());
    // The row was greyed when the undo ran, so it is usable here because the new load reads the
    // switch from the score.
    EXPECT_TRUE(form().veloChangeMethod->isEnabled());
    EXPECT_TRUE(form().labelVeloChangeMethod->isEnabled());
}

}  // namespace tst_inspectorhairpin
