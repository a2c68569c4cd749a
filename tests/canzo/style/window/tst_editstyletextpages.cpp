// Format > Style… on the pages of articulations, fermatas, staff and tempo
// texts, lyrics, dynamics and rehearsal marks: every row storing its own
// id, the defaults a fresh score shows, the percentages and the rule that
// keeps the lyrics dash lengths from crossing.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>

#include "stylerows.h"

namespace tst_editstyletextpages {

using namespace Cv;
using namespace CvTest;

// Checks the text pages in three ways: a table of edits and resets run over all their rows, a look
// at what an unedited score shows, and a series of lengths typed into the two lyrics dash fields.
// Widgets and stored style values are compared side by side, because many fields show another form
// of what is stored, such as 80 for 0.8. The constants are page numbers, used both for the row in
// the page list and for the index in the page stack, so the two orders have to agree.
constexpr int hairpinPage = 15;
constexpr int articulationsPage = 24;
constexpr int fermatasPage = 25;
constexpr int staffTextPage = 26;
constexpr int tempoTextPage = 27;
constexpr int lyricsPage = 28;
constexpr int dynamicsPage = 29;
constexpr int rehearsalMarksPage = 30;

using StyleTextPagesTest = StyleRoad;

TEST_F(StyleTextPagesTest, EveryRowStoresItsIdAndItsResetFollowsTheDefault)
{
    ASSERT_TRUE(openRoad());
    using E = EditStyle;
    // An alignment joins a horizontal and a vertical flag. A click on the horizontal centre button
    // is expected to replace LEFT and to keep BASELINE, which is the vertical half of the default.
    const QVariant centred = QVariant::fromValue(Align::HCENTER | Align::BASELINE);
    // A row names its page, field, reset button and style id, then the input and the value
    // expected in the style. Percent fields store a fraction, so "120" becomes 1.2 and a line
    // height of "80" becomes 0.8. The dash lengths move away from each other, the minimum from 0.4
    // down to 0.3 and the maximum from 0.8 up to 0.9, so the rule against crossing corrects
    // neither. Lyrics choose "Above" because "Below" is their default and would change nothing.
    const std::vector<StyleRowCase> rows = {
        lengthCase(articulationsPage, &E::propertyDistanceHead, &E::resetPropertyDistanceHead,
                   Sid::propertyDistanceHead, "1.5", 1.5),
        lengthCase(articulationsPage, &E::propertyDistanceStem, &E::resetPropertyDistanceStem,
                   Sid::propertyDistanceStem, "2", 2.0),
        lengthCase(articulationsPage, &E::propertyDistance, &E::resetPropertyDistance, Sid::propertyDistance, "0.5",
                   0.5),
        percentCase(articulationsPage, &E::articulationMag, &E::resetArticulationMag, Sid::articulationMag, "120",
                    1.2),
        positionCase(fermatasPage, &E::fermataPosAbove, &E::resetFermataPosAbove, Sid::fermataPosAbove, -1),
        positionCase(fermatasPage, &E::fermataPosBelow, &E::resetFermataPosBelow, Sid::fermataPosBelow, 1),
        lengthCase(fermatasPage, &E::fermataMinDistance, &E::resetFermataMinDistance, Sid::fermataMinDistance, "0.6",
                   0.6),
        listCase(staffTextPage, &E::staffTextPlacement, &E::resetStaffTextPlacement, Sid::staffTextPlacement,
                 "Below", 1),
        positionCase(staffTextPage, &E::staffTextPosAbove, &E::resetStaffTextPosAbove, Sid::staffTextPosAbove, -2),
        positionCase(staffTextPage, &E::staffTextPosBelow, &E::resetStaffTextPosBelow, Sid::staffTextPosBelow, 3),
        lengthCase(staffTextPage, &E::staffTextMinDistance, &E::resetStaffTextMinDistance, Sid::staffTextMinDistance,
                   "-1.5", -1.5),
        listCase(tempoTextPage, &E::tempoTextPlacement, &E::resetTempoTextPlacement, Sid::tempoPlacement, "Below", 1),
        positionCase(tempoTextPage, &E::tempoTextPosAbove, &E::resetTempoTextPosAbove, Sid::tempoPosAbove, -3),
        positionCase(tempoTextPage, &E::tempoTextPosBelow, &E::resetTempoTextPosBelow, Sid::tempoPosBelow, 4),
        lengthCase(tempoTextPage, &E::tempoTextMinDistance, &E::resetTempoTextMinDistance, Sid::tempoMinDistance, "1",
                   1.0),
        listCase(lyricsPage, &E::lyricsPlacement, &E::resetLyricsPlacement, Sid::lyricsPlacement, "Above", 0),
        positionCase(lyricsPage, &E::lyricsPosAbove, &E::resetLyricsPosAbove, Sid::lyricsPosAbove, -3),
        positionCase(lyricsPage, &E::lyricsPosBelow, &E::resetLyricsPosBelow, Sid::lyricsPosBelow, 4),
        lengthCase(lyricsPage, &E::lyricsLineHeight, &E::resetLyricsLineHeight, Sid::lyricsLineHeight, "80", 0.8),
        lengthCase(lyricsPage, &E::lyricsMinTopDistance, &E::resetLyricsMinTopDistance, Sid::lyricsMinTopDistance,
                   "1.5", 1.5),
        lengthCase(lyricsPage, &E::lyricsMinBottomDistance, &E::resetLyricsMinBottomDistance,
                   Sid::lyricsMinBottomDistance, "-2.5", -2.5),
        lengthCase(lyricsPage, &E::lyricsMinDistance, &E::resetLyricsMinDistance, Sid::lyricsMinDistance, "0.5", 0.5),
        checkCase(lyricsPage, &E::lyricsAlignVerseNumber, &E::resetLyricsAlignVerseNumber,
                  Sid::lyricsAlignVerseNumber),
        lengthCase(lyricsPage, &E::lyricsDashMinLength, &E::resetLyricsDashMinLength, Sid::lyricsDashMinLength,
                   "0.3", 0.3),
        lengthCase(lyricsPage, &E::lyricsDashMaxLength, &E::resetLyricsDashMaxLength, Sid::lyricsDashMaxLength,
                   "0.9", 0.9),
        lengthCase(lyricsPage, &E::lyricsDashMaxDistance, &E::resetLyricsDashMaxDistance, Sid::lyricsDashMaxDistance,
                   "20", 20.0),
        lengthCase(lyricsPage, &E::lyricsDashLineThickness, &E::resetLyricsDashLineThickness,
                   Sid::lyricsDashLineThickness, "0.2", 0.2),
        lengthCase(lyricsPage, &E::lyricsDashPad, &E::resetLyricsDashPad, Sid::lyricsDashPad, "0.1", 0.1),
        lengthCase(lyricsPage, &E::lyricsDashYposRatio, &E::resetLyricsDashYposRatio, Sid::lyricsDashYposRatio, "0.5",
                   0.5),
        checkCase(lyricsPage, &E::lyricsDashForce, &E::resetLyricsDashForce, Sid::lyricsDashForce),
        lengthCase(lyricsPage, &E::lyricsLineThickness, &E::resetLyricsLineThickness, Sid::lyricsLineThickness,
                   "0.2", 0.2),
        lengthCase(lyricsPage, &E::lyricsMelismaPad, &E::resetLyricsMelismaPad, Sid::lyricsMelismaPad, "0.2", 0.2),
        { "lyricsMelismaAlign", lyricsPage, Sid::lyricsMelismaAlign,
          [](EditStyle* d) { d->lyricsMelismaAlign->alignHCenter->click(); }, centred, &E::resetLyricsMelismaAlign },
        listCase(dynamicsPage, &E::dynamicsPlacement, &E::resetDynamicsPlacement, Sid::dynamicsPlacement, "Above", 0),
        positionCase(dynamicsPage, &E::dynamicsPosAbove, &E::resetDynamicsPosAbove, Sid::dynamicsPosAbove, -2),
        positionCase(dynamicsPage, &E::dynamicsPosBelow, &E::resetDynamicsPosBelow, Sid::dynamicsPosBelow, 3),
        lengthCase(dynamicsPage, &E::dynamicsMinDistance, &E::resetDynamicsMinDistance, Sid::dynamicsMinDistance,
                   "0.8", 0.8),
        listCase(rehearsalMarksPage, &E::rehearsalMarkPlacement, &E::resetRehearsalMarkPlacement,
                 Sid::rehearsalMarkPlacement, "Below", 1),
        positionCase(rehearsalMarksPage, &E::rehearsalMarkPosAbove, &E::resetRehearsalMarkPosAbove,
                     Sid::rehearsalMarkPosAbove, -4),
        positionCase(rehearsalMarksPage, &E::rehearsalMarkPosBelow, &E::resetRehearsalMarkPosBelow,
                     Sid::rehearsalMarkPosBelow, 5),
        lengthCase(rehearsalMarksPage, &E::rehearsalMarkMinDistance, &E::resetRehearsalMarkMinDistance,
                   Sid::rehearsalMarkMinDistance, "1.5", 1.5),
    };
    // Taken before the dialog opens, so that the comparison after OK covers the whole style and
    // not just the ids in the table.
    const QByteArray untouched = styleBytes(score);
    visit([&](EditStyle* d) {
        checkStyleRows(d, score, rows);
        EXPECT_EQ(labelOf(d->lyricsMelismaAlign), "Align:");
        EXPECT_EQ(d->resetLyricsLineHeight->accessibleName(), "Reset 'Line height' value");
        EXPECT_EQ(d->resetLyricsDashForce->accessibleName(), "Reset 'Always force dash' value");
        EXPECT_EQ(d->resetStaffTextMinDistance->accessibleName(), "Reset 'Autoplace min. distance' value");
        EXPECT_EQ(d->resetStaffTextMinDistance->toolTip(), "Reset to default");
        EXPECT_EQ(d->resetArticulationMag->toolTip(), "") << "the articulation page's resets have none";
        EXPECT_EQ(d->resetArticulationMag->accessibleName(), "Reset 'Articulation size' value");
        ok(d);
    });
    // With the rows reset to their defaults, OK has to leave the style byte for byte as it was. A
    // reset that brought back a slightly different value, or an edit that also reached another id,
    // would show here.
    EXPECT_EQ(styleBytes(score), untouched);
}

TEST_F(StyleTextPagesTest, AFreshScoreShowsTheDefaultPlacementsPositionsAndPercentages)
{
    ASSERT_TRUE(openRoad());
    // Differs from both the default and the 80 typed later. The percent text can therefore be
    // checked, and the cancel at the end has to bring back the score's own value rather than a
    // default.
    setStyle(score, Sid::lyricsLineHeight, 1.5);
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Hairpins"));
        EXPECT_EQ(d->pageStack->currentIndex(), hairpinPage);
        EXPECT_EQ(d->hairpinPlacement->currentText(), "Below");
        EXPECT_EQ(d->hairpinPosAbove->offset(), QPointF(0, -2));
        EXPECT_EQ(d->hairpinPosBelow->offset(), QPointF(0, 2));
        EXPECT_EQ(d->trillLinePlacement->currentText(), "Above");
        EXPECT_EQ(d->staffTextPosBelow->offset(), QPointF(0, 2.5));
        EXPECT_DOUBLE_EQ(d->staffTextMinDistance->value(), 0.5);
        EXPECT_DOUBLE_EQ(d->fermataMinDistance->value(), 0.4);
        EXPECT_EQ(d->lyricsPlacement->currentText(), "Below");
        EXPECT_TRUE(d->lyricsDashForce->isChecked());
        // The one stored value has to be split over two groups of buttons: LEFT presses the button
        // for the horizontal side and BASELINE the one for the vertical side.
        EXPECT_EQ(d->lyricsMelismaAlign->align(), Align::LEFT | Align::BASELINE);
        EXPECT_TRUE(d->lyricsMelismaAlign->alignLeft->isChecked());
        EXPECT_TRUE(d->lyricsMelismaAlign->alignBaseline->isChecked());
        // The data of an entry is the number the style stores, and here it equals the entry's
        // index: 0 for "Above" and 1 for "Below". The table in the first test relies on the same
        // numbers.
        for (QComboBox* list : { d->staffTextPlacement, d->tempoTextPlacement, d->dynamicsPlacement,
                                 d->rehearsalMarkPlacement, d->lyricsPlacement }) {
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->itemData(0).toInt(), 0);
            EXPECT_EQ(list->itemData(1).toInt(), 1);
        }

        // The box counts in whole percent while the style holds a factor, so 100 here stands for a
        // stored 1.0, just as the typed 120 is stored as 1.2.
        EXPECT_EQ(d->articulationMag->value(), 100);
        EXPECT_EQ(d->articulationMag->suffix(), "%");
        EXPECT_EQ(d->articulationMag->singleStep(), 10);
        EXPECT_EQ(d->articulationMag->maximum(), 300);
        // 1.5 times 100, shown with two decimals and the sign.
        EXPECT_EQ(d->lyricsLineHeight->text(), "150.00%");
        // No decimals, which is why the text further down reads "16sp" without a fraction.
        EXPECT_EQ(d->lyricsDashMaxDistance->decimals(), 0);
        EXPECT_DOUBLE_EQ(d->lyricsDashMaxDistance->minimum(), 1.0);
        EXPECT_EQ(d->lyricsDashMaxDistance->text(), "16sp");
        EXPECT_DOUBLE_EQ(d->dynamicsMinDistance->minimum(), 0.0);
        EXPECT_DOUBLE_EQ(d->rehearsalMarkMinDistance->minimum(), -100.0);
        d->pageList->setCurrentRow(lyricsPage);
        type(d->lyricsLineHeight, "80");
        // The value reaches the score as soon as it is typed, before the dialog is closed. Without
        // this check the one after the cancel would also pass if the edit had done nothing.
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsLineHeight), 0.8);
        cancel(d);
    });
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsLineHeight), 1.5);
}

// Minimum 0.4 sp and maximum 0.8 sp: the length typed is corrected to the
// other one when it would cross it; the other never moves.
TEST_F(StyleTextPagesTest, LyricsDashLengthsDoNotCross)
{
    ASSERT_TRUE(openRoad());
    // A case types one length and leaves the other at its default; typeMinimum tells which of the
    // two fields gets the text.
    struct Case {
        const char* what;
        bool typeMinimum;
        const char* text;
        double min, max;  // shown and stored afterwards
    };
    // With 0.4 and 0.8 to start from, a minimum of 1.0 is cut down to 0.8 and a maximum of 0.3 is
    // raised to 0.4. The last two cases type the other length exactly: equal lengths do not count
    // as crossing and stay as typed.
    const Case cases[] = {
        { "minimum above the maximum", true, "1.0", 0.8, 0.8 },
        { "maximum below the minimum", false, "0.3", 0.4, 0.4 },
        { "maximum equal to the minimum", false, "0.4", 0.4, 0.4 },
        { "minimum equal to the maximum", true, "0.8", 0.8, 0.8 },
    };
    visit([&](EditStyle* d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The case before leaves lengths such as 0.8 and 0.8 behind, so both fields go back to
            // their defaults first. The assertions that follow stop the test if a case would start
            // from anything but 0.4 and 0.8.
            d->resetLyricsDashMinLength->click();
            d->resetLyricsDashMaxLength->click();
            ASSERT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMinLength), 0.4);
            ASSERT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMaxLength), 0.8);
            d->pageList->setCurrentRow(lyricsPage);
            type(c.typeMinimum ? d->lyricsDashMinLength : d->lyricsDashMaxLength, c.text);
            // The correction has to reach both places. A field showing 0.8 over a stored 1.0, or
            // the other way round, fails one of the four checks.
            EXPECT_DOUBLE_EQ(d->lyricsDashMinLength->value(), c.min);
            EXPECT_DOUBLE_EQ(d->lyricsDashMaxLength->value(), c.max);
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMinLength), c.min);
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMaxLength), c.max);
        }
        // a reset reloads the fields without the rule: the default minimum
        // may stand above a smaller maximum
        type(d->lyricsDashMaxLength, "0.6");
        // The last case left both lengths at 0.8, so the 0.6 just typed is raised to 0.8 again.
        // Lowering the minimum to 0.5 makes room for the maximum to go down to 0.5 in the next
        // step.
        type(d->lyricsDashMinLength, "0.5");
        type(d->lyricsDashMaxLength, "0.5");
        d->resetLyricsDashMinLength->click();
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMinLength), 0.4);
        // Leaves the minimum away from its default, so that the checks at the end can tell a kept
        // 0.45 from a minimum that was reset or corrected.
        type(d->lyricsDashMinLength, "0.45");
        d->resetLyricsDashMaxLength->click();
        // Goes round the fields and stores a maximum of 0.3 below the minimum of 0.45. Typed into
        // the field, the same number would have been raised to 0.45.
        score->undoChangeStyleVal(Sid::lyricsDashMaxLength, QVariant::fromValue(Spatium(0.3)));
        // Makes the fields read the style again. They have to show 0.45 and 0.3 as they are, and
        // filling them must not write a corrected length back, which the two checks on the stored
        // values prove.
        d->setValues();
        EXPECT_DOUBLE_EQ(d->lyricsDashMinLength->value(), 0.45);
        EXPECT_DOUBLE_EQ(d->lyricsDashMaxLength->value(), 0.3) << "a loaded style shows as stored";
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMinLength), 0.45);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::lyricsDashMaxLength), 0.3);
        cancel(d);
    });
}

}  // namespace tst_editstyletextpages
