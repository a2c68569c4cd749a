// Format > Style… on the pages "Clefs" and "Accidentals": the radio buttons
// of a value, the accidental rows with their own texts, the hidden tuning group.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "styleroad.h"

namespace tst_editstyleaccidentalpages {

using namespace Cv;
using namespace CvTest;

// These are rows of the page list, counted from 0. They have to follow the order of the pages in
// the dialog; a page inserted before them shifts both.
constexpr int clefPage = 6;
constexpr int accidentalPage = 7;

using StyleAccidentalPagesTest = StyleRoad;

// The radio buttons store their value, a stored value checks its button, and
// a value no button stands for checks none and is kept.
TEST_F(StyleAccidentalPagesTest, RadioButtonsStoreAndShowTheirValues)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(clefPage);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageClefs);
        EXPECT_TRUE(d->clefTab1->isChecked());
        // The first button is checked from the start, so the second is clicked first. Clicking a
        // checked radio button changes nothing and would not show that it stores its value.
        d->clefTab2->click();
        EXPECT_EQ(score->style().value(Sid::tabClef).toInt(), 33);
        d->clefTab1->click();
        EXPECT_EQ(score->style().value(Sid::tabClef).toInt(), 31);

        d->pageList->setCurrentRow(accidentalPage);
        EXPECT_FALSE(d->accidentalsGroup->isVisible()) << "the tuning group is never shown";
        EXPECT_TRUE(d->keySigNaturalsGroup->isVisible());
        // Each button is paired with the number it stores, which is not its place in the table.
        // The loop ends on 0, so the 2 set after the visit is a real change.
        const std::pair<QRadioButton*, int> naturals[] = {
            { d->radioKeySigNatAfter, 2 }, { d->radioKeySigNatBefore, 1 }, { d->radioKeySigNatNone, 0 } };
        for (const auto& n : naturals) {
            n.first->click();
            EXPECT_EQ(score->style().value(Sid::keySigNaturals).toInt(), n.second);
        }
        ok(d);
    });

    setStyle(score, Sid::tabClef, 33);
    setStyle(score, Sid::keySigNaturals, 2);
    visit([&](EditStyle* d) {
        EXPECT_TRUE(d->clefTab2->isChecked());
        EXPECT_FALSE(d->clefTab1->isChecked());
        EXPECT_TRUE(d->radioKeySigNatAfter->isChecked());
        cancel(d);
    });
    setStyle(score, Sid::tabClef, 5);
    visit([&](EditStyle* d) {
        // This has to be checked while the dialog is open. Cancelling takes back the visit's
        // changes, so a value written during loading would be gone again by the time the visit
        // ends.
        EXPECT_EQ(score->style().value(Sid::tabClef).toInt(), 5);
        cancel(d);
    });
    EXPECT_EQ(score->style().value(Sid::tabClef).toInt(), 5) << "showing writes nothing back";
}

TEST_F(StyleAccidentalPagesTest, AccidentalRowsStoreTheirValuesWithTheirOwnTexts)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(accidentalPage);
        EXPECT_EQ(d->resetAccidentalsOctaveColumnsAlignLeft->toolTip(),
                  "Reset to align accidentals within octaves to default");
        EXPECT_EQ(d->resetAccidentalsOctaveColumnsAlignLeft->accessibleName(), "Reset 'Align octaves left' value");
        EXPECT_EQ(d->resetAccidentalsBracketPadding->toolTip(), "Reset padding inside parentheses to default");
        EXPECT_EQ(d->resetAccidentalsBracketPadding->accessibleName(), "Reset 'Padding inside parentheses' value");
        EXPECT_EQ(d->accidentalsBracketsBadding->accessibleName(),
                  "Set value for padding inside parentheses around accidentals");
        EXPECT_TRUE(d->accidentalsOctaveColumnsAlignLeft->toolTip().contains(" \nBy default"));
        EXPECT_EQ(d->accidentalsBracketsBadding->minimum(), -10.0);

        EXPECT_FALSE(d->resetAccidentalsBracketPadding->isEnabled());
        // The padding may be negative, which the minimum of -10 permits. Leaving the default also
        // has to enable the reset button that was disabled a moment ago.
        type(d->accidentalsBracketsBadding, "-0.25");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::bracketedAccidentalPadding).toDouble(), -0.25);
        EXPECT_TRUE(d->resetAccidentalsBracketPadding->isEnabled());
        d->accidentalsOctaveColumnsAlignLeft->click();
        EXPECT_TRUE(score->style().value(Sid::alignAccidentalsLeft).toBool());
        EXPECT_TRUE(d->resetAccidentalsOctaveColumnsAlignLeft->isEnabled());
        // The reset has to reach both sides: the stored value and the check box that shows it.
        d->resetAccidentalsOctaveColumnsAlignLeft->click();
        EXPECT_FALSE(score->style().value(Sid::alignAccidentalsLeft).toBool());
        EXPECT_FALSE(d->accidentalsOctaveColumnsAlignLeft->isChecked());
        ok(d);
    });
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // -0.25 has an exact binary form, so the value read from the file can be compared without a
    // wider tolerance.
    EXPECT_DOUBLE_EQ(again->style().value(Sid::bracketedAccidentalPadding).toDouble(), -0.25);
}

}  // namespace tst_editstyleaccidentalpages
