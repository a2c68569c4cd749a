// Format > Style… on the line pages: hairpins drawn taller from the dialog
// on a laid-out 40-measure score with 20 of them selected, every row storing
// its own id, the line-style and placement lists, their translation in
// place, and the limits of the boxes.

#include <gtest/gtest.h>

#include <map>

#include <QTranslator>

#include "spanners/hairpin.h"
#include "inspector/window/linepanels.h"
#include "stylerows.h"

namespace tst_editstylelinepages {

using namespace Cv;
using namespace CvTest;

// Opens a score, hands the style dialog to a lambda through visit, works its boxes and lists
// there, and compares the score's style, drawing and undo state before, during and after. Tests
// that change values end the lambda with ok or cancel, and the checks behind visit then show what
// lasted. The constants are zero-based rows of the dialog's page list, passed to setCurrentRow or
// to the row table. Moving or inserting a page ahead of them shifts the numbers, and the tests
// would then turn to the wrong page.
constexpr int hairpinPage = 15;
constexpr int voltaPage = 16;
constexpr int ottavaPage = 17;
constexpr int pedalPage = 18;
constexpr int trillPage = 19;
constexpr int vibratoPage = 20;
constexpr int bendPage = 21;
constexpr int textLinePage = 22;
constexpr int systemTextLinePage = 23;

// Adds a score with hairpins to the shared fixture. Only the test that measures drawn heights
// calls openHairpins; the others call openRoad and leave the hairpins list empty.
class StyleLinePagesTest : public StyleRoad
{
protected:
    // The long score with lyrics, crescendo hairpins over the odd measures
    // 1 to 39 of the first staff.
    void openHairpins()
    {
        // Odd measures start a hairpin and even ones end it, so the one begun in measure 1 ends in
        // measure 2, and 40 measures give 20 hairpins.
        std::map<int, QString> voice;
        for (int m = 1; m <= 40; ++m) {
            voice[m] = m % 2 ? lpStart("HairPin", "<subtype>0</subtype>") : lpEnd("HairPin");
        }
        // Lyrics are switched on in this score, whose test also changes the minimum length of the
        // lyrics dashes.
        LongScore spec;
        spec.lyrics = true;
        score = openWritten("hairpins.cvcx", lpScoreXml(spec, voice));
        // A fatal assertion returns only from this helper, not from the test that called it, so
        // the caller has to wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        // The map can hold spanners of other kinds, so the type is checked before the unchecked
        // static_cast. The order of the map becomes the order of the list, which later comparisons
        // by index rely on.
        for (const auto& i : score->spannerMap().map()) {
            if (i.second->type() == ElementType::HAIRPIN) {
                hairpins.push_back(static_cast<Hairpin*>(i.second));
            }
        }
        // The tests index the height vectors side by side, so a wrong number of hairpins must stop
        // the setup here.
        ASSERT_EQ(hairpins.size(), 20u);
    }
    // Reads the height afresh from the first segment of each hairpin, so the same list can be
    // measured again after every layout. A hairpin without a segment gives -1.0 instead of being
    // skipped, which keeps index i on the same hairpin in each vector.
    static std::vector<double> heights(const std::vector<Hairpin*>& l)
    {
        std::vector<double> h;
        for (Hairpin* p : l) {
            h.push_back(p->frontSegment() ? p->frontSegment()->bbox().height() : -1.0);
        }
        return h;
    }
    // Collects in the same way as openHairpins, but for a score passed in. The reopened score has
    // its own hairpin objects, so the fixture's list can't be used for it.
    static std::vector<Hairpin*> hairpinsOf(Score* s)
    {
        std::vector<Hairpin*> l;
        for (const auto& i : s->spannerMap().map()) {
            if (i.second->type() == ElementType::HAIRPIN) {
                l.push_back(static_cast<Hairpin*>(i.second));
            }
        }
        return l;
    }

    // Borrowed pointers into the score; the fixture never deletes them, and they are of use only
    // while that score lives.
    std::vector<Hairpin*> hairpins;
};

// Changes one value on each of two pages, then follows both through the open dialog, OK, the saved
// file and a single undo.
TEST_F(StyleLinePagesTest, TallerHairpinsWithTwentySelectedAreDrawnBeforeOkAndAreOneUndoStepThatSurvivesTheFile)
{
    // Without this wrapper a failed setup would let the test run on with a null score or too few
    // hairpins.
    ASSERT_NO_FATAL_FAILURE(openHairpins());
    score->deselectAll();
    for (Hairpin* h : hairpins) {
        // ADD lets each segment join those already selected. The selection was cleared first, so
        // exactly 20 elements are expected.
        score->select(h->frontSegment(), SelectType::ADD, 0);
    }
    // A copy, so that the check after the dialog asks the elements selected at the start and not
    // whatever the selection holds by then.
    const std::vector<Element*> selected(score->selection().elements().begin(), score->selection().elements().end());
    ASSERT_EQ(selected.size(), 20u);
    const std::vector<double> before = heights(hairpins);
    const double height = score->style().value(Sid::hairpinHeight).toDouble();
    const double dash = score->style().value(Sid::lyricsDashMinLength).toDouble();
    // Pins the default, because the text typed below is its double: 2 * 1.15 = 2.30. With another
    // default the growth factor of 1.6 would no longer fit.
    ASSERT_DOUBLE_EQ(height, 1.15);
    // Counted before the dialog opens, so that everything done in it falls into the difference
    // checked afterwards.
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Hairpins"));
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageHairpins);
        EXPECT_EQ(labelOf(d->hairpinHeight), "Height:");
        EXPECT_DOUBLE_EQ(d->hairpinHeight->value(), height);
        type(d->hairpinHeight, "2.30");
        // Measured while the dialog is still open, which shows that typing alone lays the score
        // out again.
        const std::vector<double> now = heights(hairpins);
        for (size_t i = 0; i < now.size(); ++i) {
            // The style value doubles, but the test asks only for more than 1.6 times the drawn
            // height: a hairpin that was 10 high has to exceed 16.
            EXPECT_GT(now[i], before[i] * 1.6) << "hairpin " << i << " drawn taller before OK";
        }
        // A second value on another page, changed before the same OK, so the single undo step has
        // to cover both pages.
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Lyrics"));
        EXPECT_EQ(labelOf(d->lyricsDashMinLength), "Min. dash length:");
        type(d->lyricsDashMinLength, "0.6");
        ok(d);
    });
    // Two edits on two pages add one step, not two.
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::hairpinHeight).toDouble(), 2.3);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::lyricsDashMinLength).toDouble(), 0.6);
    const std::vector<double> after = heights(hairpins);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_GT(after[i], before[i] * 1.6) << "hairpin " << i;
    }
    // The new layout must leave the selection alone, both in its size and in the flag of each
    // element selected before.
    ASSERT_EQ(score->selection().elements().size(), 20u);
    for (Element* e : selected) {
        EXPECT_TRUE(e->selected());
    }

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // Heights are read from laid-out segments, so the reopened score is laid out before it is
    // measured.
    again->doLayout();
    EXPECT_DOUBLE_EQ(again->style().value(Sid::hairpinHeight).toDouble(), 2.3);
    EXPECT_DOUBLE_EQ(again->style().value(Sid::lyricsDashMinLength).toDouble(), 0.6);
    const std::vector<double> reopened = heights(hairpinsOf(again));
    // Has to hold before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(reopened.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // The reopened score went through the file and a new layout, so its tolerance is wider
        // than the 1e-6 used for the undo below.
        EXPECT_NEAR(reopened[i], after[i], 1e-3) << "hairpin " << i;
    }

    // Triggered once. Both values have to return, which also proves that they share one step.
    getAction("undo")->trigger();
    EXPECT_DOUBLE_EQ(score->style().value(Sid::hairpinHeight).toDouble(), height);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::lyricsDashMinLength).toDouble(), dash);
    const std::vector<double> undone = heights(hairpins);
    for (size_t i = 0; i < undone.size(); ++i) {
        EXPECT_NEAR(undone[i], before[i], 1e-6) << "hairpin " << i;
    }
}

TEST_F(StyleLinePagesTest, EveryRowStoresItsIdAndItsResetFollowsTheDefault)
{
    ASSERT_TRUE(openRoad());
    using E = EditStyle;
    // Each row names its page, its box and reset button as member pointers, the style id, the
    // input and, except for check boxes, the number expected in the style. Member pointers let the
    // table be built before a dialog exists. The inputs of the lists differ from the defaults, for
    // example "Dash-dotted" where a fresh ottava shows "Dashed", since a reset can't be seen to
    // work on a value that is already the default.
    const std::vector<StyleRowCase> rows = {
        listCase(hairpinPage, &E::hairpinPlacement, &E::resetHairpinPlacement, Sid::hairpinPlacement, "Above", 0),
        positionCase(hairpinPage, &E::hairpinPosAbove, &E::resetHairpinPosAbove, Sid::hairpinPosAbove, -3.5),
        positionCase(hairpinPage, &E::hairpinPosBelow, &E::resetHairpinPosBelow, Sid::hairpinPosBelow, 4),
        lengthCase(hairpinPage, &E::hairpinHeight, &E::resetHairpinHeight, Sid::hairpinHeight, "1.5", 1.5),
        lengthCase(hairpinPage, &E::hairpinContinueHeight, &E::resetHairpinContinueHeight, Sid::hairpinContHeight,
                   "0.7", 0.7),
        lengthCase(hairpinPage, &E::autoplaceHairpinDynamicsDistance, &E::resetAutoplaceHairpinDynamicsDistance,
                   Sid::autoplaceHairpinDynamicsDistance, "1.2", 1.2),
        lengthCase(hairpinPage, &E::hairpinLineWidth, &E::resetHairpinLineWidth, Sid::hairpinLineWidth, "0.2", 0.2),
        positionCase(voltaPage, &E::voltaPosAbove, &E::resetVoltaPosAbove, Sid::voltaPosAbove, -5),
        lengthCase(voltaPage, &E::voltaHook, &E::resetVoltaHook, Sid::voltaHook, "3", 3.0),
        lengthCase(voltaPage, &E::voltaLineWidth, &E::resetVoltaLineWidth, Sid::voltaLineWidth, "0.25", 0.25),
        listCase(voltaPage, &E::voltaLineStyle, &E::resetVoltaLineStyle, Sid::voltaLineStyle, "Dotted", 3),
        checkCase(ottavaPage, &E::ottavaNumbersOnly, &E::resetOttavaNumbersOnly, Sid::ottavaNumbersOnly),
        positionCase(ottavaPage, &E::ottavaPosAbove, &E::resetOttavaPosAbove, Sid::ottavaPosAbove, -2.5),
        positionCase(ottavaPage, &E::ottavaPosBelow, &E::resetOttavaPosBelow, Sid::ottavaPosBelow, 3),
        lengthCase(ottavaPage, &E::ottavaHookAbove, &E::resetOttavaHookAbove, Sid::ottavaHookAbove, "1.5", 1.5),
        lengthCase(ottavaPage, &E::ottavaHookBelow, &E::resetOttavaHookBelow, Sid::ottavaHookBelow, "-1.5", -1.5),
        lengthCase(ottavaPage, &E::ottavaLineWidth, &E::resetOttavaLineWidth, Sid::ottavaLineWidth, "0.2", 0.2),
        listCase(ottavaPage, &E::ottavaLineStyle, &E::resetOttavaLineStyle, Sid::ottavaLineStyle, "Dash-dotted", 4),
        listCase(pedalPage, &E::pedalLinePlacement, &E::resetPedalLinePlacement, Sid::pedalPlacement, "Above", 0),
        positionCase(pedalPage, &E::pedalLinePosAbove, &E::resetPedalLinePosAbove, Sid::pedalPosAbove, -1.5),
        positionCase(pedalPage, &E::pedalLinePosBelow, &E::resetPedalLinePosBelow, Sid::pedalPosBelow, 3.5),
        lengthCase(pedalPage, &E::pedalLineWidth, &E::resetPedalLineWidth, Sid::pedalLineWidth, "0.3", 0.3),
        listCase(pedalPage, &E::pedalLineStyle, &E::resetPedalLineStyle, Sid::pedalLineStyle, "Dash-dot-dotted", 5),
        listCase(trillPage, &E::trillLinePlacement, &E::resetTrillLinePlacement, Sid::trillPlacement, "Below", 1),
        positionCase(trillPage, &E::trillLinePosAbove, &E::resetTrillLinePosAbove, Sid::trillPosAbove, -1),
        positionCase(trillPage, &E::trillLinePosBelow, &E::resetTrillLinePosBelow, Sid::trillPosBelow, 2.5),
        listCase(vibratoPage, &E::vibratoLinePlacement, &E::resetVibratoLinePlacement, Sid::vibratoPlacement, "Below",
                 1),
        positionCase(vibratoPage, &E::vibratoLinePosAbove, &E::resetVibratoLinePosAbove, Sid::vibratoPosAbove, -2),
        positionCase(vibratoPage, &E::vibratoLinePosBelow, &E::resetVibratoLinePosBelow, Sid::vibratoPosBelow, 2),
        lengthCase(bendPage, &E::bendLineWidth, &E::resetBendLineWidth, Sid::bendLineWidth, "0.3", 0.3),
        lengthCase(bendPage, &E::bendArrowWidth, &E::resetBendArrowWidth, Sid::bendArrowWidth, "0.8", 0.8),
        listCase(textLinePage, &E::textLinePlacement, &E::resetTextLinePlacement, Sid::textLinePlacement, "Below", 1),
        positionCase(textLinePage, &E::textLinePosAbove, &E::resetTextLinePosAbove, Sid::textLinePosAbove, -1.5),
        positionCase(textLinePage, &E::textLinePosBelow, &E::resetTextLinePosBelow, Sid::textLinePosBelow, 1.5),
        listCase(systemTextLinePage, &E::systemTextLinePlacement, &E::resetSystemTextLinePlacement,
                 Sid::systemTextLinePlacement, "Below", 1),
        positionCase(systemTextLinePage, &E::systemTextLinePosAbove, &E::resetSystemTextLinePosAbove,
                     Sid::systemTextLinePosAbove, -2.5),
        positionCase(systemTextLinePage, &E::systemTextLinePosBelow, &E::resetSystemTextLinePosBelow,
                     Sid::systemTextLinePosBelow, 2.5),
    };
    // Taken before any row is touched and compared after OK, so the rows must have been brought
    // back to their starting values completely, with nothing else changed on the way.
    const QByteArray untouched = styleBytes(score);
    visit([&](EditStyle* d) {
        checkStyleRows(d, score, rows);
        EXPECT_EQ(d->resetHairpinHeight->accessibleName(), "Reset 'Height' value");
        EXPECT_EQ(d->resetHairpinHeight->toolTip(), "Reset to default");
        EXPECT_EQ(d->resetOttavaNumbersOnly->accessibleName(), "Reset 'Numbers only' value");
        // Both hook rows carry the same label, so their reset buttons share one accessible name.
        EXPECT_EQ(d->resetOttavaHookAbove->accessibleName(), "Reset 'Hook height' value");
        EXPECT_EQ(d->resetOttavaHookBelow->accessibleName(), "Reset 'Hook height' value");
        EXPECT_EQ(d->resetBendArrowWidth->accessibleName(), "Reset 'Arrow width' value");
        EXPECT_EQ(labelOf(d->voltaPosAbove), "Position:");
        EXPECT_EQ(labelOf(d->hairpinLineWidth), "Line thickness:");
        ok(d);
    });
    EXPECT_EQ(styleBytes(score), untouched);
}

// The lists show a value by their items' values; one no item carries shows
// no item and stays in the style until the user picks one.
TEST_F(StyleLinePagesTest, ListsShowTheirValuesAndKeepAnUnknownOne)
{
    ASSERT_TRUE(openRoad());
    // No item carries these values: the line styles run from 1 to 5 and the placements are 0 and
    // 1. They are set before the dialog opens, so it meets them while filling its lists.
    setStyle(score, Sid::voltaLineStyle, 0);
    setStyle(score, Sid::hairpinPlacement, 7);
    visit([&](EditStyle* d) {
        for (QComboBox* list : { d->voltaLineStyle, d->ottavaLineStyle, d->pedalLineStyle }) {
            ASSERT_EQ(list->count(), 5);
            for (int i = 0; i < 5; ++i) {
                // An item's value is its index plus one, so "Dotted" at index 2 stands for 3. Code
                // that stored the index instead of the item data would be off by one.
                EXPECT_EQ(list->itemData(i).toInt(), i + 1);
            }
            EXPECT_EQ(list->itemText(0), "Continuous");
            EXPECT_EQ(list->itemText(4), "Dash-dot-dotted");
        }
        EXPECT_EQ(d->ottavaLineStyle->currentText(), "Dashed") << "a fresh style's ottava";
        EXPECT_EQ(d->pedalLineStyle->currentText(), "Continuous");
        // Index -1 is how a QComboBox says that no item is current.
        EXPECT_EQ(d->voltaLineStyle->currentIndex(), -1);
        EXPECT_EQ(d->hairpinPlacement->currentIndex(), -1);
        // The value 0 isn't the default, so the reset is offered even though the list shows no
        // item.
        EXPECT_TRUE(d->resetVoltaLineStyle->isEnabled());
        for (QComboBox* list : { d->hairpinPlacement, d->pedalLinePlacement, d->trillLinePlacement,
                                 d->vibratoLinePlacement, d->textLinePlacement, d->systemTextLinePlacement }) {
            ASSERT_EQ(list->count(), 2) << list->objectName().toStdString();
            EXPECT_EQ(list->itemText(0), "Above");
            EXPECT_EQ(list->itemData(0).toInt(), 0);
            EXPECT_EQ(list->itemText(1), "Below");
            EXPECT_EQ(list->itemData(1).toInt(), 1);
        }
        EXPECT_EQ(d->trillLinePlacement->currentText(), "Above");
        // Showing index -1 must not reach the style as a value; the 0 and the 7 are still there.
        EXPECT_EQ(score->style().value(Sid::voltaLineStyle).toInt(), 0) << "showing writes nothing back";
        EXPECT_EQ(score->style().value(Sid::hairpinPlacement).toInt(), 7);
        // Once an item is picked, its value replaces the unknown one at once, here 0 by 3, before
        // OK.
        d->pageList->setCurrentRow(voltaPage);
        d->voltaLineStyle->setCurrentIndex(d->voltaLineStyle->findText("Dotted"));
        EXPECT_EQ(score->style().value(Sid::voltaLineStyle).toInt(), 3);
        ok(d);
    });
    // OK keeps the new volta value but must not tidy up the placement, which nobody picked: the 7
    // outlives the dialog.
    EXPECT_EQ(score->style().value(Sid::hairpinPlacement).toInt(), 7);
}

// A translator that gives the line pages' lists German words.
class GermanLists : public QTranslator
{
public:
    // Matches the context as well as the source text, since the lists draw their words from
    // different contexts. An empty result tells Qt that there is no translation here, so it goes
    // on to other translators and in the end to the source text.
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int = -1) const override
    {
        const QString c(context);
        const QString s(source);
        if (c == "EditStyleBase" && s == "Dashed") {
            return "Gestrichelt";
        }
        if (c == "EditStyleBase" && s == "Dotted") {
            return "Gepunktet";
        }
        if (c == "Cv::EditStyle" && s == "Above") {
            return "Oberhalb";
        }
        if (c == "Cv::EditStyle" && s == "Below") {
            return "Unterhalb";
        }
        if (c == "Cv::EditStyle" && s == "Ratio") {
            return "Verhältnis";
        }
        // "None" is translated only with this disambiguation, so that the same word in another
        // list stays English. A null disambiguation becomes a null QString and doesn't match.
        if (c == "Cv::EditStyle" && s == "None" && QString(disambiguation) == "no tuplet bracket type") {
            return "Keine Klammer";
        }
        if (c == "Direction" && s == "Down") {
            return "Abwärts";
        }
        return QString();
    }
    // A QTranslator with no loaded file counts as empty, and Qt sends no language change when an
    // empty one is installed. Without this override the dialog would never be told to translate
    // itself again.
    bool isEmpty() const override { return false; }
};

TEST_F(StyleLinePagesTest, ALanguageChangeRetranslatesTheListsInPlaceAndChangesNoValue)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(voltaPage);
        d->voltaLineStyle->setCurrentIndex(d->voltaLineStyle->findText("Dotted"));
        d->pageList->setCurrentRow(12);
        d->tupletDirection->setCurrentIndex(d->tupletDirection->findText("Down"));
        d->tupletNumberType->setCurrentIndex(d->tupletNumberType->findText("Ratio"));
        d->tupletBracketType->setCurrentIndex(d->tupletBracketType->findText("None"));
        // Taken after the choices above, so the later comparisons see only what the language
        // change does.
        const QByteArray chosen = styleBytes(score);
        // Counts the commands inside the undo step that is still open, as edits made in the dialog
        // would land there before OK. With no open step both this and the later reading give -1.
        const int steps = score->undoStack()->current() ? score->undoStack()->current()->childCount() : -1;

        GermanLists german;
        qApp->installTranslator(&german);
        // The application posts the language change to its windows, so the events must be
        // processed before the texts are read.
        QApplication::processEvents();
        EXPECT_EQ(d->voltaLineStyle->currentText(), "Gepunktet");
        // Only the text has changed; the current item still carries 3.
        EXPECT_EQ(d->voltaLineStyle->currentData().toInt(), 3);
        EXPECT_EQ(d->ottavaLineStyle->currentText(), "Gestrichelt");
        EXPECT_EQ(d->ottavaLineStyle->itemText(0), "Continuous") << "untranslated items stay";
        EXPECT_EQ(d->hairpinPlacement->currentText(), "Unterhalb");
        EXPECT_EQ(d->trillLinePlacement->currentText(), "Oberhalb");
        EXPECT_EQ(d->tupletDirection->currentText(), "Abwärts");
        EXPECT_EQ(d->tupletNumberType->currentText(), "Verhältnis");
        EXPECT_EQ(d->tupletBracketType->currentText(), "Keine Klammer");
        // Shows that the disambiguation is respected: the bracket list's "None" was translated,
        // this one was not.
        EXPECT_EQ(d->tupletNumberType->itemText(2), "None") << "the number type's None is another text";
        EXPECT_EQ(styleBytes(score), chosen) << "no style value changes";
        // A list that was cleared and filled again could have stored a value in between; an equal
        // count rules out an extra command even if the final bytes match.
        EXPECT_EQ(score->undoStack()->current() ? score->undoStack()->current()->childCount() : -1, steps);

        // The translator is local to this lambda, so it is taken out again before it goes away.
        // The lists must also find their way back from German to the source texts.
        qApp->removeTranslator(&german);
        QApplication::processEvents();
        EXPECT_EQ(d->voltaLineStyle->currentText(), "Dotted");
        EXPECT_EQ(d->tupletDirection->currentText(), "Down");
        EXPECT_EQ(styleBytes(score), chosen);
        cancel(d);
    });
}

TEST_F(StyleLinePagesTest, BoxesKeepTheirLimitsAndAValueBeyondIsShownClampedButKept)
{
    ASSERT_TRUE(openRoad());
    // Above the box's maximum of 10, so the box can show only 10 while the style holds 12.
    setStyle(score, Sid::bendLineWidth, QVariant::fromValue(Spatium(12.0)));
    visit([&](EditStyle* d) {
        // The default is negative. A box with a minimum of 0 would show 0 here and could not hold
        // the default at all.
        EXPECT_DOUBLE_EQ(d->ottavaHookBelow->value(), -1.0) << "the default hook below shows";
        EXPECT_DOUBLE_EQ(d->ottavaHookBelow->minimum(), -99.99);
        EXPECT_DOUBLE_EQ(d->ottavaHookBelow->maximum(), 99.99);
        EXPECT_FALSE(d->resetOttavaHookBelow->isEnabled()) << "and can be kept";
        EXPECT_DOUBLE_EQ(d->bendLineWidth->value(), 10.0);
        EXPECT_DOUBLE_EQ(score->style().value(Sid::bendLineWidth).toDouble(), 12.0) << "not written back";
        EXPECT_DOUBLE_EQ(d->bendArrowWidth->maximum(), 10.0);
        EXPECT_DOUBLE_EQ(d->bendArrowWidth->minimum(), 0.0);
        EXPECT_DOUBLE_EQ(d->hairpinLineWidth->singleStep(), 0.01);
        EXPECT_EQ(d->hairpinHeight->suffix(), "sp");
        EXPECT_DOUBLE_EQ(d->hairpinPosAbove->yVal->minimum(), -999.0);
        EXPECT_DOUBLE_EQ(d->hairpinPosAbove->yVal->maximum(), 999.99);
        EXPECT_EQ(d->hairpinPosAbove->yVal->suffix(), "sp");
        // isVisibleTo asks whether the button would show if the dialog did. It tells a button that
        // was hidden on purpose from one that is merely out of sight.
        EXPECT_FALSE(d->hairpinPosAbove->hRaster->isVisibleTo(d));
        d->pageList->setCurrentRow(ottavaPage);
        type(d->ottavaHookBelow, "-2.5");
        EXPECT_DOUBLE_EQ(score->style().value(Sid::ottavaHookBelow).toDouble(), -2.5);
        cancel(d);
    });
    // Cancel takes back the -2.5 typed in the dialog but not the 12, which was set before it
    // opened.
    EXPECT_DOUBLE_EQ(score->style().value(Sid::bendLineWidth).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(score->style().value(Sid::ottavaHookBelow).toDouble(), -1.0);
}

}  // namespace tst_editstylelinepages
