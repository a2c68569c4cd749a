// The sections every text-line-based panel shares, in the real window: the
// line and text line sections and their rows, the text groups and their
// check boxes, the rows shown by line style and hook type, and a change on
// the second segment of a line that crosses a system break.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "inspector/window/linepanels.h"
#include "modalscript.h"
#include "model/system.h"
#include "text/text.h"
#include "spanners/textline.h"

namespace tst_inspectortextlinebase {

using namespace Cv;
using namespace CvTest;

// Measure 1: a text line over one measure with a begin text only and a
// begin hook of 90°. Measures 3 to 5: a text line "rit." that crosses the
// line break after measure 4.
class TextLineBasePanel : public LinePanels
{
protected:
    // Opens the two text lines and fills line1 and line2, which the other helpers and the tests
    // rely on, so it has to run first. Its assertions return from here only; callers wrap it so
    // that they do not continue with null lines.
    void openScore()
    {
        LongScore spec;
        // The second line starts in measure 3 and spans 3 measures, so its end is written in 6,
        // and the same span is given to both tags. The break after measure 4 leaves measures 3 and
        // 4 on one system and 5 on the next.
        ASSERT_NE(openLines(spec,
                            { { 1, lpStart("TextLine", "<beginText>cresc.</beginText><beginHookType>1</beginHookType>"
                                                       "<beginHookHeight>2.5</beginHookHeight>") },
                              { 2, lpEnd("TextLine") },
                              { 3, lpStart("TextLine", "<beginText>rit.</beginText>", 3) },
                              { 6, lpEnd("TextLine", 3) } },
                            { { 4, "<LayoutBreak><subtype>line</subtype></LayoutBreak>" } }),
                  nullptr);
        activate();
        placePage();
        showDock();
        // The tests depend on the order of this list: the line of measure 1 first, the longer one
        // second. The check for two segments below would fail if they were swapped.
        const std::vector<Spanner*> lines = spanners(score, ElementType::TEXT_LINE);
        ASSERT_EQ(lines.size(), 2u);
        line1 = static_cast<TextLineBase*>(lines[0]);
        line2 = static_cast<TextLineBase*>(lines[1]);
        ASSERT_EQ(line2->spannerSegments().size(), 2u) << "the second line crosses the system break";
    }
    // Selects the first line by a click and confirms both the selection and the panel class, so
    // the form helpers can be used afterwards.
    void clickFirstLine()
    {
        clickLine(line1->frontSegment());
        ASSERT_EQ(score->selection().element(), line1->frontSegment());
        ASSERT_EQ(panelClass(), "Cv::InspectorTextLine");
    }
    // Both form helpers fetch the current panel on each call and dereference it unchecked. After a
    // step that may reload the panel, tests assert linePanel() first. A reference kept from an
    // earlier call belongs to the panel of that moment.
    const InspectorLineForm& lineForm() const { return linePanel()->lineForm(); }
    const InspectorTextLineBaseForm& tlForm() const { return linePanel()->textLineForm(); }

    // Null until openScore has succeeded. The lines belong to the score and are not deleted here.
    TextLineBase* line1 = nullptr;
    TextLineBase* line2 = nullptr;
};

TEST_F(TextLineBasePanel, SectionsRowsAndComboItemsFollowTheElementSection)
{
    ASSERT_NO_FATAL_FAILURE(openScore());
    ASSERT_NO_FATAL_FAILURE(clickFirstLine());
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Line", "Text Line Details", "Text Line" }));

    // The expected order of the 32 shared rows: 7 for the line, 9 for the begin text with its
    // hook, 7 for the continue text, which has no hook, and 9 for the end text with its hook.
    const std::vector<Pid> base = {
        Pid::DIAGONAL, Pid::LINE_VISIBLE, Pid::COLOR, Pid::LINE_WIDTH, Pid::LINE_STYLE, Pid::DASH_LINE_LENGTH,
        Pid::DASH_GAP_LENGTH, Pid::BEGIN_TEXT, Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_TEXT_ALIGN, Pid::BEGIN_FONT_FACE,
        Pid::BEGIN_FONT_SIZE, Pid::BEGIN_FONT_STYLE, Pid::BEGIN_TEXT_OFFSET, Pid::BEGIN_HOOK_TYPE,
        Pid::BEGIN_HOOK_HEIGHT, Pid::CONTINUE_TEXT, Pid::CONTINUE_TEXT_PLACE, Pid::CONTINUE_TEXT_ALIGN,
        Pid::CONTINUE_FONT_FACE, Pid::CONTINUE_FONT_SIZE, Pid::CONTINUE_FONT_STYLE, Pid::CONTINUE_TEXT_OFFSET,
        Pid::END_TEXT, Pid::END_TEXT_PLACE, Pid::END_TEXT_ALIGN, Pid::END_FONT_FACE, Pid::END_FONT_SIZE,
        Pid::END_FONT_STYLE, Pid::END_TEXT_OFFSET, Pid::END_HOOK_TYPE, Pid::END_HOOK_HEIGHT,
    };
    const std::vector<InspectorItem>& items = panel()->items();
    // Six element rows, the 32 shared ones and the text line's own two. Fatal, since the loop
    // below indexes up to 6 + 31 = 37.
    ASSERT_EQ(items.size(), 6u + 32u + 2u);
    // The colour property occurs twice, here at index 2 for the element section and again at 6 + 2
    // = 8 for the line section.
    EXPECT_EQ(items[2].property, Pid::COLOR) << "the element section's rows come first";
    for (size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(items[6 + i].property, base[i]) << "row " << i + 1;
        EXPECT_EQ(items[6 + i].parentLevel, 0);
        EXPECT_NE(items[6 + i].resetButton, nullptr) << "row " << i + 1;
    }

    struct Combo {
        QComboBox* box;
        QStringList texts;
        std::vector<int> data;
    };
    const QStringList hooks = { "None", "90°", "45°", "90° centered" };
    const QStringList places = { "Auto", "Above", "Below", "Left" };
    // The data is what gets stored, and it need not equal the position: line styles start at 1, so
    // "Dotted" at position 2 carries 3, while hooks and placements start at 0.
    const Combo combos[] = {
        { lineForm().lineStyle,
          { "Continuous", "Dashed", "Dotted", "Dash-dotted", "Dash-dot-dotted", "Custom dashed" },
          { 1, 2, 3, 4, 5, 6 } },
        { tlForm().beginHookType, hooks, { 0, 1, 2, 3 } },
        { tlForm().endHookType, hooks, { 0, 1, 2, 3 } },
        { tlForm().begin.textPlacement, places, { 0, 1, 2, 3 } },
        { tlForm().cont.textPlacement, places, { 0, 1, 2, 3 } },
        { tlForm().end.textPlacement, places, { 0, 1, 2, 3 } },
    };
    for (const Combo& c : combos) {
        // Fatal, because the loop below uses the box's own count to index the expected texts and
        // data.
        ASSERT_EQ(c.box->count(), c.texts.size()) << qPrintable(c.box->objectName());
        for (int i = 0; i < c.box->count(); ++i) {
            EXPECT_EQ(c.box->itemText(i), c.texts[i]) << qPrintable(c.box->objectName());
            EXPECT_EQ(c.box->itemData(i).toInt(), c.data[size_t(i)]) << qPrintable(c.box->objectName());
        }
    }
    // what the line holds shows
    EXPECT_EQ(tlForm().beginHookType->currentText(), "90°");
    EXPECT_DOUBLE_EQ(tlForm().beginHookHeight->value(), 2.5);
    EXPECT_EQ(tlForm().begin.text->text(), "cresc.");
    // Compared through the item data, since a line style's position is one less than its value.
    EXPECT_EQ(lineForm().lineStyle->currentData().toInt(), int(line1->lineStyle()));
}

// Follows one line through ticking, typing, formatting, unticking and undo, then unticks with two
// lines selected and checks the texts in a reopened score. Each stage starts from the state the
// previous one left.
TEST_F(TextLineBasePanel, TextGroupsFollowTheTextsAndUntickingClearsOneLineInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(openScore());
    ASSERT_NO_FATAL_FAILURE(clickFirstLine());
    // These three references belong to the panel as it is now. They serve up to the click into the
    // continue field; after that the form is fetched anew through tlForm().
    const auto& b = tlForm().begin;
    const auto& c = tlForm().cont;
    const auto& e = tlForm().end;

    // a begin text only
    struct Group {
        const InspectorTextLineBaseForm::TextGroup& g;
        bool has;
    };
    // The box state and the visibility of the group have to agree with whether the line has that
    // text.
    for (const Group& g : { Group { b, true }, Group { c, false }, Group { e, false } }) {
        EXPECT_EQ(g.g.hasText->isChecked(), g.has) << qPrintable(g.g.hasText->text());
        EXPECT_EQ(shown(g.g.widget), g.has) << qPrintable(g.g.hasText->text());
    }

    // ticking shows the group and changes nothing; typing stores the text
    const QByteArray before = written();
    const int steps = undoCount();
    clickBox(c.hasText);
    EXPECT_TRUE(c.hasText->isChecked());
    EXPECT_TRUE(shown(c.widget));
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(written(), before);
    // clicking into the field takes the focus from the score, which reloads the panel
    QTest::mouseClick(c.text, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(linePanel(), nullptr);
    EXPECT_TRUE(tlForm().cont.hasText->isChecked()) << "a ticked group stays open while empty";
    EXPECT_TRUE(shown(tlForm().cont.widget));
    QTest::keyClicks(tlForm().cont.text, "cresc.");
    QApplication::processEvents();
    // Stored from the typing alone, without Return or leaving the field.
    EXPECT_EQ(line1->continueText(), "cresc.");
    ASSERT_NE(linePanel(), nullptr);
    EXPECT_TRUE(tlForm().cont.hasText->isChecked()) << "the group stays";

    // the begin group's settings moved away from their defaults
    ASSERT_NE(linePanel(), nullptr);
    // From here the placement, size, style, alignment and offset are moved off their defaults, so
    // that the reset by unticking has something to undo.
    choose(tlForm().begin.textPlacement, "Below");
    tlForm().begin.fontSize->setValue(17.0);
    QApplication::processEvents();
    tlForm().begin.fontStyle->bold->click();
    tlForm().begin.textAlign->alignRight->click();
    tlForm().begin.textOffset->setOffset(QPointF(1.5, -2.0));
    // Emitted by hand after the setter, so that the panel is told of the offset whether or not the
    // setter signals by itself.
    emit tlForm().begin.textOffset->offsetChanged(QPointF(1.5, -2.0));
    QApplication::processEvents();
    // The font face is left out because this test does not change it; it is compared with its
    // default separately after the unticking.
    const Pid companions[] = { Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_TEXT_ALIGN, Pid::BEGIN_FONT_SIZE,
                               Pid::BEGIN_FONT_STYLE, Pid::BEGIN_TEXT_OFFSET };
    std::map<Pid, QVariant> set;
    // Keeps the edited values for the comparison after the undo. Each must differ from its
    // default, or the later check for the default would pass without a reset having happened.
    for (Pid id : companions) {
        set[id] = line1->getProperty(id);
        EXPECT_NE(set[id], line1->propertyDefault(id)) << propertyName(id);
    }
    EXPECT_EQ(line1->getProperty(Pid::BEGIN_TEXT_PLACE).toInt(), 2);
    EXPECT_DOUBLE_EQ(line1->getProperty(Pid::BEGIN_FONT_SIZE).toDouble(), 17.0);
    // Masked to the horizontal part, because the property also holds the vertical alignment. The
    // font style below is tested for its bold bit in the same way.
    EXPECT_EQ(line1->getProperty(Pid::BEGIN_TEXT_ALIGN).value<Align>() & Align::HMASK, Align::RIGHT);
    EXPECT_EQ(line1->getProperty(Pid::BEGIN_FONT_STYLE).toInt() & int(FontStyle::Bold), int(FontStyle::Bold));
    // Written after the edits and before the unticking, which is the state one undo has to bring
    // back exactly.
    const QByteArray edited = written();

    // unticking: one step empties the text and resets its companions
    const int beforeUntick = undoCount();
    ASSERT_NE(linePanel(), nullptr);
    clickBox(tlForm().begin.hasText);
    // The emptied text and the five companions count as a single step.
    EXPECT_EQ(undoCount(), beforeUntick + 1);
    EXPECT_TRUE(line1->beginText().isEmpty());
    for (Pid id : companions) {
        EXPECT_EQ(line1->getProperty(id), line1->propertyDefault(id)) << propertyName(id);
    }
    EXPECT_EQ(line1->getProperty(Pid::BEGIN_FONT_FACE), line1->propertyDefault(Pid::BEGIN_FONT_FACE));
    EXPECT_EQ(line1->continueText(), "cresc.") << "the other groups stay";
    ASSERT_NE(linePanel(), nullptr);
    EXPECT_FALSE(tlForm().begin.hasText->isChecked());
    EXPECT_FALSE(shown(tlForm().begin.widget)) << "the reload hides the emptied group";
    EXPECT_TRUE(line1->frontSegment()->isTextLineBaseSegment());
    EXPECT_TRUE(static_cast<TextLineBaseSegment*>(line1->frontSegment())->text()->plainText().isEmpty())
        << "the score is laid out again";

    // one undo brings text and settings back together
    undo();
    EXPECT_EQ(line1->beginText(), "cresc.");
    for (Pid id : companions) {
        EXPECT_EQ(line1->getProperty(id), set[id]) << propertyName(id);
    }
    EXPECT_EQ(written(), edited);
    // Selects the line again so that the panel is loaded from the restored values before the box
    // and the group are checked.
    select({ line1->frontSegment() });
    ASSERT_NE(linePanel(), nullptr);
    EXPECT_TRUE(tlForm().begin.hasText->isChecked());
    EXPECT_TRUE(shown(tlForm().begin.widget));

    // two lines selected: only the first one's text goes
    select({ line1->frontSegment(), line2->frontSegment() });
    // Both lines have a begin text, "cresc." and "rit.", so text loss in the second one would be
    // noticed.
    ASSERT_EQ(panelClass(), "Cv::InspectorTextLine");
    const int beforeTwo = undoCount();
    clickBox(tlForm().begin.hasText);
    EXPECT_EQ(undoCount(), beforeTwo + 1);
    EXPECT_TRUE(line1->beginText().isEmpty());
    EXPECT_EQ(line2->beginText(), "rit.");

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    const std::vector<Spanner*> back = spanners(reopened, ElementType::TEXT_LINE);
    // Fatal, since both entries are indexed below. The reopened score has to show the emptied
    // begin text together with the continue text typed earlier.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(static_cast<TextLineBase*>(back[0])->beginText().isEmpty());
    EXPECT_EQ(static_cast<TextLineBase*>(back[0])->continueText(), "cresc.");
    EXPECT_EQ(static_cast<TextLineBase*>(back[1])->beginText(), "rit.");
}

TEST_F(TextLineBasePanel, DashAndHookRowsFollowTheLineAndTheColourReachesTheElementSection)
{
    ASSERT_NO_FATAL_FAILURE(openScore());
    ASSERT_NO_FATAL_FAILURE(clickFirstLine());
    // The fields, their reset buttons and their labels. The pointers are taken once and read after
    // several choices, so the test also needs these widgets to outlast a choice in the panel.
    const QWidget* dashRows[] = { lineForm().dashLineLength, lineForm().dashGapLength,
                                  lineForm().resetDashLineLength, lineForm().resetDashGapLength,
                                  lineForm().dashLineLengthLabel, lineForm().dashGapLengthLabel };
    // Counts the visible widgets instead of giving yes or no, so a row that is only partly hidden
    // fails both the check for 0 and the one for 6.
    auto dashShown = [&dashRows]() {
        int n = 0;
        for (const QWidget* w : dashRows) {
            n += shown(w);
        }
        return n;
    };
    choose(lineForm().lineStyle, "Dashed");
    // "Dashed" is stored as 2 and has fixed dashes, so the length rows stay hidden; "Custom
    // dashed", stored as 6, shows them.
    EXPECT_EQ(int(line1->lineStyle()), 2);
    EXPECT_EQ(dashShown(), 0);
    choose(lineForm().lineStyle, "Custom dashed");
    EXPECT_EQ(int(line1->lineStyle()), 6);
    EXPECT_EQ(dashShown(), 6) << "at once";
    choose(lineForm().lineStyle, "Dotted");
    EXPECT_EQ(dashShown(), 0);

    // the begin hook's height row
    ASSERT_TRUE(shown(tlForm().beginHookHeightWidget));
    // Kept so that each change of hook can be checked to leave the height alone, even while its
    // row is hidden.
    const QVariant height = line1->getProperty(Pid::BEGIN_HOOK_HEIGHT);
    struct Hook {
        const char* text;
        int type;
        bool heightShown;
    };
    // "None" comes before each hook type, so the row has to reappear from hidden each time instead
    // of merely staying visible.
    for (const Hook& h : { Hook { "None", 0, false }, Hook { "90°", 1, true }, Hook { "None", 0, false },
                           Hook { "45°", 2, true }, Hook { "None", 0, false }, Hook { "90° centered", 3, true } }) {
        choose(tlForm().beginHookType, h.text);
        EXPECT_EQ(int(line1->beginHookType()), h.type) << h.text;
        EXPECT_EQ(shown(tlForm().beginHookHeightWidget), h.heightShown) << h.text;
        EXPECT_EQ(shown(tlForm().resetBeginHookHeight), h.heightShown) << h.text;
        EXPECT_EQ(line1->getProperty(Pid::BEGIN_HOOK_HEIGHT), height) << "the height stays stored";
    }
    // The second line section's end hook is independent of the begin hook just changed: its height
    // row stays hidden until an end hook is chosen.
    EXPECT_FALSE(shown(tlForm().endHookHeightWidget)) << "no end hook";
    choose(tlForm().endHookType, "45°");
    EXPECT_TRUE(shown(tlForm().endHookHeightWidget));

    // a colour of the line section: the element section shows it too
    const QColor green("#20a040");
    // Set up before the click, because the colour dialog is modal and has to be answered while the
    // click is still being handled. The assertion inside returns from the lambda only.
    ModalScript script({ [green](QWidget* w) {
        auto d = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(green);
        d->accept();
    } });
    const int steps = undoCount();
    QTest::mouseClick(lineForm().lineColor, Qt::LeftButton);
    QApplication::processEvents();
    // Exactly one dialog was answered, so the colour below comes from the scripted choice.
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(line1->lineColor(), green);
    ASSERT_NE(linePanel(), nullptr);
    // Both sections show the same property, so the change made in one must appear in the other.
    EXPECT_EQ(linePanel()->elementForm().color->color(), green);
    EXPECT_EQ(lineForm().lineColor->color(), green);
}

// Edits through the segment on the second system and checks the line, both of its segments, the
// other line, a reopened copy and the undo.
TEST_F(TextLineBasePanel, ThicknessOnTheSecondSystemSegmentChangesTheWholeLineInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(openScore());
    SpannerSegment* s1 = line2->spannerSegments()[0];
    SpannerSegment* s2 = line2->spannerSegments()[1];
    // Without a break between them the click would not show that a change crosses systems.
    ASSERT_NE(s1->system(), s2->system());
    clickLine(s2);
    ASSERT_EQ(score->selection().element(), s2);
    ASSERT_EQ(panelClass(), "Cv::InspectorTextLine");
    const double sp = score->spatium();
    const double old = line2->lineWidth();
    // The line stores its width in canvas units and the box shows it divided by the spatium: a
    // width of 2 at a spatium of 20 shows as 0.1. The tolerance allows for rounding in the box.
    EXPECT_NEAR(lineForm().lineWidth->value(), old / sp, 0.005) << "shown in staff spaces";

    const int steps = undoCount();
    lineForm().lineWidth->setValue(0.5);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), steps + 1);
    // The way back multiplies: 0.5 in the box is stored as half a spatium.
    EXPECT_DOUBLE_EQ(line2->lineWidth(), 0.5 * sp);
    // Asked of each segment, including the one that was not selected, to show that both report the
    // line's width.
    EXPECT_DOUBLE_EQ(s1->getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * sp);
    EXPECT_DOUBLE_EQ(s2->getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * sp);
    // The old width was read from the second line, so this also relies on both lines having
    // started with the same one.
    EXPECT_DOUBLE_EQ(line1->lineWidth(), old) << "only the selected line";

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    // Compared with a tolerance, as the width has gone through the saved file.
    EXPECT_NEAR(spanners(reopened, ElementType::TEXT_LINE)[1]->getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * sp,
                0.001);
    // Acts on the first score; the reopened copy is separate, and line2 and s1 still belong to the
    // first.
    undo();
    EXPECT_DOUBLE_EQ(line2->lineWidth(), old);
    EXPECT_DOUBLE_EQ(s1->getProperty(Pid::LINE_WIDTH).toDouble(), old);
}

}  // namespace tst_inspectortextlinebase
