// Format > Style… on the pages "Notes", "Beams", "Tuplets", "Arpeggios"
// and "Slurs/Ties": every row storing its own id, the percentages, the
// tuplet lists on a laid-out triplet, the stem shortening group and the
// limits of the boxes.

#include <gtest/gtest.h>

#include "notes/chordrest.h"
#include "core/direction.h"
#include "stylerows.h"
#include "text/text.h"
#include "notes/tuplet.h"

namespace tst_editstylenotepages {

using namespace Cv;
using namespace CvTest;

// Rows of the dialog's page list, counted from 0. They are passed to pageList->setCurrentRow and
// stand in each row case, so a page inserted before "Notes" moves all five numbers.
constexpr int notesPage = 10;
constexpr int beamsPage = 11;
constexpr int tupletsPage = 12;
constexpr int arpeggiosPage = 13;
constexpr int slursPage = 14;

using StyleNotePagesTest = StyleRoad;

TEST_F(StyleNotePagesTest, EveryRowStoresItsIdAndItsResetFollowsTheDefault)
{
    ASSERT_TRUE(openRoad());
    using E = EditStyle;
    // A case ties a page and a widget to the style id it must write, then gives the text to enter
    // and the value expected in the style. The two differ for percentages: "150" in dotMag is
    // stored as 1.5 and "80" in beamDistance as 0.8. For lists the number is the stored value, so
    // "Ratio" gives 1. A nullptr in the third place means that the case names no reset button.
    const std::vector<StyleRowCase> rows = {
        lengthCase(notesPage, &E::shortestStem, nullptr, Sid::shortestStem, "3", 3.0),
        { "shortenStem", notesPage, Sid::shortenStem,
          [](EditStyle* d) {
              // This case is written out because the widget is a checkable group and not a plain
              // box. The space key goes through its own key handling instead of setChecked; the
              // group starts checked, so one press leaves false, the value expected below.
              d->shortenStem->setFocus();
              QTest::keyClick(d->shortenStem, Qt::Key_Space);
          },
          QVariant(false) },
        lengthCase(notesPage, &E::accidentalNoteDistance, nullptr, Sid::accidentalNoteDistance, "0.3", 0.3),
        lengthCase(notesPage, &E::accidentalDistance, nullptr, Sid::accidentalDistance, "0.3", 0.3),
        percentCase(notesPage, &E::dotMag, nullptr, Sid::dotMag, "150", 1.5),
        lengthCase(notesPage, &E::noteDotDistance, nullptr, Sid::dotNoteDistance, "0.7", 0.7),
        lengthCase(notesPage, &E::dotDotDistance, nullptr, Sid::dotDotDistance, "0.8", 0.8),
        lengthCase(notesPage, &E::stemWidth, nullptr, Sid::stemWidth, "0.2", 0.2),
        lengthCase(notesPage, &E::ledgerLineWidth, nullptr, Sid::ledgerLineWidth, "0.2", 0.2),
        lengthCase(notesPage, &E::ledgerLineLength, nullptr, Sid::ledgerLineLength, "0.5", 0.5),
        lengthCase(beamsPage, &E::beamWidth, nullptr, Sid::beamWidth, "0.6", 0.6),
        lengthCase(beamsPage, &E::beamDistance, nullptr, Sid::beamDistance, "80", 0.8),
        lengthCase(beamsPage, &E::beamMinLen, nullptr, Sid::beamMinLen, "1.5", 1.5),
        checkCase(beamsPage, &E::beamNoSlope, nullptr, Sid::beamNoSlope),
        listCase(tupletsPage, &E::tupletDirection, &E::resetTupletDirection, Sid::tupletDirection, "Down", 2),
        listCase(tupletsPage, &E::tupletNumberType, &E::resetTupletNumberType, Sid::tupletNumberType, "Ratio", 1),
        listCase(tupletsPage, &E::tupletBracketType, &E::resetTupletBracketType, Sid::tupletBracketType, "None", 2),
        lengthCase(tupletsPage, &E::tupletBracketWidth, &E::resetTupletBracketWidth, Sid::tupletBracketWidth, "0.2",
                   0.2),
        lengthCase(tupletsPage, &E::tupletBracketHookHeight, &E::resetTupletBracketHookHeight,
                   Sid::tupletBracketHookHeight, "1.5", 1.5),
        lengthCase(tupletsPage, &E::tupletMaxSlope, &E::resetTupletMaxSlope, Sid::tupletMaxSlope, "0.3", 0.3),
        lengthCase(tupletsPage, &E::tupletVStemDistance, &E::resetTupletVStemDistance, Sid::tupletVStemDistance,
                   "-1", -1.0),
        lengthCase(tupletsPage, &E::tupletVHeadDistance, &E::resetTupletVHeadDistance, Sid::tupletVHeadDistance,
                   "1", 1.0),
        checkCase(tupletsPage, &E::tupletOutOfStaff, nullptr, Sid::tupletOufOfStaff),
        lengthCase(tupletsPage, &E::tupletStemLeftDistance, &E::resetTupletStemLeftDistance,
                   Sid::tupletStemLeftDistance, "0.5", 0.5),
        lengthCase(tupletsPage, &E::tupletNoteLeftDistance, &E::resetTupletNoteLeftDistance,
                   Sid::tupletNoteLeftDistance, "-1", -1.0),
        lengthCase(tupletsPage, &E::tupletStemRightDistance, &E::resetTupletStemRightDistance,
                   Sid::tupletStemRightDistance, "1", 1.0),
        lengthCase(tupletsPage, &E::tupletNoteRightDistance, &E::resetTupletNoteRightDistance,
                   Sid::tupletNoteRightDistance, "0.5", 0.5),
        lengthCase(arpeggiosPage, &E::arpeggioNoteDistance, nullptr, Sid::ArpeggioNoteDistance, "1", 1.0),
        lengthCase(arpeggiosPage, &E::arpeggioLineWidth, nullptr, Sid::ArpeggioLineWidth, "0.25", 0.25),
        lengthCase(arpeggiosPage, &E::arpeggioHookLen, nullptr, Sid::ArpeggioHookLen, "1.2", 1.2),
        checkCase(arpeggiosPage, &E::arpeggioHiddenInStdIfTab, nullptr, Sid::ArpeggioHiddenInStdIfTab),
        lengthCase(slursPage, &E::slurEndLineWidth, &E::resetSlurEndLineWidth, Sid::SlurEndWidth, "0.1", 0.1),
        lengthCase(slursPage, &E::slurMidLineWidth, &E::resetSlurMidLineWidth, Sid::SlurMidWidth, "0.3", 0.3),
        lengthCase(slursPage, &E::slurDottedLineWidth, &E::resetSlurDottedLineWidth, Sid::SlurDottedWidth, "0.2",
                   0.2),
        lengthCase(slursPage, &E::minTieLength, &E::resetMinTieLength, Sid::MinTieLength, "1.5", 1.5),
        lengthCase(slursPage, &E::slurMinDistance, &E::resetSlurMinDistance, Sid::SlurMinDistance, "-2", -2.0),
    };
    // Taken before the dialog opens, because edits reach the score's style while the dialog is
    // still up. A copy taken later would already contain them and the comparison after Cancel
    // would prove nothing.
    const QByteArray untouched = styleBytes(score);
    visit([&](EditStyle* d) {
        checkStyleRows(d, score, rows);
        // A row can store its value correctly and still carry a neighbour's label, which the table
        // would not notice. The visible labels and the names that the reset buttons give to screen
        // readers are therefore compared as text.
        EXPECT_EQ(labelOf(d->noteDotDistance), "Note to dot distance:");
        EXPECT_EQ(labelOf(d->slurEndLineWidth), "Line thickness at end:");
        EXPECT_EQ(d->resetTupletBracketWidth->accessibleName(), "Reset 'Bracket thickness' value");
        EXPECT_EQ(d->resetTupletBracketHookHeight->accessibleName(), "Reset 'Bracket hook height' value");
        EXPECT_EQ(d->resetSlurMinDistance->accessibleName(), "Reset 'Autoplace min. distance' value");
        cancel(d);
    });
    EXPECT_EQ(styleBytes(score), untouched) << "Cancel takes every change back";
}

// Percent rows show the value times 100; a value beyond the box shows
// clamped and stays in the style until the box is edited.
TEST_F(StyleNotePagesTest, PercentagesAndRangesShowClampedValuesWithoutWritingThemBack)
{
    ASSERT_TRUE(openRoad());
    // The three values are set before the visit so that loading them, and not typing, meets the
    // limits of the boxes: 0.3 is 30% and too small, 5000 fits, 2.0 is too large.
    setStyle(score, Sid::dotMag, 0.3);
    setStyle(score, Sid::ArpeggioNoteDistance, QVariant::fromValue(Spatium(5000.0)));
    setStyle(score, Sid::tupletBracketWidth, QVariant::fromValue(Spatium(2.0)));
    visit([&](EditStyle* d) {
        // 0.3 times 100 is 30, below the box's lower limit, so the box shows 50.
        EXPECT_EQ(d->dotMag->value(), 50);
        EXPECT_EQ(d->dotMag->suffix(), "%");
        EXPECT_EQ(d->dotMag->singleStep(), 10);
        // Setting a box to its clamped value can emit a change signal. If the dialog took that for
        // an edit, the style would now hold 0.5.
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::dotMag), 0.3) << "not written back";
        // This row is a percentage with one decimal: 50.0 stands for 0.5 in the style, and the
        // limits 20 and 400 stand for 0.2 and 4.0.
        EXPECT_DOUBLE_EQ(d->beamDistance->value(), 50.0);
        EXPECT_EQ(d->beamDistance->text(), "50.0%");
        EXPECT_DOUBLE_EQ(d->beamDistance->minimum(), 20.0);
        EXPECT_DOUBLE_EQ(d->beamDistance->maximum(), 400.0);
        EXPECT_DOUBLE_EQ(d->arpeggioNoteDistance->value(), 5000.0) << "arpeggio distances reach 99999";
        EXPECT_DOUBLE_EQ(d->arpeggioHookLen->maximum(), 99999.0);
        // The upper limit works the same way: the box stops at 1.0 while the style keeps 2.0.
        EXPECT_DOUBLE_EQ(d->tupletBracketWidth->value(), 1.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::tupletBracketWidth), 2.0);
        EXPECT_DOUBLE_EQ(d->tupletBracketWidth->minimum(), 0.05);
        EXPECT_DOUBLE_EQ(d->tupletBracketHookHeight->minimum(), 0.05);
        EXPECT_DOUBLE_EQ(d->tupletBracketHookHeight->maximum(), 10.0);
        EXPECT_DOUBLE_EQ(d->slurMinDistance->minimum(), -100.0);
        EXPECT_DOUBLE_EQ(d->shortestStem->minimum(), 1.0);

        // From here on boxes are really edited. Typing 100 over the shown 50 stores 100 / 100 =
        // 1.0 and replaces the 0.3 that loading had left alone.
        d->pageList->setCurrentRow(notesPage);
        type(d->dotMag, "100");
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::dotMag), 1.0);
        d->pageList->setCurrentRow(tupletsPage);
        // Reset has to replace the stored 2.0, not the 1.0 on display. Had the button written to
        // another row's id, the bracket width would still read 2.0 here.
        d->resetTupletBracketWidth->click();
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::tupletBracketWidth), 0.1) << "its own row";
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::tupletBracketHookHeight),
                         defaultStyleValue(Sid::tupletBracketHookHeight).toDouble());
        ok(d);
    });
}

// Unchecking the group disables its two rows; their values stay.
TEST_F(StyleNotePagesTest, ShortenStemsOffDisablesItsRowsAndKeepsTheirValues)
{
    ASSERT_TRUE(openRoad());
    // Stored before the visit so that the box loads it; the same 3.0 is then followed through the
    // disabled row, OK and the reopened score.
    setStyle(score, Sid::shortestStem, QVariant::fromValue(Spatium(3.0)));
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(notesPage);
        EXPECT_TRUE(d->shortenStem->isChecked());
        EXPECT_TRUE(d->shortestStem->isEnabled());
        d->shortenStem->setFocus();
        QTest::keyClick(d->shortenStem, Qt::Key_Space);
        // The style changes with the key press, before OK is clicked.
        EXPECT_FALSE(score->style().value(Sid::shortenStem).toBool());
        EXPECT_FALSE(d->shortStemProgression->isEnabled());
        EXPECT_FALSE(d->shortestStem->isEnabled());
        // A disabled row must be neither cleared nor reset, in the box or in the style, so that
        // checking the group again finds the old numbers.
        EXPECT_DOUBLE_EQ(d->shortestStem->value(), 3.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::shortestStem), 3.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::shortStemProgression), 0.25);
        ok(d);
    });
    // Reading the values from a reopened score shows that the switch and the length of a disabled
    // row are both saved.
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->style().value(Sid::shortenStem).toBool());
    EXPECT_DOUBLE_EQ(styleDouble(again, Sid::shortestStem), 3.0);
}

// The lists on the laid-out triplet of the long score: the number follows
// the type; a value no item carries shows no item and stays.
TEST_F(StyleNotePagesTest, TupletListsStoreTheirItemsValuesAndTheTripletFollows)
{
    LongScore spec;
    spec.triplet = true;
    ASSERT_NE(open(spec), nullptr);
    // The tuplet is reached through the first chord of measure 1. The pointer is used throughout
    // the first visit, while number() is asked for again, and tested for null, after the layout
    // has run.
    Tuplet* t = chord(1, 0)->tuplet();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->number(), nullptr);
    EXPECT_EQ(t->number()->plainText(), "3");
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Tuplets"));
        EXPECT_EQ(d->tupletNumberType->count(), 3);
        // What gets stored is an item's data, not its position. The two agree in these lists,
        // which is why "Ratio", the second item, is expected as 1.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d->tupletNumberType->itemData(i).toInt(), i);
            EXPECT_EQ(d->tupletBracketType->itemData(i).toInt(), i);
        }
        EXPECT_EQ(d->tupletBracketType->itemText(0), "Automatic");
        EXPECT_EQ(d->tupletDirection->currentText(), "Auto");
        // setCurrentIndex emits currentIndexChanged but not activated, so the dialog must listen
        // to the former for this to reach the style. A missing text would make findText return -1
        // and select nothing.
        d->tupletNumberType->setCurrentIndex(d->tupletNumberType->findText("Ratio"));
        EXPECT_EQ(score->style().value(Sid::tupletNumberType).toInt(), 1);
        ASSERT_NE(t->number(), nullptr);
        EXPECT_EQ(t->number()->plainText(), "3:2") << "laid out before OK";
        d->tupletDirection->setCurrentIndex(d->tupletDirection->findText("Down"));
        // Read from the tuplet and not from the style, so it shows that the new direction reached
        // an element already in the score.
        EXPECT_EQ(t->getProperty(Pid::DIRECTION).value<Direction>(), Direction::DOWN);
        EXPECT_TRUE(d->resetTupletDirection->isEnabled());
        ok(d);
    });
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->style().value(Sid::tupletDirection).value<Direction>(), Direction::DOWN);
    EXPECT_EQ(again->style().value(Sid::tupletNumberType).toInt(), 1);
    // The items carry 0 to 2, so 7 matches none of them. It is set on the first score, which the
    // second visit edits, and not on the reopened one.
    setStyle(score, Sid::tupletNumberType, 7);
    visit([&](EditStyle* d) {
        // An index of -1 is a combo box without a selection. Falling back to the first item would
        // hide the odd value and could write 0 over it; reset stays available because 7 is not the
        // default.
        EXPECT_EQ(d->tupletNumberType->currentIndex(), -1);
        EXPECT_TRUE(d->resetTupletNumberType->isEnabled());
        EXPECT_EQ(score->style().value(Sid::tupletNumberType).toInt(), 7);
        cancel(d);
    });
    EXPECT_EQ(score->style().value(Sid::tupletNumberType).toInt(), 7);
}

}  // namespace tst_editstylenotepages
