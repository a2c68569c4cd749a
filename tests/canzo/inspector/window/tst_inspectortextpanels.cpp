// The panels of the text kinds on the texts score in the real window:
// tempo, staff text, lyrics, dynamic, fingering, instrument change,
// measure number, chord symbol, marker and jump.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include "dialogs/stafftextproperties.h"
#include "marks/dynamic.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "inspector/marks/inspectordynamic.h"
#include "inspector/text/inspectorfingering.h"
#include "inspector/text/inspectorharmony.h"
#include "inspector/text/inspectorinstrumentchange.h"
#include "inspector/text/inspectorjump.h"
#include "inspector/text/inspectorlyric.h"
#include "inspector/text/inspectormarker.h"
#include "inspector/text/inspectormeasurenumber.h"
#include "inspector/text/inspectorstafftext.h"
#include "inspector/text/inspectortempotext.h"
#include "inspector/voicingselect.h"
#include "instruments/instrumenttemplate.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/selectinstrument.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "text/jump.h"
#include "text/marker.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "modalscript.h"
#include "notes/rest.h"
#include "text/tempotext.h"
#include "textpanels.h"
#include "undo/partcommands.h"
#include "inspector/resetbutton.h"
#include "model/part.h"

namespace tst_inspectortextpanels {

using namespace Cv;
using namespace CvTest;

// Drives the inspector panels of the text kinds through their own widgets and checks what reaches
// the score, which rows show or are enabled, and how many undo steps an edit costs. SetUp opens
// the texts score and shows the dock, so a test begins by picking elements by measure and type,
// selecting them and casting the current panel to the class it expects. Edits go through the
// form's setters, choose() or the click helpers, and the elements are then read back. After edits
// that may bring a new panel the tests fetch it again instead of trusting the old pointer.
class InspectorTextPanels : public TextPanels
{
protected:
    // The base set-up has to run before the score can be opened. If opening fails, the fatal
    // assertion ends SetUp before the dock is shown and googletest skips the test body, so the
    // tests use score without checking it.
    void SetUp() override
    {
        TextPanels::SetUp();
        ASSERT_NE(openTexts(), nullptr);
        showDock();
    }
    // Refuses a button the user could not press and returns false, which is why callers wrap it in
    // ASSERT_TRUE. In Qt isVisible() also needs every ancestor to be shown, so this works only
    // after showDock().
    bool click(QAbstractButton* b)
    {
        if (!b->isEnabled() || !b->isVisible()) {
            return false;
        }
        // a check box takes a click on its box
        const QPoint at = qobject_cast<QCheckBox*>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
        // Work the click has queued must run before the caller reads the panel or the score.
        QApplication::processEvents();
        return true;
    }
    // Clicks the real button inside the reset widget. The widget is checked here and the inner
    // button again by the other overload, so a hidden or disabled part at either level gives
    // false.
    bool click(ResetButton* b)
    {
        return b->isVisible() && b->isEnabled() && click(b->resetButton());
    }
    // Triggers the application's own undo action instead of calling the score, so the window takes
    // part as it does for a user.
    void undo()
    {
        getAction("undo")->trigger();
        QApplication::processEvents();
    }
};

// The tempo starts out following its text, so the box and its reset are disabled until the check
// box is cleared. The box works in beats per minute while the element stores beats per second, and
// each value must also arrive in the linked copy.
TEST_F(InspectorTextPanels, TempoFollowTextGovernsTheTempoBoxAndTheBoxTakesBeatsPerMinute)
{
    // a part score, whose tempo text is a linked copy
    addPartScore(score->parts().front(), "Flute");
    auto tempo = static_cast<TempoText*>(annotation(1, ElementType::TEMPO));
    ASSERT_NE(tempo, nullptr);
    TempoText* linked = nullptr;
    // The tempo itself is skipped because the link list may name it too. What remains is the copy
    // in the part score.
    for (ScoreElement* e : tempo->linkList()) {
        if (e != tempo) {
            linked = static_cast<TempoText*>(e);
        }
    }
    ASSERT_NE(linked, nullptr);

    select({ tempo });
    auto p = panelAs<InspectorTempoText>();
    ASSERT_NE(p, nullptr) << panelClass();
    const InspectorTempoTextForm& f = p->form();
    EXPECT_EQ(f.tempo->minimum(), 5.0);
    EXPECT_EQ(f.tempo->maximum(), 999.0);
    EXPECT_EQ(f.tempo->decimals(), 2);
    EXPECT_FALSE(f.tempo->isEnabled());
    EXPECT_FALSE(f.resetTempo->isEnabled());

    // off: the box at once, then its value stored in beats per second
    f.followText->setChecked(false);
    EXPECT_TRUE(f.tempo->isEnabled());
    EXPECT_FALSE(tempo->followText());
    EXPECT_FALSE(linked->followText()) << "a linked property";
    struct Case {
        double bpm;
        bool resetEnabled;
    };
    // 90 beats per minute are stored as 90 / 60 = 1.5. At 120, stored as 2.0, the reset is
    // disabled because nothing differs from the default, and 121 enables it again. 5 and 999 are
    // the two ends of the box. Each value differs from the one before it, so each costs exactly
    // one undo step.
    for (const Case& c : { Case { 90.0, true }, Case { 120.0, false }, Case { 121.0, true }, Case { 5.0, true },
                           Case { 999.0, true } }) {
        const int steps = undoCount();
        f.tempo->setValue(c.bpm);
        EXPECT_EQ(undoCount(), steps + 1) << c.bpm;
        EXPECT_DOUBLE_EQ(tempo->tempo(), c.bpm / 60.0) << c.bpm;
        EXPECT_DOUBLE_EQ(linked->tempo(), c.bpm / 60.0) << c.bpm;
        EXPECT_EQ(f.resetTempo->isEnabled(), c.resetEnabled) << c.bpm;
    }
    // The spin box clamps 1000 to its maximum, so the stored tempo is 999 / 60 = 16.65, not 1000 /
    // 60.
    f.tempo->setValue(1000.0);
    EXPECT_DOUBLE_EQ(tempo->tempo(), 999.0 / 60.0);
    f.tempo->setValue(90.0);
    EXPECT_DOUBLE_EQ(tempo->tempo(), 1.5);

    // on again: the box and its reset are disabled
    ASSERT_TRUE(click(f.followText));
    EXPECT_TRUE(tempo->followText());
    EXPECT_TRUE(linked->followText());
    // The panel is fetched anew here because f refers to the form of the panel from before the
    // click.
    ASSERT_NE(panelAs<InspectorTempoText>(), nullptr);
    EXPECT_FALSE(panelAs<InspectorTempoText>()->form().tempo->isEnabled());
    EXPECT_FALSE(panelAs<InspectorTempoText>()->form().resetTempo->isEnabled());
}

// One panel class serves staff texts, system texts, rehearsal marks and this fingering. Its title
// names the kinds in the selection, and the properties button is there only for staff and system
// texts. The dialog behind that button edits the first selected text alone.
TEST_F(InspectorTextPanels, StaffTextTitleAndPropertiesDialogOfTheFirstSelectedText)
{
    Element* staffText = annotation(1, ElementType::STAFF_TEXT);
    Element* legato = annotations(3, ElementType::STAFF_TEXT).at(0);
    Element* systemText = annotation(1, ElementType::SYSTEM_TEXT);
    Element* mark = annotation(1, ElementType::REHEARSAL_MARK);
    Element* fingering = chord(4, 0)->upNote()->el().front();
    ASSERT_TRUE(staffText && systemText && mark && fingering);

    struct Case {
        std::vector<Element*> sel;
        const char* title;
        bool properties;
    };
    const Case cases[] = {
        { { staffText, legato }, "Staff Text", true },
        { { systemText }, "System Text", true },
        { { staffText, systemText }, "Staff/System Text", true },
        { { mark }, "Rehearsal Mark", false },
        { { fingering }, "Fingering", false },
    };
    for (const Case& c : cases) {
        select(c.sel);
        auto p = panelAs<InspectorStaffText>();
        ASSERT_NE(p, nullptr) << c.title << " " << panelClass();
        EXPECT_EQ(p->form().title->text(), c.title);
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents, so the check does not depend on the dock's layout or scrolling.
        EXPECT_EQ(!p->form().properties->isHidden(), c.properties) << c.title;
    }

    // cancelled: no undo step; accepted: one, for the first selected only
    select({ legato, staffText });
    // A QPointer turns null when its panel is deleted. The check before the second click therefore
    // catches a panel that did not outlive the cancelled dialog.
    QPointer<InspectorStaffText> p = panelAs<InspectorStaffText>();
    ASSERT_NE(p, nullptr);
    const int steps = undoCount();
    {
        // The handler must be in place before the click, because the dialog it has to answer opens
        // during that click. answered() then confirms that one dialog really came up, without
        // which an unchanged undo count would prove nothing.
        ModalScript script({ [](QWidget* w) {
            ASSERT_NE(qobject_cast<StaffTextProperties*>(w), nullptr);
            qobject_cast<QDialog*>(w)->reject();
        } });
        ASSERT_TRUE(click(p->form().properties));
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(undoCount(), steps);
    }
    // Filled by the handler while the dialog is open. Afterwards it is only compared with null and
    // never dereferenced, since the text it points to may not outlive the dialog.
    const Element* edited = nullptr;
    {
        ModalScript script({ [&edited](QWidget* w) {
            auto d = qobject_cast<StaffTextProperties*>(w);
            ASSERT_NE(d, nullptr);
            edited = d->editedText();
            d->accept();
        } });
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(click(p->form().properties));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(undoCount(), steps + 1);
    ASSERT_NE(edited, nullptr);
    // Measure 3 is read again because accepting swaps the element. A size of one shows that the
    // new text took the place of legato and was not added beside it.
    const std::vector<Element*> now = annotations(3, ElementType::STAFF_TEXT);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], legato) << "replaced by the dialog's copy";
    EXPECT_EQ(static_cast<TextBase*>(now[0])->plainText(), "legato");
    EXPECT_EQ(annotation(1, ElementType::STAFF_TEXT), staffText) << "the other selected text stays";
    QApplication::processEvents();
    EXPECT_NE(panel(), nullptr) << "the dock shows a panel after the replacement";
    // Undo must put back the very same object, not an equal one, so the pointers are compared.
    undo();
    EXPECT_EQ(annotations(3, ElementType::STAFF_TEXT).at(0), legato);
}

// The box shows the stored verse index plus one: index 0 reads 1 and index 1 reads 2. In the other
// direction an entry of 3 is stored as 2 and an entry of 5 as 4.
TEST_F(InspectorTextPanels, LyricsVerseCountsFromOne)
{
    Lyrics* second = verse(1);
    Lyrics* first = verse(0);
    ASSERT_TRUE(first && second && verse(2));
    select({ first });
    auto p = panelAs<InspectorLyric>();
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(p->form().verse->value(), 1);
    EXPECT_EQ(p->form().verse->minimum(), 1);
    EXPECT_EQ(p->form().verse->maximum(), 99);
    select({ second });
    p = panelAs<InspectorLyric>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form().verse->value(), 2);
    p->form().verse->setValue(3);
    EXPECT_EQ(second->no(), 2);
    // The edit may have rebuilt the panel, so events are run and the pointer is renewed before the
    // next value goes in.
    QApplication::processEvents();
    p = panelAs<InspectorLyric>();
    ASSERT_NE(p, nullptr);
    p->form().verse->setValue(5);
    EXPECT_EQ(second->no(), 4);
    ASSERT_TRUE(click(p->form().resetVerse));
    // Compared with the element's own default and not with a fixed number, so the test holds
    // whatever that default is.
    EXPECT_EQ(second->no(), second->propertyDefault(Pid::VERSE).toInt());
}

// Once the velocity is edited, the change is limited so that velocity plus change stays within 1
// to 127: the minimum becomes 1 - velocity and the maximum 127 - velocity. Before that the box
// allows the full -127 to 127. Both selected dynamics must receive each value.
TEST_F(InspectorTextPanels, DynamicVelocityNarrowsTheVelocityChange)
{
    auto mf = static_cast<Dynamic*>(annotation(2, ElementType::DYNAMIC));
    auto f = static_cast<Dynamic*>(annotation(3, ElementType::DYNAMIC));
    ASSERT_TRUE(mf && f);
    select({ mf, f });
    auto p = panelAs<InspectorDynamic>();
    ASSERT_NE(p, nullptr) << panelClass();
    const InspectorDynamicForm& d = p->form();
    EXPECT_EQ(d.changeInVelocity->minimum(), -127) << "a freshly loaded dynamic";
    EXPECT_EQ(d.changeInVelocity->maximum(), 127);
    // Neither velocity row carries a reset button.
    for (const InspectorItem& ii : p->items()) {
        if (ii.property == Pid::VELOCITY || ii.property == Pid::VELO_CHANGE) {
            EXPECT_EQ(ii.resetButton, nullptr);
        }
    }
    // 40 fits the wide starting range, but it is chosen to be too large for the range that follows
    // from the next velocity.
    d.changeInVelocity->setValue(40);
    EXPECT_EQ(mf->changeInVelocity(), 40);
    EXPECT_EQ(f->changeInVelocity(), 40);

    const int steps = undoCount();
    // With a velocity of 100 the range becomes 1 - 100 = -99 to 127 - 100 = 27. The stored 40 no
    // longer fits, so the box drops to 27, and that change of value is written to both dynamics as
    // a second undo step.
    d.velocity->setValue(100);
    EXPECT_EQ(mf->velocity(), 100);
    EXPECT_EQ(f->velocity(), 100);
    EXPECT_EQ(d.changeInVelocity->minimum(), -99);
    EXPECT_EQ(d.changeInVelocity->maximum(), 27);
    EXPECT_EQ(d.changeInVelocity->value(), 27);
    EXPECT_EQ(mf->changeInVelocity(), 27) << "the narrowed change is stored";
    EXPECT_EQ(f->changeInVelocity(), 27);
    EXPECT_EQ(undoCount(), steps + 2) << "velocity and the forced change, each its own step";

    // A velocity of 0 gives 1 to 127. The stored 27 lies inside that range, so this time nothing
    // is forced.
    d.velocity->setValue(0);
    EXPECT_EQ(d.changeInVelocity->minimum(), 1);
    EXPECT_EQ(d.changeInVelocity->maximum(), 127);
    EXPECT_EQ(mf->changeInVelocity(), 27);
}

// The fingering panel has a shorter style list than the other text panels, and it must already be
// in place when the panel first appears, before any edit or reload.
TEST_F(InspectorTextPanels, FingeringOffersTheSixteenFingeringStylesFromTheFirstLoad)
{
    Element* fingering = chord(4, 0)->upNote()->el().front();
    ASSERT_EQ(fingering->type(), ElementType::FINGERING);
    select({ fingering });
    auto p = panelAs<InspectorFingering>();
    ASSERT_NE(p, nullptr) << panelClass();
    const QStringList list = entries(p->form().style);
    // Fatal, because the fixed indexes below, up to 15, would otherwise run past the end of the
    // list.
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list.mid(0, 4), QStringList({ "Fingering", "LH Guitar Fingering", "RH Guitar Fingering",
                                            "String Number" }));
    // Four fingering styles fill entries 0 to 3 and the twelve user styles entries 4 to 15. Entry
    // 6 is thus the third user style, listed under the name this score gives it, and entry 15 is
    // the twelfth.
    EXPECT_EQ(list[6], "Legato");
    EXPECT_EQ(list[15], "User-12");
    EXPECT_EQ(p->form().style->currentText(), "Fingering");
    choose(p->form().style, "String Number");
    EXPECT_EQ(static_cast<TextBase*>(fingering)->tid(), Tid::STRING_NUMBER);
    ASSERT_NE(panelAs<InspectorFingering>(), nullptr);
    EXPECT_EQ(panelAs<InspectorFingering>()->form().style->currentText(), "String Number");
}

// Two instrument changes are selected, and the button must act on the first alone. Cancelling the
// dialog leaves no undo step, and accepting it leaves one that a single undo takes back.
TEST_F(InspectorTextPanels, SelectInstrumentChangesTheFirstSelectedChangeOnly)
{
    const InstrumentTemplate* clarinet = searchTemplate("bb-clarinet");
    if (!clarinet) {
        // Without the template there is no row to pick in the dialog, so the test is skipped
        // instead of failing.
        GTEST_SKIP() << "no instrument templates loaded";
    }
    auto oboe = static_cast<InstrumentChange*>(annotation(5, ElementType::INSTRUMENT_CHANGE));
    ASSERT_NE(oboe, nullptr);
    // a second change, added as the palette adds one
    score->startCmd();
    auto second = static_cast<InstrumentChange*>(oboe->clone());
    // The clone needs its own parent segment before it is added, or it would not belong to measure
    // 7.
    second->setParent(measure(7)->first(SegmentType::ChordRest));
    score->undoAddElement(second);
    score->endCmd();
    // Noted before the dialog runs, so that the later check can tell whether the second change was
    // touched.
    const QString secondName = second->instrument()->longNames().value(0).name;

    select({ oboe, second });
    auto p = panelAs<InspectorInstrumentChange>();
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(p->form().selectInstrument->text(), QString::fromUtf8("Select Instrument…"));
    // Counted only now, so the command that added the second change is not part of the comparison.
    const int steps = undoCount();
    {
        ModalScript script({ [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); } });
        ASSERT_TRUE(click(p->form().selectInstrument));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(undoCount(), steps);
    {
        ModalScript script({ [clarinet](QWidget* w) {
            auto d = qobject_cast<SelectInstrument*>(w);
            ASSERT_NE(d, nullptr);
            QTreeWidgetItem* row = nullptr;
            // The iterator walks the whole tree, nested rows included. The current row is kept
            // unless an item carries the wanted template, so row stays null when none matches and
            // the assertion after the loop reports it.
            for (QTreeWidgetItemIterator i(d->instrumentList); *i; ++i) {
                auto item = static_cast<InstrumentTemplateListItem*>(*i);
                row = item->instrumentTemplate() == clarinet ? item : row;
            }
            ASSERT_NE(row, nullptr);
            d->instrumentList->setCurrentItem(row);
            d->accept();
        } });
        ASSERT_TRUE(click(panelAs<InspectorInstrumentChange>()->form().selectInstrument));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(undoCount(), steps + 1);
    // The expected id comes from converting the same template to an instrument, so both sides have
    // gone through the same conversion.
    EXPECT_EQ(oboe->instrument()->instrumentId(), Instrument::fromTemplate(clarinet).instrumentId());
    EXPECT_EQ(second->instrument()->longNames().value(0).name, secondName) << "the second is left alone";
    undo();
    EXPECT_EQ(oboe->instrument()->longNames().value(0).name, "Oboe");
}

// Measure numbers and multimeasure rest ranges share one panel class, so the same checks run on
// one element of each kind.
TEST_F(InspectorTextPanels, MeasureNumberAndRangeHorizontalPlacement)
{
    Element* number = nullptr;
    // Not every measure shows a number, so the search goes on to the first one that has it on
    // staff 0.
    for (Measure* m = score->firstMeasure(); m && !number; m = m->nextMeasure()) {
        number = m->noText(0);
    }
    ASSERT_NE(number, nullptr);
    Element* range = nullptr;
    // The range text belongs to the multimeasure rest that stands in for a run of measures, hence
    // the way through mmRest().
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        if (m->mmRest() && m->mmRest()->mmRangeText(0)) {
            range = m->mmRest()->mmRangeText(0);
        }
    }
    // A missing range is passed over here so that the measure number is still tested. The
    // expectation after the loop reports the gap.
    for (Element* e : std::vector<Element*>({ number, range })) {
        if (!e) {
            continue;
        }
        select({ e });
        auto p = panelAs<InspectorMeasureNumber>();
        ASSERT_NE(p, nullptr) << panelClass();
        const QComboBox* h = p->form().hPlacement;
        EXPECT_EQ(entries(h), QStringList({ "Left", "Center", "Right" }));
        // The entry's data is the value that gets stored, which is why choosing "Center" must give
        // 1.
        EXPECT_EQ(h->itemData(0).toInt(), 0);
        EXPECT_EQ(h->itemData(2).toInt(), 2);
        choose(p->form().hPlacement, "Center");
        EXPECT_EQ(e->getProperty(Pid::HPLACEMENT).toInt(), 1);
    }
    EXPECT_NE(range, nullptr) << "the multimeasure rest shows its range";
}

// The voicing selector covers three properties behind a single reset button, and the whole block
// is shown only while the chord symbol is played. Edits must reach both selected symbols.
TEST_F(InspectorTextPanels, ChordSymbolVoicingRowsAndPlay)
{
    auto h1 = static_cast<Harmony*>(annotation(1, ElementType::HARMONY));
    auto h2 = static_cast<Harmony*>(annotation(2, ElementType::HARMONY));
    auto silent = static_cast<Harmony*>(annotation(3, ElementType::HARMONY));
    ASSERT_TRUE(h1 && h2 && silent);
    select({ h1, h2 });
    auto p = panelAs<InspectorHarmony>();
    ASSERT_NE(p, nullptr) << panelClass();
    const InspectorHarmonyForm& f = p->form();
    // The shared text section is present, but its button for removing formatting is hidden for
    // chord symbols.
    EXPECT_TRUE(p->textForm().resetToStyle->isHidden());
    EXPECT_FALSE(f.voicingSelect->isHidden());

    struct Case {
        QComboBox* box;
        const char* entry;
        Pid pid;
        QVariant stored;
    };
    const int literal0 = h1->getProperty(Pid::HARMONY_VOICE_LITERAL).toBool();
    const int duration0 = h1->getProperty(Pid::HARMONY_DURATION).toInt();
    // Each case holds the entry to choose and the value it must store. Values are compared as
    // integers, so the boolean false for "Jazz" is checked as 0.
    const Case cases[] = {
        { f.voicingSelect->voicingBox, "Drop Two", Pid::HARMONY_VOICING, 3 },
        { f.voicingSelect->interpretBox, "Jazz", Pid::HARMONY_VOICE_LITERAL, false },
        { f.voicingSelect->durationBox, "Until Measure End", Pid::HARMONY_DURATION, 1 },
    };
    int n = 0;
    for (const Case& c : cases) {
        const int steps = undoCount();
        choose(c.box, c.entry);
        EXPECT_EQ(undoCount(), steps + 1) << c.entry;
        for (Harmony* h : { h1, h2 }) {
            EXPECT_EQ(h->getProperty(c.pid).toInt(), c.stored.toInt()) << c.entry;
        }
        // Only the first choice is followed by this check. It shows that picking a voicing does
        // not also write the other two properties, which the later cases then change on purpose.
        if (n++ == 0) {
            EXPECT_EQ(h1->getProperty(Pid::HARMONY_VOICE_LITERAL).toBool(), bool(literal0)) << "the others unchanged";
            EXPECT_EQ(h1->getProperty(Pid::HARMONY_DURATION).toInt(), duration0);
        }
    }
    // one button resets all three
    ASSERT_TRUE(click(f.resetVoicing));
    for (Harmony* h : { h1, h2 }) {
        for (Pid pid : { Pid::HARMONY_VOICING, Pid::HARMONY_VOICE_LITERAL, Pid::HARMONY_DURATION }) {
            EXPECT_EQ(h->getProperty(pid), h->propertyDefault(pid)) << int(pid);
        }
    }

    // "Play" hides and shows the selector and its reset
    ASSERT_TRUE(click(f.play));
    EXPECT_FALSE(h1->play());
    EXPECT_TRUE(f.voicingSelect->isHidden());
    EXPECT_TRUE(f.resetVoicing->isHidden());
    ASSERT_TRUE(click(f.play));
    // The second symbol is read here and the first one above, so the two clicks together show that
    // "Play" writes to the whole selection.
    EXPECT_TRUE(h2->play());
    EXPECT_FALSE(f.voicingSelect->isHidden());
    EXPECT_FALSE(f.resetVoicing->isHidden());

    select({ silent });
    p = panelAs<InspectorHarmony>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->form().play->isChecked());
    EXPECT_TRUE(p->form().voicingSelect->isHidden()) << "a chord symbol not played starts without them";
    EXPECT_TRUE(p->form().resetVoicing->isHidden());
}

// Choosing a marker type also sets the jump label and the text style but leaves the visible text
// alone. The jump's three labels are plain strings that are stored as typed.
TEST_F(InspectorTextPanels, MarkerTypeAndLabelAndTheJumpsLabels)
{
    auto segno = static_cast<Marker*>(measureElement(2, ElementType::MARKER));
    auto jump = static_cast<Jump*>(measureElement(6, ElementType::JUMP));
    ASSERT_TRUE(segno && jump);
    const QString text = segno->xmlText();
    select({ segno });
    auto p = panelAs<InspectorMarker>();
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(p->form().markerType->count(), 9);
    EXPECT_EQ(p->form().markerType->currentIndex(), 0);
    EXPECT_EQ(p->form().jumpLabel->text(), "segno");

    struct Case {
        const char* entry;
        int type;
        const char* label;
        Tid style;
    };
    ASSERT_EQ(segno->tid(), Tid::REPEAT_LEFT);
    // "Fine" brings its own label and moves the style from left to right. "Custom" has no label to
    // set, so "fine" stays. "Segno" restores its label, but the style remains REPEAT_RIGHT and
    // does not return to the REPEAT_LEFT the marker was loaded with.
    for (const Case& c : { Case { "Fine", 5, "fine", Tid::REPEAT_RIGHT }, Case { "Custom", 8, "fine", Tid::REPEAT_RIGHT },
                           Case { "Segno", 0, "segno", Tid::REPEAT_RIGHT } }) {
        const int steps = undoCount();
        // The panel is looked up in each round, since the previous choice may have replaced it.
        choose(panelAs<InspectorMarker>()->form().markerType, c.entry);
        EXPECT_EQ(undoCount(), steps + 1) << c.entry;
        EXPECT_EQ(int(segno->markerType()), c.type) << c.entry;
        EXPECT_EQ(segno->label(), c.label) << c.entry;
        EXPECT_EQ(segno->tid(), c.style) << c.entry;
        EXPECT_EQ(segno->xmlText(), text) << c.entry;
    }
    QLineEdit* label = panelAs<InspectorMarker>()->form().jumpLabel;
    label->clear();
    // Typed key by key and checked without Return or a change of focus, so the label has to be
    // stored while it is being edited.
    QTest::keyClicks(label, "coda2");
    EXPECT_EQ(segno->label(), "coda2");
    EXPECT_EQ(segno->getProperty(Pid::LABEL).toString(), "coda2");

    select({ jump });
    auto j = panelAs<InspectorJump>();
    ASSERT_NE(j, nullptr) << panelClass();
    EXPECT_EQ(j->form().jumpTo->text(), "segno");
    EXPECT_EQ(j->form().playUntil->text(), "fine");
    // The three label rows have no reset button, whereas the play repeats row has one.
    for (const InspectorItem& ii : j->items()) {
        if (ii.property == Pid::JUMP_TO || ii.property == Pid::PLAY_UNTIL || ii.property == Pid::CONTINUE_AT) {
            EXPECT_EQ(ii.resetButton, nullptr);
        } else if (ii.property == Pid::PLAY_REPEATS) {
            EXPECT_NE(ii.resetButton, nullptr);
        }
    }
    // A label need not name an existing marker. Characters that are special in markup must also
    // come back unchanged, neither escaped nor stripped.
    j->form().jumpTo->setText("coda2");
    j->form().playUntil->setText("nowhere at all");
    j->form().continueAt->setText("x & <y>");
    EXPECT_EQ(jump->jumpTo(), "coda2");
    EXPECT_EQ(jump->getProperty(Pid::PLAY_UNTIL).toString(), "nowhere at all");
    EXPECT_EQ(jump->getProperty(Pid::CONTINUE_AT).toString(), "x & <y>");
    const bool repeats = jump->playRepeats();
    // The starting state is read first and only a change is expected, so the check holds for
    // either initial value. The reset is then measured against the default.
    ASSERT_TRUE(click(j->form().playRepeats));
    EXPECT_NE(jump->playRepeats(), repeats);
    ASSERT_TRUE(click(j->form().resetPlayRepeats));
    EXPECT_EQ(jump->playRepeats(), jump->propertyDefault(Pid::PLAY_REPEATS).toBool());
}

}  // namespace tst_inspectortextpanels
