// Format > Style… on the page "System": the divider sides switch their
// fields off without losing them, the symbol lists store symbol names, and
// the bracket boxes reach below zero.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "styleroad.h"

namespace tst_editstylesystempage {

using namespace Cv;
using namespace CvTest;

// Loads, edits and saves the divider and bracket settings of a score in one visit to the dialog,
// comparing widgets with stored style values at each stage. Values are stored before the visit so
// that loading has something to show, then changed through the widgets. A last look at the file
// after OK proves that the edits outlive the dialog.
constexpr int systemPage = 5;

using StyleSystemPageTest = StyleRoad;

TEST_F(StyleSystemPageTest, DividerSidesDisableTheirFieldsAndKeepTheirValues)
{
    ASSERT_TRUE(openRoad());
    setStyle(score, Sid::dividerLeft, true);
    setStyle(score, Sid::dividerLeftSym, "systemDividerLong");
    setStyle(score, Sid::dividerLeftX, 2.5);
    setStyle(score, Sid::dividerRightSym, "noSuchSymbol");
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(systemPage);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageSystem);
        ASSERT_EQ(d->dividerLeftSym->count(), 3);
        EXPECT_EQ(d->dividerLeftSym->itemText(0), "System divider");
        EXPECT_EQ(d->dividerLeftSym->itemText(2), "Extra long system divider");
        EXPECT_EQ(d->dividerLeftSym->currentIndex(), 1);
        EXPECT_EQ(d->dividerRightSym->currentIndex(), 0) << "an unknown name selects nothing new";
        EXPECT_EQ(score->style().value(Sid::dividerRightSym).toString(), "noSuchSymbol");
        EXPECT_TRUE(d->dividerLeft->isChecked());
        EXPECT_TRUE(d->dividerLeftX->isEnabled());
        EXPECT_DOUBLE_EQ(d->dividerLeftX->value(), 2.5);

        d->dividerLeft->setChecked(false);
        EXPECT_FALSE(score->style().value(Sid::dividerLeft).toBool());
        for (QWidget* w : std::initializer_list<QWidget*> { d->dividerLeftSym, d->dividerLeftX, d->dividerLeftY }) {
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        }
        // The right side has to follow its own check box. The test sets no value for that box, so
        // it compares the two states instead of expecting a fixed one.
        EXPECT_TRUE(d->dividerRightSym->isEnabled() == d->dividerRight->isChecked());
        EXPECT_EQ(score->style().value(Sid::dividerLeftSym).toString(), "systemDividerLong");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::dividerLeftX).toDouble(), 2.5);
        d->dividerLeft->setChecked(true);
        EXPECT_TRUE(d->dividerLeftX->isEnabled());
        EXPECT_DOUBLE_EQ(d->dividerLeftX->value(), 2.5);

        const char* names[] = { "systemDivider", "systemDividerLong", "systemDividerExtraLong" };
        // The list stands at index 0 here, and a combo box signals no change when it is set to the
        // index it already has. Starting with 2 makes all three steps real changes; ending with 1
        // leaves "systemDividerLong" for the check after reopening.
        for (int i : { 2, 0, 1 }) {
            d->dividerRightSym->setCurrentIndex(i);
            EXPECT_EQ(score->style().value(Sid::dividerRightSym).toString(), names[i]);
        }
        // A box with a minimum of 0, as akkoladeWidth has, could not take these numbers.
        type(d->dividerLeftY, "-98");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::dividerLeftY).toDouble(), -98.0);
        type(d->bracketWidth, "-500");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::bracketWidth).toDouble(), -500.0);
        type(d->bracketDistance, "-1000");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::bracketDistance).toDouble(), -1000.0);
        EXPECT_EQ(d->akkoladeWidth->minimum(), 0.0);
        EXPECT_EQ(d->dividerRightX->minimum(), -99.0);
        ok(d);
    });
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->style().value(Sid::dividerRightSym).toString(), "systemDividerLong");
    EXPECT_DOUBLE_EQ(again->style().value(Sid::dividerLeftY).toDouble(), -98.0);
    EXPECT_DOUBLE_EQ(again->style().value(Sid::bracketWidth).toDouble(), -500.0);
}

}  // namespace tst_editstylesystempage
