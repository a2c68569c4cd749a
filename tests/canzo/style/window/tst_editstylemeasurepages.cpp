// Format > Style… on the pages "Measure" and "Barlines": the bar lines of a
// laid-out 40-measure score drawn thicker from the dialog, every row storing
// its own value, the resets following the defaults, the limits of the boxes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "marks/barline.h"
#include "core/canzo.h"
#include "model/measure.h"
#include "core/spatium.h"
#include "shortcut.h"
#include "styleroad.h"
#include "undo/undo.h"

namespace tst_editstylemeasurepages {

using namespace Cv;
using namespace CvTest;

// Opens the long score, works the measure and bar line pages of the style dialog inside visit, and
// checks the stored values, the reset buttons and the drawn bar lines. Edits reach the score while
// the dialog is open; ok keeps them as one undo step and cancel drops them, so the checks behind
// visit tell the two apart. The constants are zero-based rows of the page list and must follow any
// change in the order of its pages.
constexpr int measurePage = 8;
constexpr int barlinePage = 9;

using StyleMeasurePagesTest = StyleRoad;

// Selects the end bar lines of measures 1 to 20, doubles the thin width, and compares bar line
// widths while the dialog is open, after OK, after reopening and after undo.
TEST_F(StyleMeasurePagesTest, ThinBarlinesDoubledWithTwentySelectedIsOneUndoStepThatSurvivesTheFile)
{
    ASSERT_TRUE(openRoad());
    // Takes the score as an argument so that it can measure the reopened one too. Entry i belongs
    // to measure i + 1, and the last measure is left out. A missing bar line gives -1.0, which
    // keeps the later entries in place.
    auto widths = [this](Score* s) {
        std::vector<double> w;
        for (int m = 1; m <= styleMeasures - 1; ++m) {
            BarLine* b = measure(m, s)->endBarLine();
            w.push_back(b ? b->bbox().width() : -1.0);
        }
        return w;
    };
    score->deselectAll();
    std::vector<BarLine*> selected;
    for (int m = 1; m <= 20; ++m) {
        BarLine* b = measure(m)->endBarLine();
        ASSERT_NE(b, nullptr) << m;
        selected.push_back(b);
        // ADD collects the bar lines one by one; the count checked below would be wrong if each
        // replaced the one before.
        score->select(b, SelectType::ADD, 0);
    }
    ASSERT_EQ(score->selection().elements().size(), size_t(20));
    const std::vector<double> before = widths(score);
    const double thin = styleDouble(score, Sid::barWidth);
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(barlinePage);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageBarlines);
        EXPECT_EQ(d->pageList->currentItem()->text(), "Barlines");
        EXPECT_DOUBLE_EQ(d->barWidth->value(), thin);
        EXPECT_FALSE(d->resetBarWidth->isEnabled());
        // The text has two decimals, so the exact comparison with thin * 2 after OK holds only
        // while the doubled default needs no more than that.
        type(d->barWidth, QString::number(thin * 2, 'f', 2));
        EXPECT_TRUE(d->resetBarWidth->isEnabled());
        // Measure 30, entry 29, lies outside the selected measures 1 to 20, so this also shows
        // that the style changes the whole score and not just the selection.
        EXPECT_GT(measure(30)->endBarLine()->bbox().width(), before[29] * 1.5) << "the score is laid out at once";
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::barWidth), thin * 2);
    const std::vector<double> after = widths(score);
    for (size_t i = 0; i < after.size(); ++i) {
        // Guards the division below and catches the -1.0 of a missing bar line, which would
        // otherwise give a meaningless ratio.
        ASSERT_GT(before[i], 0.0) << "measure " << i + 1;
        // Each width has to double, with a ratio between 1.95 and 2.05.
        EXPECT_NEAR(after[i] / before[i], 2.0, 0.05) << "measure " << i + 1;
    }
    EXPECT_EQ(score->selection().elements().size(), size_t(20));
    // The same bar line objects must still be selected after the new layout, not just 20 elements
    // of some kind.
    for (BarLine* b : selected) {
        EXPECT_TRUE(b->selected());
    }

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // The widths come from the layout, so the reopened score is laid out before it is measured.
    again->doLayout();
    EXPECT_DOUBLE_EQ(styleDouble(again, Sid::barWidth), thin * 2);
    const std::vector<double> reopened = widths(again);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(reopened[i], after[i], 1e-4) << "measure " << i + 1;
    }

    // One undo is enough to bring back both the style value and the drawn widths.
    getAction("undo")->trigger();
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::barWidth), thin);
    const std::vector<double> undone = widths(score);
    for (size_t i = 0; i < undone.size(); ++i) {
        EXPECT_NEAR(undone[i], before[i], 1e-6) << "measure " << i + 1;
    }
}

// Each row stores its own id; its reset is enabled only while the value is
// not the default, and brings the default back.
TEST_F(StyleMeasurePagesTest, EveryRowStoresItsIdAndItsResetFollowsTheDefault)
{
    ASSERT_TRUE(openRoad());
    // One row with a number box. The member pointers are bound to a dialog only in the loops, as
    // d->*l.box, so the table can be written before the dialog opens. The text is what gets typed
    // and stored is the number the style must then hold.
    struct Length {
        QDoubleSpinBox* EditStyle::*box;
        QToolButton* EditStyle::*reset;
        Sid idx;
        int page;
        const char* text;
        double stored;
    };
    // Box and id don't always share a name: clefKeyRightMargin stores midClefKeyRightMargin. The
    // table pins such pairs, and a box wired to a neighbour's id fails here.
    const Length lengths[] = {
        { &EditStyle::minMeasureWidth_2, &EditStyle::resetMinMeasureWidth, Sid::minMeasureWidth, measurePage, "7", 7 },
        { &EditStyle::measureSpacing, &EditStyle::resetMeasureSpacing, Sid::measureSpacing, measurePage, "1.5", 1.5 },
        { &EditStyle::barGraceDistance, &EditStyle::resetBarGraceDistance, Sid::barGraceDistance, measurePage, "0.4",
          0.4 },
        { &EditStyle::clefKeyRightMargin, &EditStyle::resetClefKeyRightMargin, Sid::midClefKeyRightMargin,
          measurePage, "1.35", 1.35 },
        { &EditStyle::staffLineWidth, &EditStyle::resetStaffLineWidth, Sid::staffLineWidth, measurePage, "0.2", 0.2 },
        { &EditStyle::endBarWidth, &EditStyle::resetEndBarWidth, Sid::endBarWidth, barlinePage, "0.7", 0.7 },
        { &EditStyle::doubleBarDistance, &EditStyle::resetDoubleBarDistance, Sid::doubleBarDistance, barlinePage,
          "0.6", 0.6 },
        { &EditStyle::repeatBarlineDotSeparation, &EditStyle::resetRepeatBarlineDotSeparation,
          Sid::repeatBarlineDotSeparation, barlinePage, "0.61", 0.61 },
    };
    // Has no page, since the loop over the check boxes runs with the bar line page showing.
    struct Check {
        QCheckBox* EditStyle::*box;
        QToolButton* EditStyle::*reset;
        Sid idx;
    };
    const Check checks[] = {
        { &EditStyle::showRepeatBarTips, &EditStyle::resetShowRepeatBarTips, Sid::repeatBarTips },
        { &EditStyle::showStartBarlineSingle, &EditStyle::resetShowStartBarlineSingle, Sid::startBarlineSingle },
        { &EditStyle::showStartBarlineMultiple, &EditStyle::resetShowStartBarlineMultiple, Sid::startBarlineMultiple },
        { &EditStyle::scaleBarlines, &EditStyle::resetScaleBarlines, Sid::scaleBarlines },
    };
    const QByteArray untouched = styleBytes(score);
    visit([&](EditStyle* d) {
        for (const Length& l : lengths) {
            d->pageList->setCurrentRow(l.page);
            // The rows before this one have been changed by now, so a disabled reset also shows
            // that they didn't spill over into this one.
            EXPECT_FALSE((d->*l.reset)->isEnabled()) << l.text;
            type(d->*l.box, l.text);
            EXPECT_NEAR(styleDouble(score, l.idx), l.stored, 1e-9) << CvStyle::valueName(l.idx);
            EXPECT_TRUE((d->*l.reset)->isEnabled()) << CvStyle::valueName(l.idx);
        }
        d->pageList->setCurrentRow(barlinePage);
        for (const Check& c : checks) {
            // Read from the style rather than written into the table, so the test works whether
            // the default is on or off.
            const bool was = score->style().value(c.idx).toBool();
            EXPECT_EQ((d->*c.box)->isChecked(), was) << CvStyle::valueName(c.idx);
            EXPECT_FALSE((d->*c.reset)->isEnabled()) << CvStyle::valueName(c.idx);
            // Clicks near the left edge at half height, where the indicator sits. A check box
            // wider than its text doesn't react over its full width, so a click in the middle
            // could miss.
            QTest::mouseClick(d->*c.box, Qt::LeftButton, {}, QPoint(5, (d->*c.box)->height() / 2));
            EXPECT_EQ(score->style().value(c.idx).toBool(), !was) << CvStyle::valueName(c.idx);
            EXPECT_TRUE((d->*c.reset)->isEnabled()) << CvStyle::valueName(c.idx);
        }
        // the other rows kept their values
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::barWidth), Canzo::_defaultStyle.value(Sid::barWidth).toDouble());
        // A second pass, so that all rows are off their defaults together and each reset has to
        // bring back its own value. A click on a disabled button does nothing, so the resets must
        // still be enabled.
        for (const Length& l : lengths) {
            d->pageList->setCurrentRow(l.page);
            (d->*l.reset)->click();
            // Compared exactly: the reset has to store the default itself, not a number rounded by
            // the box.
            EXPECT_EQ(score->style().value(l.idx).toDouble(), Canzo::_defaultStyle.value(l.idx).toDouble());
            EXPECT_DOUBLE_EQ((d->*l.box)->value(), Canzo::_defaultStyle.value(l.idx).toDouble());
            EXPECT_FALSE((d->*l.reset)->isEnabled()) << CvStyle::valueName(l.idx);
        }
        for (const Check& c : checks) {
            (d->*c.reset)->click();
            EXPECT_EQ((d->*c.box)->isChecked(), Canzo::_defaultStyle.value(c.idx).toBool());
            EXPECT_FALSE((d->*c.reset)->isEnabled()) << CvStyle::valueName(c.idx);
        }
        ok(d);
    });
    // The dialog was closed with OK and not cancelled, so equal bytes show that the resets alone
    // restored the whole style.
    EXPECT_EQ(styleBytes(score), untouched);
}

TEST_F(StyleMeasurePagesTest, BoxesKeepTheirLimitsAndAValueBeyondIsShownClampedButKept)
{
    ASSERT_TRUE(openRoad());
    // One value below its box's minimum of 2 and one above its box's maximum of 99.99, set before
    // the dialog opens so that it has to clamp both for display.
    setStyle(score, Sid::minMeasureWidth, QVariant::fromValue(Spatium(1.0)));
    setStyle(score, Sid::staffLineWidth, QVariant::fromValue(Spatium(150.0)));
    visit([&](EditStyle* d) {
        EXPECT_DOUBLE_EQ(d->minMeasureWidth_2->value(), 2.0);
        EXPECT_DOUBLE_EQ(d->staffLineWidth->value(), 99.99);
        // The reset follows the stored 1.0 and not the clamped 2.0 in the box.
        EXPECT_TRUE(d->resetMinMeasureWidth->isEnabled());
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::minMeasureWidth), 1.0) << "showing writes nothing back";
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::staffLineWidth), 150.0);

        d->pageList->setCurrentRow(measurePage);
        type(d->measureSpacing, "0.5");
        // 0.5 lies below the minimum of 1, and typing it must never bring a smaller number into
        // the style.
        EXPECT_GE(styleDouble(score, Sid::measureSpacing), 1.0);
        EXPECT_EQ(d->measureSpacing->minimum(), 1.0);
        EXPECT_EQ(d->measureSpacing->decimals(), 3);
        EXPECT_EQ(d->clefBarlineDistance->singleStep(), 0.01);
        EXPECT_EQ(d->barWidth->suffix(), "sp");
        // The spacing has no unit, unlike the widths and distances given in sp.
        EXPECT_EQ(d->measureSpacing->suffix(), "");

        EXPECT_EQ(d->resetMeasureSpacing->accessibleName(), "Reset 'Spacing' value");
        EXPECT_EQ(d->resetClefKeyRightMargin->accessibleName(), "Reset 'Clef/Key right margin' value");
        EXPECT_EQ(d->resetBarWidth->accessibleName(), "Reset 'Thin barline thickness' value");
        EXPECT_EQ(d->resetShowRepeatBarTips->accessibleName(),
                  "Reset 'Show repeat barline tips (\"winged\" repeats)' value");
        EXPECT_EQ(d->resetBarWidth->toolTip(), "Reset to default");
        cancel(d);
    });
    // Neither the clamped display nor Cancel may touch the values that were set before the dialog
    // opened.
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::minMeasureWidth), 1.0);
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::staffLineWidth), 150.0);
}

// Loading a font's values moves the bar line distances; their boxes show the
// new values and their resets come on.
TEST_F(StyleMeasurePagesTest, FontValuesShowOnTheBarlinePageWithTheirResets)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        // Ticked before the font is picked, so that the choice of font is made with the option
        // already on.
        d->optimizeStyleCheckbox->setChecked(true);
        d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Bravura"));
        d->pageList->setCurrentRow(barlinePage);
        const std::pair<QDoubleSpinBox*, QToolButton*> rows[] = {
            { d->endBarDistance, d->resetEndBarDistance },
            { d->doubleBarDistance, d->resetDoubleBarDistance },
            { d->repeatBarlineDotSeparation, d->resetRepeatBarlineDotSeparation },
        };
        // Runs parallel to the rows above: entry i of both arrays belongs together, so a row added
        // to one needs its id in the other and a new loop bound.
        const Sid ids[] = { Sid::endBarDistance, Sid::doubleBarDistance, Sid::repeatBarlineDotSeparation };
        for (int i = 0; i < 3; ++i) {
            // The box may show a rounded value. With two decimals 0.374 shows as 0.37, which is
            // 0.004 away and still within the tolerance.
            EXPECT_NEAR(rows[i].first->value(), styleDouble(score, ids[i]), 0.005) << CvStyle::valueName(ids[i]);
            EXPECT_EQ(rows[i].second->isEnabled(), !score->style().isDefault(ids[i])) << CvStyle::valueName(ids[i]);
            // The check before this one would also pass if the font left the defaults alone; this
            // one demands that all three values really moved.
            EXPECT_TRUE(rows[i].second->isEnabled()) << CvStyle::valueName(ids[i]);
        }
        cancel(d);
    });
}

}  // namespace tst_editstylemeasurepages
