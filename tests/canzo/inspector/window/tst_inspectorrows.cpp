// The rows of the inspector in the real window: their colours and reset
// buttons, "Set as style", the courtesy clef that goes with a clef, a change
// that replaces the element shown, an update asked for while a change runs,
// removing custom text formatting, folded sections, the wheel and the focus.

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

#include "marks/articulation.h"
#include "core/cantoviacore.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "colorlabel.h"
#include "text/fingering.h"
#include "inspector/offsetselect.h"
#include "model/measure.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "text/textbase.h"
#include "undo/changestyleval.h"
#include "inspectorwindow.h"
#include "../rowpanel.h"

namespace tst_inspectorrows {

using namespace Cv;
using namespace CvTest;

// A staff text whose every change first asks the dock to update, as the
// engine does when a placement changes.
class AskingText : public StaffText
{
public:
    using StaffText::StaffText;
    // The request comes before the base call, while the panel that started the change is still at
    // work further up the call stack. A rebuild at this very moment would delete that panel under
    // its own running method, so the dock has to put it off.
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override
    {
        cvCore->updateInspector();
        StaffText::undoChangeProperty(id, v, ps);
    }
};

// A staff text that a change replaces by a copy of itself, the copy selected.
class ReplacedText : public StaffText
{
public:
    using StaffText::StaffText;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override
    {
        // The value is set before the copy is made, so the copy carries it. Copying first would
        // put an unchanged text into the score.
        StaffText::undoChangeProperty(id, v, ps);
        StaffText* copy = StaffText::clone();
        // The exchange runs inside the command that the panel has opened. Selecting the copy then
        // leaves the panel showing an element that is no longer the selected one.
        score()->undoChangeElement(this, copy);
        score()->select(copy, SelectType::SINGLE, 0);
    }
};

// Gives the tests a score with many kinds of elements and ways to reach, add and change them.
// openKinds has to run first, as it sets the score and the view that the other helpers rely on.
// Changes made through change and addText are commands of their own, so a test reads its undo
// count after them.
class InspectorRows : public InspectorWindow
{
protected:
    MasterScore* openKinds()
    {
        // Score and view are set together: after a second window has been created, the old view
        // would otherwise still be in use with the new score.
        score = openWritten("kinds.cvcx", kindsScoreXml());
        view = window->currentScoreView();
        return score;
    }
    Element* annotation(int m, ElementType t) const
    {
        // Only the first chord or rest position of the measure is searched, and the first match
        // wins. Null means that nothing of this type is attached there; the measure itself has to
        // exist.
        for (Element* e : measure(m)->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == t) {
                return e;
            }
        }
        return nullptr;
    }
    // A staff text of this class added to the first beat of measure m.
    template<class T>
    T* addText(int m)
    {
        // T needs a constructor that takes the score, which the two classes above inherit from
        // StaffText. Track and parent are set before the element is added, as they say where in
        // the score it belongs.
        auto t = new T(score);
        t->setXmlText("added");
        t->setTrack(0);
        t->setParent(measure(m)->first(SegmentType::ChordRest));
        score->startCmd();
        score->undoAddElement(t);
        score->endCmd();
        return t;
    }
    void change(Element* e, Pid pid, const QVariant& v)
    {
        // Commits the change as a finished command without going through a widget, so a test can
        // prepare its elements before it looks at the panel.
        e->score()->startCmd();
        e->undoChangeProperty(pid, v);
        e->score()->endCmd();
    }
    static QString highlight(const char* colour)
    {
        // The tests compare the whole style sheet, so this text has to match the row's character
        // for character.
        return QString("* { color: %1; } QToolTip { color: palette(tooltiptext); }").arg(colour);
    }
    // The reference belongs to the panel of this moment. The tests call form() again after each
    // action that may rebuild the panel and check elementPanel() for null where it may be missing.
    const UiInspectorElement& form() const { return elementPanel()->elementForm(); }
};

TEST_F(InspectorRows, RowsShowDifferencesAndStylesAndEnableTheirResets)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    Note* black = chord(1, 0)->upNote();
    Note* red = chord(1, 1)->upNote();
    Note* red2 = chord(1, 2)->upNote();
    change(red, Pid::COLOR, QColor(Qt::red));
    change(red2, Pid::COLOR, QColor(Qt::red));
    Element* staffText = annotation(1, ElementType::STAFF_TEXT);
    const QString light = highlight("#0066bf");

    // Highlighting marks a row whose values differ or follow the style; the reset button is
    // enabled when some value is not the default. Black with red gives both, red with red only the
    // reset, black alone neither, and a styled distance the highlight without a reset.
    const struct {
        const char* name;
        std::vector<Element*> selection;
        Pid pid;
        bool highlighted;
        bool resetEnabled;
    } cases[] = {
        { "two colours", { black, red }, Pid::COLOR, true, true },
        { "one colour, not the default", { red, red2 }, Pid::COLOR, false, true },
        { "the default colour", { black }, Pid::COLOR, false, false },
        { "a styled minimum distance", { staffText }, Pid::MIN_DISTANCE, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selection);
        const InspectorItem* ii = row(c.pid);
        ASSERT_NE(ii, nullptr);
        // A row without highlight carries a sheet of one space, not an empty one, so that is what
        // the comparison expects.
        EXPECT_EQ(ii->widget->styleSheet(), c.highlighted ? light : QString(" "));
        EXPECT_EQ(ii->resetButton->isEnabled(), c.resetEnabled);
    }
    // the first element's value is the one shown
    select({ black, red });
    EXPECT_EQ(form().color->color(), QColor(Qt::black));
    // the dark theme's colour
    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Dark);
    // The theme is a preference, not a change to the score, so the panel is asked to load again
    // before its colour is read.
    window->updateInspector();
    EXPECT_EQ(row(Pid::COLOR)->widget->styleSheet(), highlight("#36b2ff"));
    // Set back because the checks below expect the light colour, and the preferences object
    // outlives this test's panel.
    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Light);

    // a styled value changed is unstyled; reset, styled again
    select({ staffText });
    const QVariant styled = staffText->getProperty(Pid::MIN_DISTANCE);
    form().minDistance->setFocus();
    // Selecting the old number lets the typed one replace it; without this the digit would be
    // added to what is there.
    form().minDistance->selectAll();
    QTest::keyClicks(form().minDistance, "3");
    QTest::keyClick(form().minDistance, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(staffText->getProperty(Pid::MIN_DISTANCE).value<Spatium>(), Spatium(3.0));
    // Typing a value cuts the property loose from the style: the flag turns to UNSTYLED, the
    // highlight goes and the reset becomes possible. The reset below has to reverse all three and
    // bring back the saved value, in one step.
    EXPECT_EQ(staffText->propertyFlags(Pid::MIN_DISTANCE), PropertyFlags::UNSTYLED);
    EXPECT_EQ(form().minDistance->styleSheet(), " ");
    EXPECT_TRUE(form().resetMinDistance->isEnabled());
    const int before = undoCount();
    QTest::mouseClick(form().resetMinDistance->resetButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(staffText->getProperty(Pid::MIN_DISTANCE), styled);
    EXPECT_EQ(staffText->propertyFlags(Pid::MIN_DISTANCE), PropertyFlags::STYLED);
    EXPECT_EQ(form().minDistance->styleSheet(), light);
    EXPECT_FALSE(form().resetMinDistance->isEnabled());
    EXPECT_DOUBLE_EQ(form().minDistance->value(), styled.value<Spatium>().val());
}

TEST_F(InspectorRows, AResetSkipsAPropertyWithoutDefault)
{
    ASSERT_NE(openKinds(), nullptr);
    showDock();
    Note* a = chord(1, 0)->upNote();
    Note* b = chord(1, 1)->upNote();
    // An invalid default is the precondition here: a reset that wrote it anyway would put a
    // meaningless pitch into both notes.
    ASSERT_FALSE(a->propertyDefault(Pid::PITCH).isValid());
    select({ a, b });
    auto pitch = new QSpinBox;
    // A QSpinBox ends at 99 unless told otherwise, which would cut off high notes when the pitch
    // is loaded.
    pitch->setRange(0, 127);
    RowPanel p(dock(), { { Pid::PITCH, pitch } });
    p.setElement();
    const int before = undoCount();
    const std::vector<int> pitches = { a->pitch(), b->pitch() };
    // The handler is called directly with the row's index, so the test does not depend on whether
    // the reset button is enabled.
    p.resetClicked(p.index(Pid::PITCH));
    QApplication::processEvents();
    EXPECT_EQ(a->pitch(), pitches[0]);
    EXPECT_EQ(b->pitch(), pitches[1]);
    EXPECT_EQ(undoCount(), before) << "nothing to reset: no step";
}

TEST_F(InspectorRows, SetAsStyleIsOfferedByTheStyleAndWritesElementsAndStyleInOneStep)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    Element* staffText = annotation(1, ElementType::STAFF_TEXT);
    Element* fingering = chord(11, 0)->upNote()->el().front();
    ASSERT_EQ(fingering->type(), ElementType::FINGERING);

    // the "S" button by the rows' style
    const struct {
        // The third entry lists the properties whose "set as style" button has to be offered. The
        // note's list is empty: none of its rows may offer one.
        const char* name;
        Element* e;
        std::vector<Pid> withStyle;
    } cases[] = {
        { "a note", chord(1, 0)->upNote(), {} },
        { "a staff text", staffText, { Pid::COLOR, Pid::OFFSET, Pid::MIN_DISTANCE, Pid::PLACEMENT } },
        { "a fingering", fingering, { Pid::COLOR, Pid::OFFSET } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select({ c.e });
        auto placement = new QComboBox;
        populatePlacement(placement);
        RowPanel p(dock(), { { Pid::PLACEMENT, placement } });
        // The loop runs over all rows of the panel, so a button offered where it should not be
        // fails the test just like a missing one.
        for (const InspectorItem& ii : p.items()) {
            const bool offered = std::find(c.withStyle.begin(), c.withStyle.end(), ii.property) != c.withStyle.end();
            // isHidden reports whether the button itself was hidden, whatever its parents do.
            // isVisible would also be false merely because the panel is not on screen.
            EXPECT_EQ(!static_cast<ResetButton*>(ii.resetButton)->setStyleButton()->isHidden(), offered)
                << propertyName(ii.property);
        }
    }

    // "Minimum distance" of two staff texts as the style
    StaffText* second = addText<StaffText>(2);
    select({ staffText, second });
    ASSERT_NE(elementPanel(), nullptr);
    form().minDistance->setFocus();
    form().minDistance->selectAll();
    // The typed value first makes both texts unstyled with 2.5; the button pressed next has
    // something to carry over into the style.
    QTest::keyClicks(form().minDistance, "2.5");
    QTest::keyClick(form().minDistance, Qt::Key_Return);
    QApplication::processEvents();
    // Read after the typing has been committed, so the single step expected below is the button's
    // alone.
    const int before = undoCount();
    QTest::mouseClick(form().resetMinDistance->setStyleButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    // Both texts keep 2.5 but count as styled again, since the style now holds the same number.
    // The cast gives the list one element type.
    for (Element* e : { staffText, static_cast<Element*>(second) }) {
        EXPECT_EQ(e->getProperty(Pid::MIN_DISTANCE).value<Spatium>(), Spatium(2.5));
        EXPECT_EQ(e->propertyFlags(Pid::MIN_DISTANCE), PropertyFlags::STYLED);
    }
    EXPECT_DOUBLE_EQ(score->styleV(Sid::staffTextMinDistance).value<Spatium>().val(), 2.5);
    // The last command is opened up to count its parts. Two texts were selected, yet the style may
    // be written only once, not once per element.
    UndoMacro* step = score->undoStack()->command(undoCount() - 1);
    int styleChanges = 0;
    for (const UndoCommand* c : step->commands()) {
        styleChanges += QString(c->name()) == "ChangeStyleVal";
    }
    EXPECT_EQ(styleChanges, 1);
    EXPECT_EQ(form().minDistance->styleSheet(), highlight("#0066bf")) << "the row follows the style now";
    EXPECT_FALSE(form().resetMinDistance->isEnabled());

    // the offset: the elements in engine units, the style in staff spaces
    select({ staffText, second });
    form().offset->yVal->setFocus();
    form().offset->yVal->selectAll();
    QTest::keyClicks(form().offset->yVal, "-3");
    // One number typed, two units stored: with a spatium of 5, for example, -3 becomes -15 in the
    // elements, while the style keeps -3.
    QTest::keyClick(form().offset->yVal, Qt::Key_Return);
    QTest::mouseClick(form().resetOffset->setStyleButton(), Qt::LeftButton);
    QApplication::processEvents();
    const double sp = score->spatium();
    EXPECT_NEAR(staffText->offset().y(), -3.0 * sp, 1e-9);
    EXPECT_NEAR(second->offset().y(), -3.0 * sp, 1e-9);
    // The check reads the position for texts above the staff, so it holds for texts placed there.
    EXPECT_NEAR(score->styleV(Sid::staffTextPosAbove).toPointF().y(), -3.0, 1e-9);

    // one undo takes the style back
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_NE(score->styleV(Sid::staffTextPosAbove).toPointF().y(), -3.0);
}

TEST_F(InspectorRows, TheCourtesyOfAClefAtAMeasureStartGoesWithThePreviousCourtesyClef)
{
    ASSERT_NE(openKinds(), nullptr);
    showDock();
    // The header segment exists only where a system begins, so this assertion also guards the
    // layout on which the test is built.
    Segment* header = measure(14)->findSegment(SegmentType::HeaderClef, measure(14)->tick());
    ASSERT_NE(header, nullptr) << "measure 14 begins a system";
    auto clef = static_cast<Clef*>(header->element(0));
    ASSERT_NE(clef, nullptr);
    Clef* courtesy = clef->otherClef();
    ASSERT_NE(courtesy, nullptr);
    // The courtesy clef sits at the end of measure 13 and the clef itself at the start of measure
    // 14: the same moment in the score, but two elements in different segments.
    ASSERT_EQ(static_cast<Segment*>(courtesy->parent())->tick(), measure(13)->endTick());
    ASSERT_TRUE(clef->showCourtesy());
    ASSERT_TRUE(courtesy->showCourtesy());

    select({ clef });
    auto show = new QCheckBox("Show courtesy");
    RowPanel p(dock(), { { Pid::SHOW_COURTESY, show } });
    p.setElement();
    // setChecked signals only when the state changes. Had the row not loaded "true" first,
    // clearing the box would do nothing and no command would run.
    ASSERT_TRUE(show->isChecked());
    const int before = undoCount();
    show->setChecked(false);
    QApplication::processEvents();
    // Both clefs change in one step, so a single undo has to bring both back; undoing one alone
    // would leave the pair in disagreement.
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(clef->showCourtesy());
    EXPECT_FALSE(courtesy->showCourtesy());
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(clef->showCourtesy());
    EXPECT_TRUE(courtesy->showCourtesy());
}

TEST_F(InspectorRows, AChangeThatReplacesTheShownElementRebuildsThePanelAfterwards)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    ReplacedText* text = addText<ReplacedText>(2);
    select({ text });
    // Watches the panel's lifetime: it has to outlast its own click handler and be gone after the
    // event loop has run.
    QPointer<InspectorBase> before = panel();
    ASSERT_NE(elementPanel(), nullptr);
    QTest::mouseClick(form().visible, Qt::LeftButton);
    // the handler has returned; the panel lives until the event loop runs
    ASSERT_FALSE(before.isNull());
    // The selection has already moved to the copy inside the handler. The copy is hidden because
    // it was made after the value was set.
    Element* copy = score->selection().element();
    ASSERT_NE(copy, text);
    EXPECT_FALSE(copy->visible());
    QApplication::processEvents();
    EXPECT_TRUE(before.isNull()) << "rebuilt for the copy";
    ASSERT_NE(elementPanel(), nullptr);
    // Read from the new panel: the box shows the copy's state, not one left over from the replaced
    // text.
    EXPECT_FALSE(form().visible->isChecked());
}

TEST_F(InspectorRows, AnUpdateAskedForDuringAChangeRunsAfterIt)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    // a staff and a system text: a panel rebuilt on every update
    AskingText* asking = addText<AskingText>(2);
    Element* systemText = annotation(1, ElementType::SYSTEM_TEXT);
    select({ asking, systemText });
    ASSERT_EQ(panelClass(), "Cv::InspectorStaffText");
    // The selection has two elements, and the first one's change already asks for the update. The
    // panel has to survive that request, or the change of the second would run in a deleted
    // object.
    QPointer<InspectorBase> running = panel();
    const int before = undoCount();
    QTest::mouseClick(form().visible, Qt::LeftButton);
    EXPECT_FALSE(running.isNull()) << "the running panel is kept";
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(asking->visible());
    // The second element shows that the loop over the selection went on to its end after the
    // request.
    EXPECT_FALSE(systemText->visible());
    QApplication::processEvents();
    EXPECT_TRUE(running.isNull()) << "the update asked for ran afterwards";
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_FALSE(form().visible->isChecked());
}

TEST_F(InspectorRows, RemovingCustomFormattingKeepsTheTextOfEverySelectedTextInOneStep)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    auto staffText = static_cast<TextBase*>(annotation(1, ElementType::STAFF_TEXT));
    auto systemText = static_cast<TextBase*>(annotation(1, ElementType::SYSTEM_TEXT));
    // The strings mix formatting tags with escaped characters. Removing tags must turn "<b>a &lt;
    // b</b>" into "a &lt; b"; unescaping first would make the "<" look like the start of a tag.
    const QString bold = "<b>a &lt; b</b> &amp; <i>c</i>";
    const QString italic = "<i>x &gt; y</i>";
    score->startCmd();
    staffText->undoChangeProperty(Pid::TEXT, bold);
    systemText->undoChangeProperty(Pid::TEXT, italic);
    score->endCmd();
    select({ staffText, systemText });
    QPointer<InspectorBase> running = panel();
    ASSERT_NE(running, nullptr);
    const int before = undoCount();

    // Called directly on the panel, which still has to exist when the call returns.
    running->resetToStyle();
    EXPECT_EQ(undoCount(), before + 1);
    // the characters stay as typed, markup characters included; only the formatting goes
    EXPECT_EQ(staffText->xmlText(), "a &lt; b &amp; c");
    EXPECT_EQ(staffText->plainText(), "a < b & c");
    EXPECT_EQ(systemText->xmlText(), "x &gt; y");
    // the mixed selection's panel is rebuilt only once the command has ended
    EXPECT_FALSE(running.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(running.isNull());

    getAction("undo")->trigger();
    // Undo restores the formatting of both texts at once, as the removal was one step.
    EXPECT_EQ(staffText->xmlText(), bold);
    EXPECT_EQ(systemText->xmlText(), italic);
}

TEST_F(InspectorRows, AFoldedSectionIsStoredAndOtherPanelsShowItFoldedAfterARestart)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    select({ chord(1, 0)->upNote() });
    ASSERT_NE(elementPanel(), nullptr);
    QTest::mouseClick(form().title, Qt::LeftButton);
    // isHidden is asked because folding hides the section itself; the result does not depend on
    // the dock's own visibility.
    EXPECT_TRUE(form().panel->isHidden());
    EXPECT_EQ(form().title->arrowType(), Qt::RightArrow);
    EXPECT_EQ(QSettings().value("inspector/InspectorElement_visible").toBool(), false);

    select({ annotation(1, ElementType::STAFF_TEXT) });
    // The staff text has a panel of another class, yet it contains the same element section and
    // has to show it as the stored setting says.
    ASSERT_EQ(panelClass(), "Cv::InspectorStaffText");
    EXPECT_TRUE(form().panel->isHidden());
    EXPECT_FALSE(form().title->isChecked());

    // a new window, as after a restart
    scriptTestMode = true;
    window->removeTab(0);
    scriptTestMode = false;
    // The global pointer is cleared before the window it points to is destroyed. The explicit
    // reset matters too: assigning a new window directly would construct it while the old one
    // still exists.
    canzo = nullptr;
    window.reset();
    window = std::make_unique<Cantovia>();
    canzo = window.get();
    window->resize(900, 600);
    window->show();
    // Opened again because score and view belonged to the window that is gone.
    ASSERT_NE(openKinds(), nullptr);
    showDock();
    // Another note in a new window: the folded state can only have come from the settings.
    select({ chord(2, 0)->upNote() });
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_TRUE(form().panel->isHidden());
    QTest::mouseClick(form().title, Qt::LeftButton);
    EXPECT_FALSE(form().panel->isHidden());
    EXPECT_EQ(QSettings().value("inspector/InspectorElement_visible").toBool(), true);
}

TEST_F(InspectorRows, TheWheelChangesOnlyAFocusedBoxAndClicksGiveButtonsNoFocus)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    Note* n = chord(1, 0)->upNote();
    select({ n });
    ASSERT_NE(elementPanel(), nullptr);
    QSpinBox* z = form().z;
    const int z0 = z->value();
    const int before = undoCount();
    // 120 units are one notch of an ordinary wheel. The event is sent straight to the widget, so
    // the test does not depend on where the mouse pointer is.
    auto wheel = [](QWidget* w) {
        const QPoint p = w->rect().center();
        QWheelEvent ev(p, w->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &ev);
        QApplication::processEvents();
    };
    // With the focus in the score the box must ignore the wheel, so that scrolling past the
    // inspector changes no values. The box, the note and the undo count are all checked, as any of
    // them could move without the others.
    view->setFocus();
    wheel(z);
    EXPECT_EQ(z->value(), z0);
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(n->z(), z0);

    // Four pixels from the left edge at half height is in the number field, away from the arrow
    // buttons, so the click gives the focus without stepping the value.
    QTest::mouseClick(z, Qt::LeftButton, Qt::NoModifier, QPoint(4, z->height() / 2));
    ASSERT_TRUE(z->hasFocus());
    wheel(z);
    // One notch is one step of 100 in this row, and it reaches the note as one undo step.
    EXPECT_EQ(z->value(), z0 + 100);
    EXPECT_EQ(n->z(), z0 + 100);
    EXPECT_EQ(undoCount(), before + 1);

    // a combo box alike
    auto combo = new QComboBox;
    combo->addItem("low", z0);
    combo->addItem("high", z0 + 100);
    // The note is at z0 + 100 by now, so the middle entry is current. With an entry on either
    // side, a wheel event that got through would change the choice in whichever direction it goes.
    combo->addItem("higher", z0 + 200);
    RowPanel p(dock(), { { Pid::Z, combo } });
    p.setElement();
    ASSERT_EQ(combo->currentIndex(), 1);
    view->setFocus();
    wheel(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(n->z(), z0 + 100);

    // buttons and check boxes take the focus by the tab key only
    for (QWidget* w : std::initializer_list<QWidget*> { form().visible, form().color, form().autoplace,
                                                        form().resetZ->resetButton() }) {
        SCOPED_TRACE(qPrintable(w->objectName()));
        // TabFocus leaves the mouse out: after a click on such a button the focus stays where it
        // was, for instance in the score.
        EXPECT_EQ(w->focusPolicy(), Qt::TabFocus);
    }
    EXPECT_EQ(form().title->focusPolicy(), Qt::NoFocus);
    view->setFocus();
    QTest::mouseClick(form().autoplace, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), form().autoplace);
    // StrongFocus takes the tab key and clicks but not the wheel; WheelFocus would let a scroll
    // grab the focus first and then change the number.
    EXPECT_EQ(form().z->focusPolicy(), Qt::StrongFocus);
}

TEST_F(InspectorRows, ANumberTypedIntoABoxIsOneStepOnceCommittedAndTheUndoKeysWorkInIt)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();
    Element* staffText = annotation(1, ElementType::STAFF_TEXT);
    ASSERT_NE(staffText, nullptr);
    const double size0 = staffText->getProperty(Pid::FONT_SIZE).toDouble();
    // The size must not be 20 already, or committing "20" would change nothing and the step counts
    // would mean nothing.
    ASSERT_NE(size0, 20.0);
    const auto size = [staffText]() { return staffText->getProperty(Pid::FONT_SIZE).toDouble(); };
    // This is the number of steps in effect: it goes down with an undo and up again with a redo,
    // which the checks below rely on.
    const auto done = [this]() { return score->undoStack()->doneCount(); };
    // The box is looked up by name each time, since a change may rebuild the panel. The result is
    // null when there is no panel or it has no such box.
    const auto sizeBox = [this]() { return panel() ? panel()->findChild<QDoubleSpinBox*>("fontSize") : nullptr; };

    // each way of committing "20": one step; the undo key in the box takes it back
    const struct {
        const char* name;
        std::function<void(QDoubleSpinBox*)> commit;
        bool focusStays;
    } commits[] = {
        { "Enter", [](QDoubleSpinBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true },
        { "Tab", [](QDoubleSpinBox* b) { QTest::keyClick(b, Qt::Key_Tab); }, false },
        { "a click into the score", [this](QDoubleSpinBox*) { click(chord(2, 0)->upNote()); }, false },
    };
    for (const auto& c : commits) {
        SCOPED_TRACE(c.name);
        select({ staffText });
        QPointer<QDoubleSpinBox> box = sizeBox();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        // Taken before typing, so a digit that was applied on its own would show up as an extra
        // step.
        const int before = done();
        QTest::keyClicks(box, "20");
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(size(), size0) << "applied while typing";
        EXPECT_EQ(done(), before);
        c.commit(box);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(size(), 20.0);
        EXPECT_EQ(done(), before + 1);
        EXPECT_EQ(undoCount(), before + 1);
        // After the click into the score a note is selected and its panel may have no size box;
        // the null check then gives false, which is what this case expects.
        EXPECT_EQ(sizeBox() && sizeBox()->hasFocus(), c.focusStays);
        if (c.focusStays) {
            // The key goes to the box, yet it has to undo the step in the score and not just the
            // typing in the field. With Shift added it has to redo it, so the step is in effect
            // again when the branch ends.
            QTest::keyClick(sizeBox(), Qt::Key_Z, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(size(), size0);
            EXPECT_EQ(done(), before);
            ASSERT_NE(sizeBox(), nullptr);
            EXPECT_DOUBLE_EQ(sizeBox()->value(), size0);
            QTest::keyClick(sizeBox(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(size(), 20.0);
            EXPECT_EQ(done(), before + 1);
        }
        // Each case arrives here with its one step in effect, with or without the branch above.
        // Undoing it gives the next case the original size, and the assertion stops the loop if
        // that fails.
        getAction("undo")->trigger();
        QApplication::processEvents();
        ASSERT_DOUBLE_EQ(size(), size0);
    }

    // the arrow key steps at once, each press one step; a value typed and
    // not committed is committed and taken back by the undo key
    select({ staffText });
    QDoubleSpinBox* box = sizeBox();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    ASSERT_TRUE(box->hasFocus());
    const double step = box->singleStep();
    const int before = done();
    // The box is fetched anew for each press, as the first one may already have led to a new
    // panel.
    QTest::keyClick(sizeBox(), Qt::Key_Up);
    QTest::keyClick(sizeBox(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(size(), size0 + 2 * step);
    EXPECT_EQ(done(), before + 2);
    sizeBox()->selectAll();
    QTest::keyClicks(sizeBox(), "30");
    // The undo key first commits the typed 30 and then takes it back. With a size of 10 and a step
    // of 1, the arrows lead to 12, this key ends at 12 again with the same count of steps, and the
    // next undo removes the second arrow press and gives 11.
    QTest::keyClick(sizeBox(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(size(), size0 + 2 * step);
    EXPECT_EQ(done(), before + 2);
    EXPECT_DOUBLE_EQ(sizeBox()->value(), size0 + 2 * step);
    QTest::keyClick(sizeBox(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(size(), size0 + step);

    // a box inside the offset editor alike
    select({ staffText });
    ASSERT_NE(elementPanel(), nullptr);
    // The number box lies inside the offset widget, one level deeper than a plain row, so holding
    // back the change while typing and the undo key have to work through the outer widget as well.
    QDoubleSpinBox* y = form().offset->yVal;
    const double y0 = staffText->offset().y();
    QTest::mouseClick(y, Qt::LeftButton, Qt::NoModifier, QPoint(4, y->height() / 2));
    y->selectAll();
    const int beforeOffset = done();
    QTest::keyClicks(y, "-3");
    // Nothing has been committed yet, so the offset is still exactly the old one; after Enter it
    // is -3 staff spaces in engine units.
    EXPECT_EQ(staffText->offset().y(), y0);
    QTest::keyClick(y, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NEAR(staffText->offset().y(), -3.0 * score->spatium(), 1e-9);
    EXPECT_EQ(done(), beforeOffset + 1);
    // form() is called again for the undo key, since the commit may have replaced the panel that y
    // belongs to.
    QTest::keyClick(form().offset->yVal, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(staffText->offset().y(), y0);
    EXPECT_EQ(done(), beforeOffset);
}

}  // namespace tst_inspectorrows
