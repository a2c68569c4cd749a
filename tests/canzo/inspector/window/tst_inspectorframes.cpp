// The frame panels in the real window: a clicked vertical frame and its
// height typed in, the rows of each frame kind, the gap property that a
// horizontal and a vertical frame share, and margins, a section break's
// pause and a staff type change's lines kept through saving and reopening.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QToolButton>

#include "inspector/frames/inspectorhbox.h"
#include "inspector/marks/inspectorsectionbreak.h"
#include "inspector/marks/inspectorstafftypechange.h"
#include "inspector/frames/inspectortbox.h"
#include "inspector/frames/inspectorvbox.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "layoutpanels.h"

namespace tst_inspectorframes {

using namespace Cv;
using namespace CvTest;

// Edits frames, a section break and a staff type change through their inspector panels and
// compares the boxes with the stored properties and the laid-out page. Each test opens the layout
// score, selects an element by click or by call, and takes the panel that the selection brings up.
// Typed values then pass through the panel into the score, where they are read back as properties,
// positions or undo steps. Units matter throughout: gaps are stored in page units and shown in
// staff spaces, while margins are stored and shown in millimetres.
class InspectorFrames : public LayoutPanels
{
};

TEST_F(InspectorFrames, ClickedVerticalFrameShowsItsRowsAndATypedHeightMakesItTallerAtOnce)
{
    openLayout();
    Box* vbox = static_cast<Box*>(frame(ElementType::VBOX));
    ASSERT_NE(vbox, nullptr);
    const double sp = score->spatium();
    // a click in the frame's lower left, away from the title
    const QRectF r = vbox->canvasBoundingRect();
    // The point lies 5% in from the left and 10% up from the bottom. In a frame 200 wide and 100
    // high that is 10 from the left edge and 10 above the lower one.
    const QPoint p = px(QPointF(r.left() + r.width() * 0.05, r.bottom() - r.height() * 0.1));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
    // The click itself must have selected the frame, since no select() call is made here and the
    // panel below depends on it.
    ASSERT_EQ(score->selection().element(), vbox);
    auto panelV = qobject_cast<InspectorVBox*>(panel());
    ASSERT_NE(panelV, nullptr) << panelClass();
    const InspectorVBoxForm& f = panelV->form();
    for (QWidget* w : std::vector<QWidget*>{ f.topGap, f.bottomGap, f.height, f.leftMargin, f.rightMargin,
                                            f.topMargin, f.bottomMargin, f.enableAutoSize }) {
        EXPECT_TRUE(w->isVisible()) << qPrintable(w->objectName());
    }
    EXPECT_DOUBLE_EQ(f.height->value(), 10.0);
    EXPECT_EQ(f.height->suffix(), "sp");
    EXPECT_EQ(f.leftMargin->suffix(), "mm");
    // The property holds page units and the box staff spaces, hence the division by the spatium.
    EXPECT_DOUBLE_EQ(f.topGap->value(), vbox->getProperty(Pid::TOP_GAP).toDouble() / sp);

    // Both page measures are taken before the edit, because the new layout changes the frame and
    // the system in place.
    const double height = vbox->bbox().height();
    const double firstSystem = measure(1)->system()->canvasPos().y();
    typeInto(f.height, "16");
    // Unlike the gaps, the height is stored as a Spatium, so 16 is compared without a factor. The
    // page then grows by 16 - 10 = 6 staff spaces.
    EXPECT_DOUBLE_EQ(vbox->getProperty(Pid::HEIGHT).value<Spatium>().val(), 16.0);
    EXPECT_NEAR(vbox->bbox().height(), height + 6.0 * sp, 0.01) << "taller on the page";
    // The system should move by about the 6 staff spaces gained; the bound of 5 leaves room for
    // small layout differences.
    EXPECT_GT(measure(1)->system()->canvasPos().y(), firstSystem + 5.0 * sp) << "the music below moves down";
}

// Each frame kind gets its panel and rows: which have reset buttons, their units and limits.
TEST_F(InspectorFrames, EachFrameKindShowsItsPanelAndRows)
{
    openLayout();
    const std::vector<Pid> vboxRows { Pid::TOP_GAP,    Pid::BOTTOM_GAP,    Pid::LEFT_MARGIN, Pid::RIGHT_MARGIN,
                                      Pid::TOP_MARGIN, Pid::BOTTOM_MARGIN, Pid::HEIGHT,      Pid::BOX_AUTO_SIZE };
    const std::vector<Pid> tboxRows { Pid::TOP_GAP,     Pid::BOTTOM_GAP, Pid::LEFT_MARGIN,
                                      Pid::RIGHT_MARGIN, Pid::TOP_MARGIN, Pid::BOTTOM_MARGIN };
    const std::vector<Pid> hboxRows { Pid::TOP_GAP, Pid::BOTTOM_GAP, Pid::WIDTH, Pid::CREATE_SYSTEM_HEADER };
    const struct {
        ElementType type;
        const char* panel;
        std::vector<Pid> rows;
        // The one row that has no reset button. Pid::END matches none of the text frame's rows, so
        // there each row must have one.
        Pid noReset;
    } cases[] = {
        { ElementType::VBOX, "Cv::InspectorVBox", vboxRows, Pid::HEIGHT },
        { ElementType::FBOX, "Cv::InspectorVBox", vboxRows, Pid::HEIGHT },
        { ElementType::TBOX, "Cv::InspectorTBox", tboxRows, Pid::END },
        { ElementType::HBOX, "Cv::InspectorHBox", hboxRows, Pid::WIDTH },
    };
    for (const auto& c : cases) {
        Element* box = frame(c.type);
        ASSERT_NE(box, nullptr) << int(c.type);
        select({ box });
        ASSERT_EQ(panelClass(), c.panel) << box->name();
        std::vector<Pid> rows;
        for (const InspectorItem& ii : panel()->items()) {
            rows.push_back(ii.property);
            // The comparison works both ways: the row named in noReset must lack the button, and a
            // missing button on another row fails too.
            EXPECT_EQ(ii.resetButton == nullptr, ii.property == c.noReset) << box->name() << int(ii.property);
            // Rows without a spin box, such as the automatic size, give null here and skip the
            // range and unit checks.
            if (auto sb = qobject_cast<QDoubleSpinBox*>(ii.widget)) {
                EXPECT_EQ(sb->minimum(), -10000.0) << box->name() << int(ii.property);
                EXPECT_EQ(sb->maximum(), 10000.0);
                // The range test relies on the four margin ids standing next to each other in Pid,
                // with left first and bottom last. A new id between them would be taken for a
                // margin.
                const bool margin = ii.property >= Pid::LEFT_MARGIN && ii.property <= Pid::BOTTOM_MARGIN;
                EXPECT_EQ(sb->suffix(), margin ? "mm" : "sp");
                // Gaps step by 0.5 staff spaces; margins, height and width step by 1 in their own
                // unit.
                EXPECT_EQ(sb->singleStep(), ii.property == Pid::TOP_GAP || ii.property == Pid::BOTTOM_GAP ? 0.5 : 1.0);
                EXPECT_TRUE(sb->isVisible());
            }
        }
        // Comparing whole vectors checks the order of the rows as well as their presence.
        EXPECT_EQ(rows, c.rows) << box->name();
        ASSERT_EQ(panel()->panels().size(), 1u);
        EXPECT_TRUE(panel()->panels().front().titleButton->isCheckable()) << "the frame section folds";
    }
}

// "Left gap:" of a horizontal frame and "Top gap:" of a vertical frame
// write the same property; the reset returns its default; -10000 is taken.
TEST_F(InspectorFrames, LeftGapAndTopGapShareTheirPropertyAndReset)
{
    openLayout();
    const double sp = score->spatium();
    const struct {
        ElementType type;
        const char* widget;
        const char* reset;
    } cases[] = {
        { ElementType::HBOX, "leftGap", "resetLeftGap" },
        { ElementType::VBOX, "topGap", "resetTopGap" },
    };
    for (const auto& c : cases) {
        Element* box = frame(c.type);
        select({ box });
        ASSERT_NE(panel(), nullptr);
        auto sb = panel()->findChild<QDoubleSpinBox*>(c.widget);
        auto reset = panel()->findChild<ResetButton*>(c.reset);
        ASSERT_TRUE(sb && reset) << c.widget;
        // The default is asked of the element before the edit, as it may differ by frame kind; the
        // reset is measured against it.
        const QVariant def = box->propertyDefault(Pid::TOP_GAP);
        const int before = undoCount();
        typeInto(sb, "3");
        // Typing several keys and Return must add one undo step, not one for each key.
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_NEAR(box->getProperty(Pid::TOP_GAP).toDouble(), 3.0 * sp, 1e-9) << c.widget;
        EXPECT_TRUE(reset->isEnabled());
        press(reset);
        EXPECT_NEAR(box->getProperty(Pid::TOP_GAP).toDouble(), def.toDouble(), 1e-9) << c.widget;
        EXPECT_FALSE(reset->isEnabled()) << "nothing left to reset";
        // The lower limit itself must be accepted, not clamped or refused. The tolerance is wider
        // than above because the stored number is thousands of times larger.
        typeInto(sb, "-10000");
        EXPECT_NEAR(box->getProperty(Pid::TOP_GAP).toDouble(), -10000.0 * sp, 1e-6) << c.widget;
        EXPECT_DOUBLE_EQ(sb->value(), -10000.0);
    }
}

// Frame margins, a section break's pause and a staff type change's lines
// edited in their panels are kept by saving, reopening and saving again.
TEST_F(InspectorFrames, MarginsPauseAndLinesSurviveSavingAndReopening)
{
    openLayout();
    Element* tbox = frame(ElementType::TBOX);
    select({ tbox });
    auto tp = qobject_cast<InspectorTBox*>(panel());
    ASSERT_NE(tp, nullptr);
    typeInto(tp->form().leftMargin, "7");
    typeInto(tp->form().bottomMargin, "4");

    // Selecting another element brings up another panel, so the margins are typed before this and
    // tp is not used afterwards.
    select({ layoutBreak(8) });
    auto bp = qobject_cast<InspectorSectionBreak*>(panel());
    ASSERT_NE(bp, nullptr);
    typeInto(bp->form().pause, "5");

    select({ staffTypeChange(0) });
    // Here sp is the panel, not the spatium that the other tests call by this name.
    auto sp = qobject_cast<InspectorStaffTypeChange*>(panel());
    ASSERT_NE(sp, nullptr);
    typeInto(sp->form().lines, "3");
    // The line count is asked for at a tick, since a staff type change takes effect from its place
    // on; measure 5 is under this one.
    EXPECT_EQ(score->staff(0)->lines(measure(5)->tick()), 3) << "the staff is drawn with 3 lines";

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // From here on each lookup is given the reopened score. Without that argument the helpers
    // would not be told to look in it.
    Element* tbox2 = frame(ElementType::TBOX, 0, back);
    ASSERT_NE(tbox2, nullptr);
    // Margins are stored in millimetres, the unit of their boxes, so the typed 7 is compared as it
    // stands.
    EXPECT_DOUBLE_EQ(tbox2->getProperty(Pid::LEFT_MARGIN).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(tbox2->getProperty(Pid::BOTTOM_MARGIN).toDouble(), 4.0);
    ASSERT_NE(layoutBreak(8, back), nullptr);
    EXPECT_DOUBLE_EQ(layoutBreak(8, back)->getProperty(Pid::PAUSE).toDouble(), 5.0);
    ASSERT_NE(staffTypeChange(0, back), nullptr);
    EXPECT_EQ(staffTypeChange(0, back)->staffType()->lines(), 3);
    // The element and the staff are checked separately: the change must keep its 3 lines and the
    // reopened staff must apply them at measure 5.
    EXPECT_EQ(back->staff(0)->lines(measure(5, back)->tick()), 3);
}

}  // namespace tst_inspectorframes
