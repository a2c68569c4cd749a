// The rest, multimeasure rest and note dot panels in the real window: the
// buttons that select a rest's dots and tuplet, the leading space of its
// segment, the dot position of a note set from its dot, and the height of
// a multimeasure rest's number kept through the file.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>

#include "inspector/notes/inspectormmrest.h"
#include "inspector/notes/inspectornotedot.h"
#include "inspector/notes/inspectorrest.h"
#include "inspector/resetbutton.h"
#include "model/measure.h"
#include "notes/notedot.h"
#include "model/segment.h"
#include "notes/tuplet.h"
#include "inspector/window/notepanels.h"

namespace tst_inspectorrest {

using namespace Cv;
using namespace CvTest;

// Works the rest, note dot and multimeasure rest panels through their own widgets and compares the
// model, the shown panel and the undo count after each edit. Every test opens its score and shows
// the dock first, then selects an element so that the dock puts up the matching panel. The
// accessors cast whatever panel is up at that moment and give null for another kind, so they are
// called again after each change of selection. A button that selects another element replaces the
// panel it sits on without adding an undo step, while a changed value adds one.
class InspectorRestPanels : public NotePanels
{
protected:
    InspectorRest* restPanel() const { return qobject_cast<InspectorRest*>(panel()); }
    InspectorNoteDot* dotPanel() const { return qobject_cast<InspectorNoteDot*>(panel()); }
    // Selecting all in a spin box leaves out its prefix and suffix, so the typed text replaces the
    // number and a unit such as "sp" stays. Return ends the edit, and the events it posts are
    // handled before the caller reads the model.
    static void type(QAbstractSpinBox* sb, const QString& text)
    {
        sb->setFocus();
        sb->selectAll();
        QTest::keyClicks(sb, text);
        QTest::keyClick(sb, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(InspectorRestPanels, ButtonsFollowTheRestsDotsAndTupletAndSelectThem)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    const struct {
        const char* what;
        int index;
        int dots;
        bool tuplet;
    } cases[] = {
        { "eighth rest in a triplet", 2, 0, true },
        { "double-dotted quarter rest", 3, 2, false },
        { "sixteenth rest", 4, 0, false },
    };
    for (const auto& k : cases) {
        Rest* r = restAt(2, k.index);
        ASSERT_NE(r, nullptr) << k.what;
        select({ r });
        ASSERT_EQ(panelClass(), "Cv::InspectorRest") << k.what;
        // Buttons 0 to 3 stand for the dots and button 4 for the tuplet. With two dots, i < 2
        // expects buttons 0 and 1 enabled and 2 and 3 greyed.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(restPanel()->selectButton(i)->isEnabled(), i < k.dots) << k.what << " dot " << i + 1;
            EXPECT_EQ(restPanel()->selectButton(i)->text(), QString("Dot %1").arg(i + 1));
        }
        EXPECT_EQ(restPanel()->selectButton(4)->isEnabled(), k.tuplet) << k.what;
    }

    // "Dot 2" selects the second dot and shows the dot's panel, no undo step
    Rest* dotted = restAt(2, 3);
    // The second rest has no dots. The selection expected below holds one dot of the first rest
    // and nothing from the other.
    select({ dotted, restAt(2, 4) });
    const int before = undoCount();
    clickButton(restPanel()->selectButton(1));
    // Has to stop the test when it fails, as the next line reads index 1 of this list.
    ASSERT_EQ(dotted->dotList().size(), 2u);
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ dotted->dotList()[1] });
    EXPECT_EQ(panelClass(), "Cv::InspectorNoteDot");
    EXPECT_EQ(undoCount(), before);

    // "Tuplet", and a missing target that does nothing
    Rest* inTuplet = restAt(2, 2);
    select({ inTuplet });
    // Calls the slot directly: the button is greyed for a rest without dots, so a click would
    // never reach the slot's own handling of a missing dot.
    restPanel()->dot1Clicked();
    QApplication::processEvents();
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ inTuplet });
    clickButton(restPanel()->selectButton(4));
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ inTuplet->tuplet() });
    EXPECT_EQ(panelClass(), "Cv::InspectorTuplet");
    // Still the count taken before "Dot 2", so neither button nor the direct call has added a
    // step.
    EXPECT_EQ(undoCount(), before);

    // "Leading space" is the rest's segment's
    select({ dotted });
    type(restPanel()->segmentForm().leadingSpace, "3");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(dotted->segment()->getProperty(Pid::LEADING_SPACE).value<Spatium>(), Spatium(3.0));
    // The next rest stands in a segment of its own, which must keep its zero space.
    EXPECT_EQ(restAt(2, 4)->segment()->getProperty(Pid::LEADING_SPACE).value<Spatium>(), Spatium(0.0));
}

TEST_F(InspectorRestPanels, DotPositionIsTheNotesAndARestsDotShowsNone)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    Note* n = noteAt(1, 0);
    select({ n });
    ASSERT_NE(notePanel(), nullptr);
    // The dot is reached from the note's panel, whose button swaps in the dot panel; notePanel()
    // is of no use after this.
    clickButton(notePanel()->noteForm().dot1);
    ASSERT_NE(dotPanel(), nullptr);
    QComboBox* position = dotPanel()->form().dotPosition;
    EXPECT_EQ(position->currentText(), "Auto");
    const int before = undoCount();
    choose(position, "Top");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(n->getProperty(Pid::DOT_POSITION).value<Direction>(), Direction::UP);
    ASSERT_NE(dotPanel(), nullptr);
    EXPECT_TRUE(dotPanel()->form().resetDotPosition->isEnabled());

    // a rest's dot: no value shown, a change leaves the rest as it was
    Rest* r = restAt(2, 3);
    select({ r });
    clickButton(restPanel()->selectButton(0));
    ASSERT_NE(dotPanel(), nullptr);
    // Fetched again, because the earlier pointer belongs to the panel shown for the note's dot.
    position = dotPanel()->form().dotPosition;
    // Index -1 is how a combo box shows that it has no current item.
    EXPECT_EQ(position->currentIndex(), -1);
    const QByteArray file = writtenScore(score);
    choose(position, "Bottom");
    // The single step is the earlier "Top" on the note; "Bottom" on the rest's dot must add none.
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(writtenScore(score), file);
}

TEST_F(InspectorRestPanels, MultimeasureRestNumberPositionIsKeptByTheFile)
{
    ASSERT_NE(openParts(), nullptr);
    showDock();
    // Goes from a measure to the multimeasure rest that stands for it, then to the first chord or
    // rest on track 0. A missing link anywhere gives null instead of a crash, and the type is
    // checked before the cast.
    auto mmRest = [](Measure* m) -> Rest* {
        Measure* mm = m ? m->mmRest() : nullptr;
        Segment* s = mm ? mm->first(SegmentType::ChordRest) : nullptr;
        Element* e = s ? s->element(0) : nullptr;
        return e && e->type() == ElementType::REST ? static_cast<Rest*>(e) : nullptr;
    };
    Rest* r = mmRest(measure(6));
    ASSERT_NE(r, nullptr);
    select({ r });
    ASSERT_EQ(panelClass(), "Cv::InspectorMMRest");
    QDoubleSpinBox* y = static_cast<InspectorMMRest*>(panel())->form().yPos;
    EXPECT_DOUBLE_EQ(y->minimum(), -99.99);
    EXPECT_DOUBLE_EQ(y->maximum(), 99.99);
    EXPECT_DOUBLE_EQ(y->singleStep(), 0.5);
    EXPECT_EQ(y->suffix(), "sp");
    // Position and stored value are both read before the edit, as the check below compares changes
    // and not absolute places.
    const double top = r->mmRestNumberRect().top();
    const double was = r->getProperty(Pid::MM_REST_NUMBER_POS).value<Spatium>().val();
    type(y, "-3.5");
    // Looked up again, so that the checks do not rest on a pointer held across the new layout.
    r = mmRest(measure(6));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getProperty(Pid::MM_REST_NUMBER_POS).value<Spatium>(), Spatium(-3.5));
    const double moved = r->mmRestNumberRect().top();
    // The property counts in spatia and the rectangle in score units, hence the factor. From a
    // stored -1.5 the number would have to rise by 2 spatia, from 0 by 3.5.
    EXPECT_NEAR(moved - top, (-3.5 - was) * score->spatium(), 0.01);

    Score* back = reopen();
    ASSERT_NE(back, nullptr);
    Rest* r2 = mmRest(measure(6, back));
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->getProperty(Pid::MM_REST_NUMBER_POS).value<Spatium>(), Spatium(-3.5));
    // Compared with the place after the edit, so the reopened score must also draw the number
    // there and not just hold the value.
    EXPECT_NEAR(r2->mmRestNumberRect().top(), moved, 0.01);
}

}  // namespace tst_inspectorrest
