// The text section every text panel shows: its rows, the frame rows that
// follow the frame type, "Remove Custom Formatting" and the text style
// list, on the texts score in the real window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "inspector/text/inspectorstafftext.h"
#include "inspector/text/inspectortempotext.h"
#include "inspector/text/inspectortext.h"
#include "inspector/resetbutton.h"
#include "style/style.h"
#include "text/tempotext.h"
#include "text/textbase.h"
#include "textpanels.h"

namespace tst_inspectortextsection {

using namespace Cv;
using namespace CvTest;

// Checks the text section shared by the text panels: the order of its rows, the frame rows that
// come and go with the frame type, the removal of custom formatting and the text style list. The
// helpers find the current panel, a text by measure and type, and the pixels the view draws for a
// piece of the canvas. Each test opens the texts score itself and shows the dock before selecting,
// because the panel is built from the selection. Edits are made through the widgets and then
// compared with the elements, the score's style values and the undo count.
class InspectorTextSection : public TextPanels
{
protected:
    // Gives null when there is no panel or when it is not a text panel, so tests assert on the
    // result before using its form.
    InspectorTextBase* textPanel() const { return qobject_cast<InspectorTextBase*>(panel()); }
    // Returns the i-th annotation of that type in measure m, or null when there are fewer, so a
    // changed score shows up as a failed assertion and not as an access past the end.
    TextBase* text(int m, ElementType t, int i = 0) const
    {
        const std::vector<Element*> all = annotations(m, t);
        return i < int(all.size()) ? static_cast<TextBase*>(all[size_t(i)]) : nullptr;
    }
    // The pixels of the view inside the canvas rectangle.
    QImage shown(const QRectF& canvas) const
    {
        // The view's matrix turns canvas units into view pixels. toAlignedRect() rounds outwards,
        // and four more pixels on each side take in ink that reaches past the bounding box.
        const QRect r = view->canvasMatrix().mapRect(canvas).toAlignedRect().adjusted(-4, -4, 4, 4);
        return view->grab(r).toImage();
    }
};

// Selects by a real mouse click on the score instead of a call, which is why the window is
// activated and the page placed first. The new style must then reach the element, the panel's rows
// and the layout.
TEST_F(InspectorTextSection, AClickedTempoTextShowsTextAndFollowTextAndSubtitleRedrawsItAtTheSubtitleSize)
{
    ASSERT_NE(openTexts(), nullptr);
    activate();
    placePage();
    showDock();
    auto tempo = static_cast<TempoText*>(text(1, ElementType::TEMPO));
    ASSERT_NE(tempo, nullptr);

    click(tempo);
    ASSERT_EQ(score->selection().element(), tempo);
    auto p = panelAs<InspectorTempoText>();
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_TRUE(p->textForm().title->isVisible());
    EXPECT_EQ(p->textForm().title->text(), "Text");
    EXPECT_TRUE(p->form().followText->isVisible());
    EXPECT_EQ(p->form().followText->text(), "Follow text");
    EXPECT_TRUE(p->form().followText->isChecked());
    EXPECT_FALSE(p->form().tempo->isEnabled());
    EXPECT_DOUBLE_EQ(p->form().tempo->value(), 80.0);

    // The box is copied before the style changes, since the element's own box is recomputed by the
    // new layout.
    const QRectF before = tempo->canvasBoundingRect();
    const QImage pixelsBefore = shown(before);
    const int steps = undoCount();
    choose(p->form().style, "Subtitle");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(tempo->tid(), Tid::SUBTITLE);
    const double subtitleSize = score->styleD(Sid::subTitleFontSize);
    EXPECT_DOUBLE_EQ(tempo->getProperty(Pid::FONT_SIZE).toDouble(), subtitleSize);
    EXPECT_DOUBLE_EQ(p->textForm().fontSize->value(), subtitleSize) << "the rows load the style's values";
    // If both styles had the same size, the ratio below would be 1 and an unchanged layout would
    // pass.
    ASSERT_NE(subtitleSize, score->styleD(Sid::tempoFontSize));
    // laid out and drawn anew at the other size
    const QRectF after = tempo->canvasBoundingRect();
    const double ratio = subtitleSize / score->styleD(Sid::tempoFontSize);
    // The height should grow with the font size, but not exactly, as glyph shapes and rounding
    // play a part. A quarter of the expected ratio is allowed as tolerance.
    EXPECT_NEAR(after.height() / before.height(), ratio, 0.25 * ratio);
    QApplication::processEvents();
    EXPECT_NE(shown(before.united(after)), pixelsBefore);
}

TEST_F(InspectorTextSection, TheRowsAreTheTextPropertiesAndTheFrameRowsFollowTheFrameType)
{
    ASSERT_NE(openTexts(), nullptr);
    showDock();
    TextBase* plain = text(1, ElementType::SYSTEM_TEXT);
    TextBase* circled = text(4, ElementType::STAFF_TEXT);
    ASSERT_TRUE(plain && circled);
    select({ plain });
    InspectorTextBase* p = textPanel();
    ASSERT_NE(p, nullptr) << panelClass();
    const InspectorTextForm& f = p->textForm();

    // the rows after the element section's six, in order, each with its reset button
    const std::vector<std::pair<Pid, QWidget*>> rows = {
        { Pid::FONT_FACE, f.fontFace }, { Pid::FONT_SIZE, f.fontSize },
        { Pid::SIZE_SPATIUM_DEPENDENT, f.spatiumDependent }, { Pid::FONT_STYLE, f.fontStyle },
        { Pid::FRAME_TYPE, f.frameType }, { Pid::TEXT_LINE_SPACING, f.textLineSpacing },
        { Pid::FRAME_FG_COLOR, f.frameColor }, { Pid::FRAME_BG_COLOR, f.bgColor },
        { Pid::FRAME_WIDTH, f.frameWidth }, { Pid::FRAME_PADDING, f.paddingWidth },
        { Pid::FRAME_ROUND, f.frameRound }, { Pid::ALIGN, f.align },
    };
    // Fatal, because the loop reads items 6 to 17 for the twelve rows. More items are allowed,
    // since a panel may add rows of its own after the section.
    ASSERT_GE(p->items().size(), 6 + rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const InspectorItem& ii = p->items()[6 + i];
        EXPECT_EQ(ii.property, rows[i].first) << i;
        EXPECT_EQ(ii.widget, rows[i].second) << i;
        EXPECT_NE(qobject_cast<ResetButton*>(ii.resetButton), nullptr) << i;
    }
    EXPECT_EQ(f.frameType->itemText(0), "None");
    EXPECT_EQ(f.frameType->itemData(2).toInt(), 2);
    EXPECT_DOUBLE_EQ(f.fontSize->value(), plain->getProperty(Pid::FONT_SIZE).toDouble());
    EXPECT_EQ(f.fontSize->minimum(), 1.0);
    EXPECT_EQ(f.frameRound->maximum(), 9999);
    EXPECT_TRUE(f.frameWidget->isHidden());

    // a frame chosen shows its rows at once; "None" hides them again
    struct Case {
        const char* entry;
        int type;
        bool shown;
    };
    // The cases end with "Circle" so that the frame is on and its width can be edited next. Each
    // choice differs from the current type and so costs one undo step.
    for (const Case& c : { Case { "Rectangle", 1, true }, Case { "None", 0, false }, Case { "Circle", 2, true } }) {
        const int steps = undoCount();
        choose(f.frameType, c.entry);
        EXPECT_EQ(plain->getProperty(Pid::FRAME_TYPE).toInt(), c.type) << c.entry;
        EXPECT_EQ(!f.frameWidget->isHidden(), c.shown) << c.entry;
        EXPECT_EQ(undoCount(), steps + 1) << c.entry;
    }
    f.frameWidth->setValue(0.5);
    EXPECT_DOUBLE_EQ(plain->getProperty(Pid::FRAME_WIDTH).value<Spatium>().val(), 0.5);
    // Two undos, one for the frame width and one for "Circle", lead back to the "None" chosen
    // before it.
    getAction("undo")->trigger();
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(plain->getProperty(Pid::FRAME_TYPE).toInt(), 0);

    // several texts: the frame rows follow the first
    select({ circled, plain });
    ASSERT_NE(textPanel(), nullptr);
    EXPECT_FALSE(textPanel()->textForm().frameWidget->isHidden());
    // The same two texts in the other order give the opposite result, which shows that the first
    // selected text decides.
    select({ plain, circled });
    ASSERT_NE(textPanel(), nullptr);
    EXPECT_TRUE(textPanel()->textForm().frameWidget->isHidden());
    EXPECT_TRUE(textPanel()->textForm().resetFrameType->isEnabled()) << "the values differ";
}

// The button is enabled only when a selected text has formatting of its own. It strips all
// selected texts in a single undo step, leaving symbols and escaped characters in place.
TEST_F(InspectorTextSection, RemoveCustomFormattingIsOfferedForOwnFormattingAndPlainsEverySelectedTextInOneStep)
{
    ASSERT_NE(openTexts(), nullptr);
    showDock();
    TextBase* formatted = text(1, ElementType::STAFF_TEXT);
    TextBase* plain = text(1, ElementType::SYSTEM_TEXT);
    TextBase* mark = text(3, ElementType::STAFF_TEXT);
    ASSERT_TRUE(formatted && plain && mark);
    ASSERT_TRUE(formatted->hasCustomFormatting());
    // Set directly on the element and not as an undoable edit, so it adds no step. The text mixes
    // a tag that must go with escaped characters that must stay.
    mark->setXmlText("<i>B</i> &amp; &lt;C&gt;");

    select({ plain });
    ASSERT_NE(textPanel(), nullptr);
    EXPECT_FALSE(textPanel()->textForm().resetToStyle->isEnabled());

    select({ formatted, mark });
    ASSERT_NE(textPanel(), nullptr);
    QPushButton* button = textPanel()->textForm().resetToStyle;
    ASSERT_TRUE(button->isEnabled());
    const int steps = undoCount();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(undoCount(), steps + 1);
    // The bold and superscript tags disappear while their letters join up as "dolce". The symbol
    // tag is content, not formatting, and survives.
    EXPECT_EQ(formatted->xmlText(), "dolce <sym>segno</sym>");
    // The entities stay escaped. Decoding them would turn "&lt;C&gt;" into something that reads as
    // a tag.
    EXPECT_EQ(mark->xmlText(), "B &amp; &lt;C&gt;");
    EXPECT_FALSE(formatted->hasCustomFormatting());
    QApplication::processEvents();
    // The selection must survive the edit with a panel still shown. The panel is fetched again
    // because the button pointer may belong to a replaced one.
    ASSERT_NE(textPanel(), nullptr) << panelClass() << " " << score->selection().elements().size();
    EXPECT_FALSE(textPanel()->textForm().resetToStyle->isEnabled());

    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(formatted->xmlText(), "<b>dol</b><sup>ce</sup> <sym>segno</sym>");
    EXPECT_TRUE(textPanel()->textForm().resetToStyle->isEnabled());
}

// Covers the style list in three situations: a text with a renamed user style, frame texts whose
// style may not be offered, and a new style chosen for two texts at once.
TEST_F(InspectorTextSection, TheStyleListOffersThePrimaryStylesUnderTheScoresNamesAndAStyleLoadsEveryRow)
{
    ASSERT_NE(openTexts(), nullptr);
    showDock();
    TextBase* staffText = text(1, ElementType::STAFF_TEXT);
    TextBase* user3 = text(3, ElementType::STAFF_TEXT);
    ASSERT_TRUE(staffText && user3);

    select({ user3 });
    auto p = panelAs<InspectorStaffText>();
    ASSERT_NE(p, nullptr) << panelClass();
    const QStringList list = entries(p->form().style);
    ASSERT_EQ(list.size(), 40);
    // The twelve user styles take entries 28 to 39, so entry 30 is the third. It appears as
    // "Legato", the score's name for it, while its data is still USER3.
    const QStringList ends = { list[0], list[1], list[27], list[28], list[30], list[39] };
    EXPECT_EQ(ends, QStringList({ "Title", "Subtitle", "Sticking", "User-1", "Legato", "User-12" }));
    EXPECT_EQ(p->form().style->currentText(), "Legato");
    EXPECT_EQ(p->form().style->currentData().toInt(), int(Tid::USER3));

    // a text whose style is not offered shows none; the frame text row has no reset
    struct Case {
        Tid tid;
        int index;
    };
    std::vector<Element*> frame = frameTexts();
    ASSERT_EQ(frame.size(), 2u);
    // The title style is entry 0 of the list. METRONOME is not among the entries, so the combo box
    // has no current item and its index is -1.
    for (const Case& c : { Case { Tid::TITLE, 0 }, Case { Tid::METRONOME, -1 } }) {
        Element* e = frame[c.tid == Tid::TITLE ? 0 : 1];
        ASSERT_EQ(static_cast<TextBase*>(e)->tid(), c.tid);
        select({ e });
        auto tp = panelAs<InspectorText>();
        ASSERT_NE(tp, nullptr) << panelClass();
        EXPECT_EQ(tp->form().style->currentIndex(), c.index);
        EXPECT_EQ(tp->form().title->text(), "Frame Text");
        // The style row is the last item of this panel, after those of the shared sections.
        const InspectorItem& styleRow = tp->items().back();
        EXPECT_EQ(styleRow.property, Pid::TEXT_STYLE);
        EXPECT_EQ(styleRow.resetButton, nullptr);
    }

    // "Subtitle" on a bold text of its own: one step, every row the style's
    select({ staffText, user3 });
    p = panelAs<InspectorStaffText>();
    ASSERT_NE(p, nullptr);
    const InspectorTextForm& f = p->textForm();
    // Gives the first text a size of its own, marked as not following the style. It is done before
    // the steps are counted, and the chosen style has to override it.
    staffText->undoChangeProperty(Pid::FONT_SIZE, 17.0, PropertyFlags::UNSTYLED);
    const int steps = undoCount();
    choose(p->form().style, "Subtitle");
    EXPECT_EQ(undoCount(), steps + 1);
    for (TextBase* t : { staffText, user3 }) {
        EXPECT_EQ(t->tid(), Tid::SUBTITLE);
        EXPECT_DOUBLE_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), score->styleD(Sid::subTitleFontSize));
        // An equal number is not enough: the flag must be back to STYLED, so that the size follows
        // the style again.
        EXPECT_EQ(t->propertyFlags(Pid::FONT_SIZE), PropertyFlags::STYLED);
    }
    // The rows are read from the same panel without selecting again, so the choice itself has to
    // refresh them.
    EXPECT_DOUBLE_EQ(f.fontSize->value(), score->styleD(Sid::subTitleFontSize));
    EXPECT_EQ(f.fontFace->currentFont().family(), QFont(score->styleV(Sid::subTitleFontFace).toString()).family());
    EXPECT_EQ(int(f.fontStyle->fontStyle()), score->styleI(Sid::subTitleFontStyle));
    EXPECT_EQ(f.align->align(), score->styleV(Sid::subTitleAlign).value<Align>());
    EXPECT_EQ(f.spatiumDependent->isChecked(), score->styleB(Sid::subTitleFontSpatiumDependent));
    EXPECT_EQ(p->form().style->currentText(), "Subtitle");
    EXPECT_EQ(entries(p->form().style).size(), 40);

    // One undo is enough for both texts, and each returns to its own earlier style.
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(staffText->tid(), Tid::STAFF);
    EXPECT_EQ(user3->tid(), Tid::USER3);
}

}  // namespace tst_inspectortextsection
