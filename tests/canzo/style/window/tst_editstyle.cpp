// Format > Style…: the style dialog over the real window, on a laid-out
// 40-measure score with a transposing clarinet, a piano and two part
// scores. Each change shows in the score at once; a visit is one undo step
// or nothing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include "core/align.h"
#include "core/canzo.h"
#include "core/direction.h"
#include "signatures/key.h"
#include "model/measure.h"
#include "symbols/scorefont.h"
#include "shortcut.h"
#include "core/spatium.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "styleroad.h"
#include "undo/undo.h"

namespace tst_editstyle {

using namespace Cv;
using namespace CvTest;

// Style values equal as the style compares them: numbers and lengths by number.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // The checks run from the specific types to the general ones. Direction, QPointF and Align are
    // compared as themselves before the numeric branch can take a value that merely converts to
    // double. One side having the type is enough to enter a branch: QVariant then converts the
    // other side, and gives a default-constructed value where no conversion exists.
    const int sp = qMetaTypeId<Spatium>();
    const int dir = qMetaTypeId<Direction>();
    if (a.userType() == dir || b.userType() == dir) {
        return a.value<Direction>() == b.value<Direction>();
    }
    if (a.userType() == QMetaType::QPointF || b.userType() == QMetaType::QPointF) {
        return a.toPointF() == b.toPointF();
    }
    if (a.userType() == qMetaTypeId<Align>() || b.userType() == qMetaTypeId<Align>()) {
        return a.value<Align>() == b.value<Align>();
    }
    if (a.userType() == sp || b.userType() == sp || (a.canConvert<double>() && b.canConvert<double>()
                                                      && a.userType() != QMetaType::QString
                                                      && b.userType() != QMetaType::QString)) {
        return a.toDouble() == b.toDouble();
    }
    // Two strings end here, and so does a string against a number: the int 75 turns into "75" and
    // equals the text "75", and both count as true.
    return a.toString() == b.toString() && a.toBool() == b.toBool();
}

using StyleRoadTest = StyleRoad;

TEST_F(StyleRoadTest, FormatStyleOpensOnTheScoreAndASmallStaffShrinksBeforeOk)
{
    ASSERT_TRUE(openRoad());
    // The height is read from the laid-out staff lines, not from the style, so it shows whether a
    // layout has really taken place. The lines are fetched anew on each call, because a layout
    // between two calls may have changed them.
    auto linesHeight = [this](int staff) { return measure(1)->staffLines(staff)->bbox().height(); };
    const double normal = linesHeight(StylePiano);
    ASSERT_GT(normal, 0.0);
    // Heights are compared as ratios to the normal staff, which keeps the numbers free of the
    // score's own scale. The bass staff starts at 0.7 of the piano's upper staff.
    EXPECT_NEAR(linesHeight(StylePianoBass) / normal, 0.7, 0.01);

    visit([&](EditStyle* d) {
        EXPECT_EQ(d->score(), score);
        EXPECT_EQ(d->objectName(), "EditStyle");
        EXPECT_EQ(d->windowTitle(), "Style");
        EXPECT_EQ(d->pageList->count(), 35);
        EXPECT_EQ(d->pageStack->count(), 35);
        EXPECT_EQ(d->pageList->item(2)->text(), "Sizes");
        EXPECT_EQ(d->pageList->item(34)->text(), "Text Styles");
        // Rows count from 0, so row 2 is the third page. Choosing it in the list has to bring up
        // the page of the same index in the stack.
        d->pageList->setCurrentRow(2);
        EXPECT_EQ(d->pageStack->currentWidget(), d->PageSizes);
        EXPECT_EQ(d->resetSmallStaffSize->accessibleName(), "Reset 'Small staff size' value");
        EXPECT_EQ(d->resetSmallStaffSize->toolTip(), "Reset to default");

        // The box holds a percentage and the style a factor: 50 is stored as 50 / 100 = 0.5. The
        // ratio is measured while the dialog is still open, and a tolerance of 0.01 is narrow
        // enough to tell 0.5 from the former 0.7. The normal staff must keep its exact height.
        type(d->smallStaffSize, "50");
        EXPECT_NEAR(linesHeight(StylePianoBass) / normal, 0.5, 0.01) << "the score is laid out at once";
        EXPECT_DOUBLE_EQ(linesHeight(StylePiano), normal);
        ok(d);
    });
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::smallStaffMag), 0.5);
    // A command still open after the dialog has closed would take in the next edit, and one undo
    // would then remove both.
    EXPECT_FALSE(score->undoStack()->active());
}

TEST_F(StyleRoadTest, GraceNoteSizeOnTwentySelectedGraceNotesIsOneUndoStepThatSurvivesTheFile)
{
    ASSERT_TRUE(openRoad());
    // SelectType::ADD extends what is already selected, so the selection is emptied first. A
    // leftover element would upset the exact count checked below.
    score->deselectAll();
    std::vector<Note*> graces;
    for (int m = 1; m <= styleGraces; ++m) {
        Chord* g = graceOf(score, m);
        ASSERT_NE(g, nullptr) << m;
        graces.push_back(g->upNote());
        score->select(g->upNote(), SelectType::ADD, 0);
    }
    ASSERT_EQ(score->selection().elements().size(), size_t(styleGraces));
    // The score is a parameter, not a capture, so that the same measurement serves the edited, the
    // undone and the reopened score. Entry i belongs to measure i + 1, which lets the vectors be
    // compared index by index.
    auto widths = [](Score* s) {
        std::vector<double> w;
        for (int m = 1; m <= styleGraces; ++m) {
            w.push_back(graceOf(s, m)->upNote()->bbox().width());
        }
        return w;
    };
    const std::vector<double> before = widths(score);
    const double mainWidth = chord(1, 0)->upNote()->bbox().width();
    EXPECT_NEAR(before.front() / mainWidth, 0.7, 0.01);
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(2);
        type(d->graceNoteSize, "50");
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::graceNoteMag), 0.5);
    const std::vector<double> after = widths(score);
    for (int i = 0; i < styleGraces; ++i) {
        // Grace notes shrink from 0.7 to 0.5 of a main note, so each width is multiplied by 0.5 /
        // 0.7, about 0.714. A grace note the layout had missed would give 1.0.
        EXPECT_NEAR(after[i] / before[i], 0.5 / 0.7, 0.01) << "measure " << i + 1;
    }
    // The main note must keep exactly its width: the value scales grace notes, not noteheads in
    // general.
    EXPECT_DOUBLE_EQ(chord(1, 0)->upNote()->bbox().width(), mainWidth);
    EXPECT_EQ(score->selection().elements().size(), size_t(styleGraces));
    // These pointers were taken before the visit. The notes therefore have to be the same objects,
    // still selected, after the relayouts the dialog has caused.
    for (Note* n : graces) {
        EXPECT_TRUE(n->selected());
    }

    // the file keeps the spatium to a few decimals
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    // Widths come from bounding boxes, so the reopened score is laid out before it is measured.
    again->doLayout();
    EXPECT_DOUBLE_EQ(styleDouble(again, Sid::graceNoteMag), 0.5);
    const std::vector<double> reopened = widths(again);
    for (int i = 0; i < styleGraces; ++i) {
        EXPECT_NEAR(reopened[i], after[i], 1e-4) << "measure " << i + 1;
    }

    // The reopened score is an object of its own, and the history still belongs to the score in
    // the window. One trigger has to be enough, since the visit counted as one step.
    getAction("undo")->trigger();
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::graceNoteMag), 0.7);
    const std::vector<double> undone = widths(score);
    for (int i = 0; i < styleGraces; ++i) {
        // Undo works on values in memory, without the rounding of the file, so the tolerance here
        // is 1e-6 where the reopened score was allowed 1e-4.
        EXPECT_NEAR(undone[i], before[i], 1e-6) << "measure " << i + 1;
    }
}

// Three changes on the clarinet part: the dialog's score.
void threeChanges(EditStyle* d)
{
    // The changes go through different kinds of widget on three pages: a percentage box that
    // stores 0.55 for 55, a radio button that stores a text, and a length box that stores 9 as it
    // is. Callers rely on these values when they compare the styles afterwards.
    d->pageList->setCurrentRow(2);
    type(d->smallNoteSize, "55");
    d->pageList->setCurrentRow(0);
    d->swingEighth->click();
    d->pageList->setCurrentRow(1);
    // The staff distance box is disabled while the vertical spread is on, so the spread is
    // switched off before anything is typed there. If it is off already, this call changes
    // nothing.
    d->disableVerticalSpread->setChecked(true);
    type(d->staffDistance, "9");
}

TEST_F(StyleRoadTest, OkKeepsTheVisitAsOneUndoStepAlsoInTheParts)
{
    ASSERT_TRUE(openRoad(true));
    // showPart(1) goes with part(0), as the dialog's score() confirms below. The dialog opens on
    // the score in front, so this has to come before the visit.
    showPart(1);
    // The whole style is kept as bytes, so a later comparison also notices values that no line of
    // the test mentions.
    const QByteArray master = styleBytes(score);
    const QByteArray parts[] = { styleBytes(part(0)), styleBytes(part(1)) };
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        EXPECT_EQ(d->score(), part(0));
        threeChanges(d);
        // The copy takes the part's style as it stands at the click, so it comes after the
        // changes. Clicked earlier, it would leave the second part without them.
        d->applyToAllPartsButton()->click();
        ok(d);
    });
    // The edits of the first part and the copy to the second share one step. That is why the
    // single undo below has to bring back both parts byte for byte.
    EXPECT_EQ(undoSteps(), steps + 1);
    for (Score* p : { part(0), part(1) }) {
        EXPECT_DOUBLE_EQ(styleDouble(p, Sid::smallNoteMag), 0.55);
        EXPECT_EQ(p->style().value(Sid::swingUnit).toString(), "eighth");
        EXPECT_DOUBLE_EQ(styleDouble(p, Sid::staffDistance), 9.0);
    }
    EXPECT_EQ(styleBytes(score), master) << "the main score keeps its style";

    getAction("undo")->trigger();
    EXPECT_EQ(styleBytes(part(0)), parts[0]);
    EXPECT_EQ(styleBytes(part(1)), parts[1]);

    // a visit without changes adds nothing
    const int now = undoSteps();
    visit([&](EditStyle* d) { ok(d); });
    EXPECT_EQ(undoSteps(), now);
}

// Every way of leaving without OK takes back changes, resets, the reset of
// all values and the copy to the parts.
TEST_F(StyleRoadTest, LeavingWithoutOkLeavesEveryStyleAndTheHistoryAsBefore)
{
    ASSERT_TRUE(openRoad(true));
    showPart(1);
    // The ways of leaving differ only in this function, so the same edits run before each. Every
    // round takes its own snapshots, in the order main score, first part, second part.
    struct Case {
        const char* name;
        std::function<void(EditStyle*)> leave;
    };
    const Case cases[] = {
        { "Cancel", [](EditStyle* d) { cancel(d); } },
        { "Escape", [](EditStyle* d) { QTest::keyClick(d, Qt::Key_Escape); } },
        { "close button", [](EditStyle* d) { d->close(); } },
    };
    for (const Case& c : cases) {
        const QByteArray before[] = { styleBytes(score), styleBytes(part(0)), styleBytes(part(1)) };
        const int steps = undoSteps();
        visit([&](EditStyle* d) {
            // A failing ASSERT returns from the lambda alone. The comparisons after the visit
            // still run, and the case name in the message tells which way of leaving was tried.
            ASSERT_EQ(d->score(), part(0)) << c.name;
            threeChanges(d);
            // A change followed by its own reset ends at the default but has still passed through
            // the history, so leaving must take back both steps.
            type(d->staffUpperBorder, "9");
            d->resetStaffUpperBorder->click();
            d->applyToAllPartsButton()->click();
            // This shows that the copy really reached the other part. Without it, the comparison
            // after leaving could pass merely because nothing had ever been copied.
            EXPECT_NE(styleBytes(part(1)), before[2]) << c.name;
            d->resetStylesButton->click();
            // The second click follows the reset of all values and so takes the other way, in
            // which the parts are reset instead of receiving a copy. Both have to be undone.
            d->applyToAllPartsButton()->click();
            c.leave(d);
            EXPECT_FALSE(d->isVisible()) << c.name;
        });
        EXPECT_EQ(styleBytes(score), before[0]) << c.name;
        EXPECT_EQ(styleBytes(part(0)), before[1]) << c.name;
        EXPECT_EQ(styleBytes(part(1)), before[2]) << c.name;
        EXPECT_EQ(undoSteps(), steps) << c.name;
        EXPECT_FALSE(score->undoStack()->active()) << c.name;
    }
}

TEST_F(StyleRoadTest, ResetButtonsFollowTheDefaultsAndResetAllKeepsPageAndScoreSettings)
{
    ASSERT_TRUE(openRoad());
    // The values are set in a command of their own, so they are in place and finished before the
    // dialog opens. Page width, spatium, concert pitch and multimeasure rests must outlast the
    // reset of all; staff distance and beam width must not.
    score->startCmd();
    score->undoChangeStyleVal(Sid::pageWidth, 9.0);
    score->undoChangeStyleVal(Sid::spatium, 20.0);
    score->undoChangeStyleVal(Sid::concertPitch, true);
    score->undoChangeStyleVal(Sid::createMultiMeasureRests, true);
    score->undoChangeStyleVal(Sid::staffDistance, QVariant::fromValue(Spatium(9.0)));
    score->undoChangeStyleVal(Sid::beamWidth, QVariant::fromValue(Spatium(0.8)));
    score->endCmd();

    visit([&](EditStyle* d) {
        for (const StyleWidget& sw : d->styleWidgets()) {
            // Some rows have no reset button and hold a null pointer. For the rest the rule is
            // strict: the button is enabled exactly when the stored value differs from the
            // default.
            if (sw.reset) {
                EXPECT_EQ(sw.reset->isEnabled(), !score->style().isDefault(sw.idx)) << CvStyle::valueName(sw.idx);
            }
        }
        EXPECT_TRUE(d->resetStaffDistance->isEnabled());
        EXPECT_FALSE(d->resetStaffUpperBorder->isEnabled());

        // typing the default disables the button, also on a percentage
        d->pageList->setCurrentRow(2);
        type(d->smallNoteSize, "50");
        EXPECT_TRUE(d->resetSmallNoteSize->isEnabled());
        type(d->smallNoteSize, "70");
        EXPECT_FALSE(d->resetSmallNoteSize->isEnabled());
        // The box yields 70 / 100, and this has to count as the default 0.7. A tiny difference
        // would leave the value marked as changed although the user sees the default.
        EXPECT_TRUE(score->style().isDefault(Sid::smallNoteMag));

        // the button stores the default style's value
        d->resetStaffDistance->click();
        EXPECT_TRUE(sameValue(score->style().value(Sid::staffDistance), Canzo::_defaultStyle.value(Sid::staffDistance)));
        EXPECT_FALSE(d->resetStaffDistance->isEnabled());
        EXPECT_DOUBLE_EQ(d->staffDistance->value(), Canzo::_defaultStyle.value(Sid::staffDistance).toDouble());

        d->resetStylesButton->click();
        // Sid is walked by its integer values, with STYLES as the end and not a value itself. The
        // four skipped ids are checked separately below, against the values set before the visit.
        for (int i = 0; i < int(Sid::STYLES); ++i) {
            const Sid idx = Sid(i);
            if (idx == Sid::pageWidth || idx == Sid::spatium || idx == Sid::concertPitch
                || idx == Sid::createMultiMeasureRests) {
                continue;
            }
            EXPECT_TRUE(sameValue(score->style().value(idx), Canzo::_defaultStyle.value(idx))) << CvStyle::valueName(idx);
        }
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::pageWidth), 9.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::spatium), 20.0);
        EXPECT_TRUE(score->style().value(Sid::concertPitch).toBool());
        EXPECT_TRUE(score->style().value(Sid::createMultiMeasureRests).toBool());
        // Resetting reloads the widgets, and the check box must still show the concert pitch that
        // was kept.
        EXPECT_TRUE(d->concertPitch->isChecked());
        // A kept value that differs from its default would enable its button by the rule checked
        // earlier, so this holds only as long as such a value has no reset button.
        for (const StyleWidget& sw : d->styleWidgets()) {
            if (sw.reset) {
                EXPECT_FALSE(sw.reset->isEnabled()) << CvStyle::valueName(sw.idx);
            }
        }
        ok(d);
    });
}

TEST_F(StyleRoadTest, ApplyToAllPartsCopiesAPartsStyleOrResetsEveryPart)
{
    ASSERT_TRUE(openRoad(true));
    // With the main score in front there is no part style to hand on, so the button has to be
    // disabled.
    visit([&](EditStyle* d) { EXPECT_FALSE(d->applyToAllPartsButton()->isEnabled()); });

    showPart(1);
    visit([&](EditStyle* d) {
        EXPECT_TRUE(d->applyToAllPartsButton()->isEnabled());
        d->pageList->setCurrentRow(1);
        d->disableVerticalSpread->setChecked(true);
        type(d->staffDistance, "9");
        d->applyToAllPartsButton()->click();
        ok(d);
    });
    EXPECT_DOUBLE_EQ(styleDouble(part(1), Sid::staffDistance), 9.0);
    // Equal bytes mean that the whole style was copied, not just the staff distance. The main
    // score stays at 6.5 below, because it does not count as a part.
    EXPECT_EQ(styleBytes(part(1)), styleBytes(part(0)));
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::staffDistance), 6.5);

    // the piano part gets its own value, then a reset of all in the visit resets both
    setStyle(part(1), Sid::akkoladeDistance, QVariant::fromValue(Spatium(12.0)));
    visit([&](EditStyle* d) {
        d->resetStylesButton->click();
        d->applyToAllPartsButton()->click();
        ok(d);
    });
    for (Score* p : { part(0), part(1) }) {
        EXPECT_TRUE(p->style().isDefault(Sid::staffDistance));
        EXPECT_TRUE(p->style().isDefault(Sid::akkoladeDistance));
    }
}

TEST_F(StyleRoadTest, WidgetsShowAndStoreValuesByTheirType)
{
    ASSERT_TRUE(openRoad());
    // The boxes are named by pointers to members, since the table is built before a dialog exists.
    // Three of them hold percentages, so "45" is stored as 0.45. The swing ratio is stored
    // unscaled: "75" gives 75.
    struct Typed {
        QSpinBox* EditStyle::*box;
        int page;
        const char* text;
        Sid idx;
        double stored;
    };
    const Typed typed[] = {
        { &EditStyle::smallNoteSize, 2, "70", Sid::smallNoteMag, 0.7 },
        { &EditStyle::smallClefSize, 2, "45", Sid::smallClefMag, 0.45 },
        { &EditStyle::lastSystemFillThreshold, 1, "30", Sid::lastSystemFillLimit, 0.3 },
        { &EditStyle::swingBox, 0, "75", Sid::swingRatio, 75 },
    };
    setStyle(score, Sid::lastSystemFillLimit, 0.85);
    // The list offers three entries and none stands for 5. The dialog must then show no choice at
    // all, index -1, rather than pretend that the first entry is stored.
    setStyle(score, Sid::autoplaceVerticalAlignRange, 5);
    visit([&](EditStyle* d) {
        EXPECT_EQ(d->lastSystemFillThreshold->value(), 85);
        EXPECT_EQ(d->autoplaceVerticalAlignRange->currentIndex(), -1);
        EXPECT_EQ(d->autoplaceVerticalAlignRange->count(), 3);
        // The ratio box is disabled while swing is off, and the last row of the table types into
        // it, so a swing unit is chosen first.
        d->swingEighth->click();
        for (const Typed& t : typed) {
            d->pageList->setCurrentRow(t.page);
            type(d->*t.box, t.text);
            EXPECT_DOUBLE_EQ(styleDouble(score, t.idx), t.stored) << t.text;
        }
        d->autoplaceVerticalAlignRange->setCurrentIndex(d->autoplaceVerticalAlignRange->findText("Measure"));
        EXPECT_EQ(score->style().value(Sid::autoplaceVerticalAlignRange).toInt(), 1);

        // every row's widget fits its value type, and shows the value it stores
        for (const StyleWidget& sw : d->styleWidgets()) {
            const QString type = CvStyle::valueType(sw.idx);
            const QString kind = sw.widget->metaObject()->className();
            static const QMap<QString, QStringList> kinds {
                { "Cv::Spatium", { "QDoubleSpinBox" } },
                { "double", { "QDoubleSpinBox", "QSpinBox" } },
                { "bool", { "QCheckBox", "QGroupBox", "QRadioButton", "QComboBox" } },  // the list: the interpretation
                { "int", { "QComboBox", "QSpinBox", "QButtonGroup" } },
                { "QString", { "QComboBox", "QTextEdit" } },
                { "Cv::Direction", { "QComboBox" } },
                { "QPointF", { "Cv::OffsetSelect" } },
                { "Cv::Align", { "Cv::AlignSelect" } },
            };
            // Looking up a missing key in a constant QMap gives an empty list, which would read as
            // a wrong widget. Stopping here reports the real cause, a value type the table does
            // not know.
            ASSERT_TRUE(kinds.contains(type)) << CvStyle::valueName(sw.idx);
            EXPECT_TRUE(kinds[type].contains(kind)) << CvStyle::valueName(sw.idx) << " " << qPrintable(kind);
            // A percentage multiplies and divides by 100, which suits a plain factor. Lengths,
            // integers and flags must not be shown that way.
            if (sw.showPercent) {
                EXPECT_EQ(type, "double") << CvStyle::valueName(sw.idx);
            }
            EXPECT_TRUE(sameValue(d->getValue(sw.idx), score->style().value(sw.idx))) << CvStyle::valueName(sw.idx);
        }
        ok(d);
    });
}

TEST_F(StyleRoadTest, ReopeningShowsTheStyleAsItIsNowWithOneDialogPerRun)
{
    ASSERT_TRUE(openRoad());
    EditStyle* first = nullptr;
    visit([&](EditStyle* d) {
        // The pointer outlives the visit, so the later visits can tell whether they got the same
        // dialog back. The child count at the end rules out a second dialog kept beside it.
        first = d;
        d->pageList->setCurrentRow(1);
        d->disableVerticalSpread->setChecked(true);
        type(d->staffDistance, "9");
        ok(d);
    });
    EXPECT_TRUE(QSettings().contains("Geometries/EditStyle"));

    // The style changes while the dialog is closed. On reopening, the box must show 11, not the 9
    // typed during the last visit, so the values have to be loaded at each showing.
    setStyle(score, Sid::staffDistance, QVariant::fromValue(Spatium(11.0)));
    visit([&](EditStyle* d) {
        EXPECT_EQ(d, first);
        EXPECT_DOUBLE_EQ(d->staffDistance->value(), 11.0);
        EXPECT_TRUE(d->resetStaffDistance->isEnabled());
    });

    LongScore other;
    MasterScore* second = openWritten("other.cvcx", longScoreXml(other));
    // The dialog works on the window's current score, so the new score must be in front first. The
    // reused dialog then has to switch to it and show its 6.5, with nothing left of the 11 from
    // the first score.
    ASSERT_EQ(window->currentScore(), second);
    visit([&](EditStyle* d) {
        EXPECT_EQ(d, first);
        EXPECT_EQ(d->score(), second);
        EXPECT_DOUBLE_EQ(d->staffDistance->value(), 6.5);
        EXPECT_FALSE(d->resetStaffDistance->isEnabled());
    });
    EXPECT_EQ(window->findChildren<EditStyle*>().size(), 1);
}

TEST_F(StyleRoadTest, FontListsShowTheScoreFontsAndStoreTheirFamilies)
{
    ASSERT_TRUE(openRoad());
    // The name is stored in lower case on purpose. The list has to find "Bravura" for it, yet OK
    // must not replace the stored spelling with the one in the list.
    setStyle(score, Sid::MusicalSymbolFont, "bravura");
    const int steps = undoSteps();
    visit([&](EditStyle* d) {
        QStringList names;
        for (int i = 0; i < d->musicalSymbolFont->count(); ++i) {
            names << d->musicalSymbolFont->itemText(i);
        }
        EXPECT_EQ(names, QStringList({ "Orvane", "Bravura", "Emmentaler", "Gonville", "CantoJazz", "Petaluma" }));
        EXPECT_EQ(d->musicalSymbolFont->currentText(), "Bravura");
        ok(d);
    });
    EXPECT_EQ(score->style().value(Sid::MusicalSymbolFont).toString(), "bravura") << "loading writes nothing";
    EXPECT_EQ(undoSteps(), steps);

    // The first text is what the list shows, the second what the style stores. They differ for
    // "Emmentaler Text", which is stored as "Canzo Text", so storing the visible text would be
    // wrong there.
    const std::pair<const char*, const char*> textFonts[] = {
        { "Orvane Text", "Orvane Text" },   { "Bravura Text", "Bravura Text" },
        { "Emmentaler Text", "Canzo Text" }, { "Gonville Text", "Gonville Text" },
        { "CantoJazz Text", "CantoJazz Text" }, { "Petaluma Text", "Petaluma Text" },
    };
    visit([&](EditStyle* d) {
        ASSERT_EQ(d->musicalTextFont->count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(d->musicalTextFont->itemText(i), textFonts[i].first);
            // An index that is current already makes Qt send no change signal. In that case the
            // stored family has to be right beforehand, which the next line checks just the same.
            d->musicalTextFont->setCurrentIndex(i);
            EXPECT_EQ(score->style().value(Sid::MusicalTextFont).toString(), textFonts[i].second);
        }
        ok(d);
    });
    setStyle(score, Sid::MusicalTextFont, "Unknown Text");
    visit([&](EditStyle* d) { EXPECT_EQ(d->musicalTextFont->currentIndex(), -1); });
}

TEST_F(StyleRoadTest, ChoosingAFontLoadsItsValuesOnlyWhenAsked)
{
    ASSERT_TRUE(openRoad());
    const double lineWidth = styleDouble(score, Sid::staffLineWidth);
    visit([&](EditStyle* d) {
        // Without the check mark, a new symbol font changes its own id alone: the text font and
        // the staff line width stay. Cancelling afterwards gives the next visit the original
        // values to start from.
        d->optimizeStyleCheckbox->setChecked(false);
        d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Bravura"));
        EXPECT_EQ(score->style().value(Sid::MusicalSymbolFont).toString(), "Bravura");
        EXPECT_EQ(score->style().value(Sid::MusicalTextFont).toString(), "Orvane Text");
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::staffLineWidth), lineWidth);
        cancel(d);
    });

    const ScoreFont* bravura = ScoreFont::fontFactory("Bravura");
    // the last value the font's list gives an id
    auto fromFont = [bravura](Sid idx) {
        double v = -1.0;
        for (const auto& d : bravura->engravingDefaults()) {
            if (d.first == idx) {
                v = d.second.toDouble();
            }
        }
        return v;
    };
    const double bar = fromFont(Sid::barWidth);
    const double endBar = fromFont(Sid::endBarWidth);
    ASSERT_GT(bar, 0.0);
    ASSERT_GT(endBar, 0.0);
    ASSERT_GT(fromFont(Sid::endBarDistance), 0.0);
    ASSERT_GT(fromFont(Sid::doubleBarDistance), 0.0);
    ASSERT_GT(fromFont(Sid::repeatBarlineDotSeparation), 0.0);
    // The stored distance adds half of each neighbouring line's width to the font's distance. With
    // widths of 0.2 and 0.6 it grows by 0.4. For a double bar line both widths are equal, so the
    // halves add up to one whole width.
    const double endDistance = fromFont(Sid::endBarDistance) + (bar + endBar) * 0.5;
    const double doubleDistance = fromFont(Sid::doubleBarDistance) + bar;
    const double dotDistance = fromFont(Sid::repeatBarlineDotSeparation) + (bar + 0.3) * 0.5;
    visit([&](EditStyle* d) {
        d->optimizeStyleCheckbox->setChecked(true);
        // The second round catches a sum that builds on the stored value: the widths would then be
        // added again and the distance would grow. Going to the other font in between makes the
        // choice of Bravura a real change each time.
        for (int round = 0; round < 2; ++round) {
            d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Orvane"));
            d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Bravura"));
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::endBarDistance), endDistance) << round;
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::doubleBarDistance), doubleDistance) << round;
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::repeatBarlineDotSeparation), dotDistance) << round;
        }
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::staffLineWidth), fromFont(Sid::staffLineWidth));
        EXPECT_EQ(score->style().value(Sid::MusicalSymbolFont).toString(), "Bravura");
        EXPECT_EQ(d->musicalTextFont->currentText(), "Bravura Text");
        cancel(d);
    });

    // fonts without engraving values leave the bar line distances alone
    const double distances[] = { styleDouble(score, Sid::endBarDistance), styleDouble(score, Sid::doubleBarDistance),
                                 styleDouble(score, Sid::repeatBarlineDotSeparation) };
    visit([&](EditStyle* d) {
        for (int round = 0; round < 2; ++round) {
            d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Emmentaler"));
            d->musicalSymbolFont->setCurrentIndex(d->musicalSymbolFont->findText("Gonville"));
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::endBarDistance), distances[0]) << round;
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::doubleBarDistance), distances[1]) << round;
            EXPECT_DOUBLE_EQ(styleDouble(score, Sid::repeatBarlineDotSeparation), distances[2]) << round;
        }
        // The text font still follows the symbol font, even though this font brings no distances.
        EXPECT_EQ(score->style().value(Sid::MusicalTextFont).toString(), "Gonville Text");
        EXPECT_EQ(d->musicalTextFont->currentText(), "Gonville Text");
        ok(d);
    });
}

TEST_F(StyleRoadTest, ConcertPitchTransposesTheClarinetOnly)
{
    ASSERT_TRUE(openRoad());
    const Fraction zero(0, 1);
    // Chord symbols hang on a segment shared by all staves, so they are filtered by type and by
    // staff. The result -99 for no match equals none of the expected roots, so a missing symbol
    // fails the comparison.
    auto harmonyRoot = [this](int staff) {
        for (Element* e : measure(2)->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::HARMONY && e->staffIdx() == staff) {
                return static_cast<Harmony*>(e)->rootTpc();
            }
        }
        return -99;
    };
    // The clarinet is written a whole tone above its sound: key of D and root 16 instead of key of
    // C and root 14. The root numbers count in fifths, and from C over G to D is two steps. The
    // piano must read C and 14 in concert pitch.
    ASSERT_EQ(score->staff(StyleClarinet)->keySigEvent(zero).key(), Key::D);
    ASSERT_EQ(harmonyRoot(StyleClarinet), 16);
    visit([&](EditStyle* d) {
        d->concertPitch->click();
        EXPECT_TRUE(score->style().value(Sid::concertPitch).toBool());
        EXPECT_EQ(score->staff(StyleClarinet)->keySigEvent(zero).key(), Key::C);
        EXPECT_EQ(harmonyRoot(StyleClarinet), 14);
        EXPECT_EQ(score->staff(StylePiano)->keySigEvent(zero).key(), Key::C);
        EXPECT_EQ(harmonyRoot(StylePiano), 14);
        ok(d);
    });
    // One undo has to take back more than the flag: the clarinet's key signature and chord roots
    // were changed in the same step.
    getAction("undo")->trigger();
    EXPECT_FALSE(score->style().value(Sid::concertPitch).toBool());
    EXPECT_EQ(score->staff(StyleClarinet)->keySigEvent(zero).key(), Key::D);
    EXPECT_EQ(harmonyRoot(StyleClarinet), 16);
}

TEST_F(StyleRoadTest, SwingButtonsStoreTheUnitAndGuardTheRatio)
{
    ASSERT_TRUE(openRoad());
    setStyle(score, Sid::swingUnit, "16th");
    visit([&](EditStyle* d) {
        EXPECT_TRUE(d->swingSixteenth->isChecked());
        EXPECT_TRUE(d->swingBox->isEnabled());
        struct Step {
            QRadioButton* EditStyle::*button;
            const char* unit;
            bool ratioEnabled;
        };
        // Off comes both first and last, so the ratio box is disabled, enabled and disabled again.
        // The ratio has to stay 60 throughout, in the style and in the box: disabling the box must
        // not clear it.
        const Step steps[] = {
            { &EditStyle::swingOff, "", false },
            { &EditStyle::swingEighth, "eighth", true },
            { &EditStyle::swingSixteenth, "16th", true },
            { &EditStyle::swingOff, "", false },
        };
        for (const Step& s : steps) {
            (d->*s.button)->click();
            EXPECT_EQ(score->style().value(Sid::swingUnit).toString(), s.unit);
            EXPECT_EQ(d->swingBox->isEnabled(), s.ratioEnabled) << s.unit;
            EXPECT_EQ(score->style().value(Sid::swingRatio).toInt(), 60) << s.unit;
            EXPECT_EQ(d->swingBox->value(), 60);
        }
        ok(d);
    });
}

TEST_F(StyleRoadTest, JustificationBoxesStayOppositeAndSystemDistancesStayOrdered)
{
    ASSERT_TRUE(openRoad());
    visit([&](EditStyle* d) {
        d->pageList->setCurrentRow(1);
        ASSERT_FALSE(d->enableVerticalSpread->isChecked());
        EXPECT_TRUE(d->disableVerticalSpread->isChecked()) << "loading sets the opposite";

        // The two boxes act as a pair, so checking one unchecks the other, and each also decides
        // which distance boxes can be edited. The style keeps a single flag for both,
        // enableVerticalSpread.
        d->enableVerticalSpread->setChecked(true);
        EXPECT_FALSE(d->disableVerticalSpread->isChecked());
        EXPECT_TRUE(score->style().value(Sid::enableVerticalSpread).toBool());
        EXPECT_TRUE(d->spreadSystem->isEnabled());
        EXPECT_FALSE(d->staffDistance->isEnabled());

        d->disableVerticalSpread->setChecked(true);
        EXPECT_FALSE(d->enableVerticalSpread->isChecked());
        EXPECT_FALSE(score->style().value(Sid::enableVerticalSpread).toBool());
        EXPECT_FALSE(d->spreadSystem->isEnabled());
        EXPECT_FALSE(d->maxSystemSpread->isEnabled());
        EXPECT_TRUE(d->minSystemDistance->isEnabled());

        ASSERT_DOUBLE_EQ(d->maxSystemDistance->value(), 15.0);
        // The minimum may not pass the maximum: the typed 20 is cut to 15. Equal values are
        // allowed, so the maximum stays where it is.
        type(d->minSystemDistance, "20");
        EXPECT_DOUBLE_EQ(d->minSystemDistance->value(), 15.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::minSystemDistance), 15.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::maxSystemDistance), 15.0) << "15 and 15 are accepted";
        // One step down would be 14.5, below the minimum of 15, so the box returns to 15. Once the
        // minimum is 12 there is room, and a step up gives 15.5.
        d->maxSystemDistance->stepDown();
        EXPECT_DOUBLE_EQ(d->maxSystemDistance->value(), 15.0);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::maxSystemDistance), 15.0);
        type(d->minSystemDistance, "12");
        d->maxSystemDistance->stepUp();
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::maxSystemDistance), 15.5);
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::minSystemDistance), 12.0);
        ok(d);
    });

    // The order is enforced while editing, not while loading. A stored minimum of 30 above the
    // maximum of 15.5 is shown as it is, and OK must not quietly correct it.
    setStyle(score, Sid::minSystemDistance, QVariant::fromValue(Spatium(30.0)));
    visit([&](EditStyle* d) {
        EXPECT_DOUBLE_EQ(d->minSystemDistance->value(), 30.0);
        EXPECT_DOUBLE_EQ(d->maxSystemDistance->value(), 15.5);
        ok(d);
    });
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::minSystemDistance), 30.0);
}

}  // namespace tst_editstyle
