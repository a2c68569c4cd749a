// The staff type editor on the road: a 40-measure score in the real window,
// twenty notes selected, the editor's type applied as the staff dialog
// applies it, drawn, saved, reopened and undone.

#include <gtest/gtest.h>

#include <QSpinBox>

#include "instruments/editstafftype.h"
#include "notes/note.h"
#include "scoreview/viewroad.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "staffdialogs.h"
#include "undo/partcommands.h"

namespace tst_stafftyperoad {

using namespace Cv;
using namespace CvTest;

// Runs the staff type editor, applies the type it returns as one command, and follows the change
// through the model, the drawn view, a reopened copy and an undo. The second staff is checked
// alongside the first and must keep its five lines. Order matters: the score is compared before
// the command, to show that the editor only hands back a type, and saved before the undo, while
// the four lines are still in place.
class StaffTypeRoad : public ViewRoad
{
};

TEST_F(StaffTypeRoad, FourLinesFromTheEditorAreOneUndoStep)
{
    LongScore spec;
    ASSERT_NE(open(spec), nullptr);
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    QApplication::processEvents();
    ASSERT_EQ(drawnStaffLines(view, measure(2), 0).size(), 5u);

    // twenty notes of the first staff: measures 2 to 6
    score->deselectAll();
    // Five measures of four notes give the twenty; ADD extends the selection instead of replacing
    // it.
    for (int m = 2; m <= 6; ++m) {
        for (int b = 0; b < 4; ++b) {
            score->select(note(m, b), SelectType::ADD, 0);
        }
    }
    ASSERT_EQ(selectedNoteCount(score), 20);
    Staff* staff = score->staff(0);
    const int done = score->undoStack()->doneCount();

    EditStaffType d(view, staff);
    ModalScript script({ [&d](QWidget* w) {
        ASSERT_EQ(w, &d);
        EXPECT_EQ(d.lines->value(), 5);
        d.lines->setFocus();
        // Without selecting the old text, the typed 4 would join the 5 already in the field.
        d.lines->selectAll();
        QTest::keyClicks(d.lines, "4");
        clickButton(d.buttonBox, QDialogButtonBox::Ok);
    } });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(staff->staffType(Fraction(0, 1))->lines(), 5) << "the editor itself changes nothing";

    // as the staff dialog applies a changed type
    ASSERT_FALSE(*staff->staffType(Fraction(0, 1)) == d.editedStaffType());
    // Everything between startCmd and endCmd becomes one step, which the count of done + 1 below
    // relies on.
    score->startCmd();
    score->undo(new ChangeStaffType(staff, d.editedStaffType()));
    score->endCmd();
    QApplication::processEvents();

    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(staff->staffType(Fraction(0, 1))->lines(), 4);
    EXPECT_EQ(selectedNoteCount(score), 20);
    for (int m = 2; m <= 6; ++m) {
        for (int b = 0; b < 4; ++b) {
            EXPECT_TRUE(note(m, b)->selected()) << m << " " << b;
        }
    }
    // Measures 1 and 40 lie outside the selected 2 to 6, so the change must reach the whole staff
    // and not just the selection.
    for (int n : { 1, 2, 40 }) {
        EXPECT_EQ(measure(n)->staffLines(0)->lines().size(), 4u) << n;
        EXPECT_EQ(measure(n)->staffLines(1)->lines().size(), 5u) << n;
    }
    const std::vector<int> drawn = drawnStaffLines(view, measure(2), 0);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawnStaffLines(view, measure(2), 1).size(), 5u);

    // saved and reopened
    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->staff(0)->staffType(Fraction(0, 1))->lines(), 4);
    EXPECT_EQ(reopened->staff(1)->staffType(Fraction(0, 1))->lines(), 5);
    EXPECT_EQ(measure(30, reopened)->staffLines(0)->lines().size(), 4u);
    // The pitches are compared with those the score was generated from, so the new line count must
    // not have altered the notes.
    EXPECT_EQ(pitches(12, 0, reopened), filePitches(spec, 12, 0));

    // one undo: five lines again
    window->cmd(getAction("undo"));
    QApplication::processEvents();
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(staff->staffType(Fraction(0, 1))->lines(), 5);
    EXPECT_EQ(measure(2)->staffLines(0)->lines().size(), 5u);
    EXPECT_EQ(drawnStaffLines(view, measure(2), 0).size(), 5u);
}

}  // namespace tst_stafftyperoad
