// The glissando panel in the real window: the notes the canvas is given
// for glissandi up and down in each play style, the play style and text
// rows that follow their boxes and every load, and the ease
// slider dragged as a user drags it, one undo step for every value.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>

#include "inspector/window/groupingpanels.h"
#include "inspector/spanners/inspectorglissando.h"
#include "controls/fontstyleselect.h"
#include "inspector/resetbutton.h"
#include "widgets/easeinoutcanvas.h"

namespace tst_inspectorglissando {

using namespace Cv;
using namespace CvTest;

// Follows glissandi from the panel's rows to the score and to the ease canvas, which gets the
// notes and ease values. Before each test the fixture opens a score with two glissandi, one rising
// from pitch 60 and one falling from pitch 64, and keeps them in that order. Tests usually select
// a glissando's front segment, change a row and look at the panel, the canvas and the properties.
// Some state is renewed only when a panel loads, so reload() selects a note in between to get a
// new panel.
class GlissandoPanel : public GroupingPanels
{
protected:
    void SetUp() override
    {
        GroupingPanels::SetUp();
        // A fatal failure inside a helper returns from that helper alone. The wrapper passes it
        // on, so gl is never filled from a score that failed to open.
        ASSERT_NO_FATAL_FAILURE(openGroups());
        gl = glissandi();
        ASSERT_EQ(gl.size(), 2u);
        // Fixes the meaning of the two indexes for all tests: gl[0] starts on 60 and gl[1] on 64.
        ASSERT_EQ(static_cast<Note*>(gl[0]->startElement())->pitch(), 60);
        ASSERT_EQ(static_cast<Note*>(gl[1]->startElement())->pitch(), 64);
    }
    InspectorGlissando* glissPanel() const { return qobject_cast<InspectorGlissando*>(panel()); }
    // Goes through the current panel without a null check, so a glissando panel must be up before
    // this or canvas() is called.
    const InspectorGlissandoForm& form() const { return glissPanel()->form(); }
    const EaseInOutCanvas* canvas() const { return form().easeInOutCanvas; }
    void selectSegment(int i)
    {
        select({ gl[i]->frontSegment() });
        ASSERT_NE(glissPanel(), nullptr) << panelClass();
    }
    // Another element, then the glissando again: the panel loads anew.
    void reload(int i)
    {
        select({ chord(1, 0)->upNote() });
        // Proves that the glissando panel is gone, so that the next selection has to build and
        // load one.
        ASSERT_EQ(glissPanel(), nullptr);
        selectSegment(i);
    }
    // Where the slider's handle is drawn.
    static QRect handle(QSlider* s)
    {
        QStyleOptionSlider opt;
        // The slider's own method for filling this option is protected, so the option is put
        // together here from the public getters.
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        opt.singleStep = s->singleStep();
        opt.pageStep = s->pageStep();
        // initFrom() sets the general widget states but not the orientation flag, which styles
        // read to place the handle. Adding it here presumes a horizontal slider.
        opt.state |= QStyle::State_Horizontal;
        return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    }

    std::vector<Glissando*> gl;
};

TEST_F(GlissandoPanel, CanvasIsGivenTheNotesPlaybackStepsThrough)
{
    const struct {
        const char* name;
        int glissando;
        const char* style;      // chosen in the panel, or none
        bool whole;             // the glissando selected instead of its segment
        // Offsets in semitones from the starting note, without the final note: 60 to 64 gives 0,
        // 1, 2, 3, and the white keys in that span give 0 and 2. Going down the offsets are
        // negative.
        std::vector<int> events;
        int delta;
        // The lower of the two end notes, so it is 60 in both directions: from 64 with a delta of
        // -4 the bottom is still 60.
        int bottom;
    } cases[] = {
        { "C4 to E4 chromatic", 0, nullptr, false, { 0, 1, 2, 3 }, 4, 60 },
        { "C4 to E4 white keys", 0, "White Keys", false, { 0, 2 }, 4, 60 },
        { "E4 to C4 chromatic", 1, nullptr, false, { 0, -1, -2, -3 }, -4, 60 },
        { "C4 to E4 portamento", 0, "Portamento", false, {}, 4, 60 },
        { "the whole glissando E4 to C4", 1, nullptr, true, {}, 0, 0 },
    };
    // The cases share one score and nothing is undone between them. Each style chosen for the
    // first glissando therefore stays until the next choice, while the second keeps the style it
    // was opened with.
    for (const auto& c : cases) {
        if (c.whole) {
            select({ gl[c.glissando] });
            ASSERT_NE(glissPanel(), nullptr) << c.name << ": " << panelClass();
        } else {
            ASSERT_NO_FATAL_FAILURE(selectSegment(c.glissando)) << c.name;
        }
        if (c.style) {
            const int steps = undoCount();
            choose(form().glissandoStyle, c.style);
            EXPECT_EQ(undoCount(), steps + 1) << c.name;
            // The play style is stored as the position in the box, so the items must stay in the
            // order of the stored values.
            EXPECT_EQ(gl[c.glissando]->getProperty(Pid::GLISSANDO_STYLE).toInt(), form().glissandoStyle->currentIndex());
        }
        EXPECT_EQ(canvas()->events(), c.events) << c.name;
        // The zeros in the last row are not compared; for a whole glissando just the empty list of
        // notes counts.
        if (!c.whole) {
            EXPECT_EQ(canvas()->pitchDelta(), c.delta) << c.name;
            EXPECT_EQ(canvas()->bottomPitch(), c.bottom) << c.name;
        }
    }
}

TEST_F(GlissandoPanel, PlayAndShowTextRowsFollowTheirBoxesAndEveryLoad)
{
    ASSERT_NO_FATAL_FAILURE(selectSegment(0));
    const InspectorGlissandoForm& f = form();
    EXPECT_TRUE(f.glissandoStyle->isEnabled());
    // A style other than the default enables the reset button, without which the check that
    // unticking the box greys it would prove nothing.
    choose(f.glissandoStyle, "Diatonic");
    ASSERT_TRUE(f.resetGlissandoStyle->isEnabled());
    // A copy, since the canvas list is emptied later on and the same notes have to be back at the
    // end.
    const std::vector<int> events = canvas()->events();
    ASSERT_FALSE(events.empty());

    clickBox(f.playGlissando);
    EXPECT_FALSE(gl[0]->getProperty(Pid::PLAY).toBool());
    EXPECT_FALSE(f.glissandoStyle->isEnabled());
    EXPECT_FALSE(f.resetGlissandoStyle->isEnabled());
    EXPECT_TRUE(f.labelGlissandoStyle->isEnabled()) << "the box greys its row's box and reset";
    EXPECT_EQ(canvas()->events(), events) << "kept until the next load";

    clickBox(f.showText);
    EXPECT_FALSE(gl[0]->getProperty(Pid::GLISS_SHOW_TEXT).toBool());
    EXPECT_FALSE(shown(f.textWidget)) << "hidden at once";
    // The text box hides one widget of the text section and leaves the other in place.
    EXPECT_TRUE(shown(f.textWidget1));

    ASSERT_NO_FATAL_FAILURE(reload(0));
    // The first reference belonged to the panel that reload() took down, so everything from here
    // on reads the new panel's form.
    const InspectorGlissandoForm& g = form();
    // A load greys the label too, unlike the click above, which left it enabled.
    EXPECT_FALSE(g.labelGlissandoStyle->isEnabled());
    EXPECT_FALSE(g.glissandoStyle->isEnabled());
    EXPECT_FALSE(g.resetGlissandoStyle->isEnabled());
    EXPECT_FALSE(shown(g.textWidget)) << "a load without shown text starts hidden";
    EXPECT_TRUE(canvas()->events().empty()) << "an unplayed glissando sounds no notes";

    // set back by a command from outside the panel (an undo deselects
    // segments): the dock reloads the panel it has
    InspectorGlissando* p = glissPanel();
    score->startCmd();
    gl[0]->undoChangeProperty(Pid::GLISS_SHOW_TEXT, true);
    gl[0]->undoChangeProperty(Pid::PLAY, true);
    score->endCmd();
    // The change was made past the panel, so the dock is asked to bring its rows up to date.
    window->updateInspector();
    QApplication::processEvents();
    // Besides showing that the panel is reused, this keeps the form reference taken before the
    // command valid for the checks below.
    ASSERT_EQ(glissPanel(), p) << "the same element stays shown";
    EXPECT_TRUE(g.showText->isChecked());
    EXPECT_TRUE(shown(g.textWidget));
    EXPECT_TRUE(g.playGlissando->isChecked());
    EXPECT_TRUE(g.labelGlissandoStyle->isEnabled());
    EXPECT_TRUE(g.glissandoStyle->isEnabled());
    EXPECT_TRUE(g.resetGlissandoStyle->isEnabled()) << "the style is not the default";
    // The same notes as before the box was unticked, so the chosen style has outlived the time
    // without playback.
    EXPECT_EQ(canvas()->events(), events);
}

TEST_F(GlissandoPanel, DraggedEaseSliderIsOneStepPerValueOnEveryGlissando)
{
    // loading puts the stored values on both sliders and the canvas
    score->startCmd();
    gl[1]->undoChangeProperty(Pid::EASE_IN_SPIN, 30);
    gl[1]->undoChangeProperty(Pid::EASE_OUT_SPIN, 70);
    score->endCmd();
    ASSERT_NO_FATAL_FAILURE(reload(1));
    EXPECT_EQ(form().easeInSpin->value(), 30);
    EXPECT_EQ(form().easeInSlider->value(), 30);
    EXPECT_EQ(form().easeOutSpin->value(), 70);
    EXPECT_EQ(form().easeOutSlider->value(), 70);
    EXPECT_EQ(canvas()->easeIn(), 30);
    EXPECT_EQ(canvas()->easeOut(), 70);

    // The first glissando has an ease-in of 0 and the second 30. As they differ, equal values
    // during the drag show that both were written.
    select({ gl[0]->frontSegment(), gl[1]->frontSegment() });
    ASSERT_NE(glissPanel(), nullptr) << panelClass();
    QSlider* slider = form().easeInSlider;
    QSpinBox* spin = form().easeInSpin;
    ASSERT_EQ(spin->value(), 0) << "the first glissando's";

    // every value the spin box takes, as the canvas and the score have it then
    struct Step {
        // Each record holds the new value, the canvas ease-in, the stored value of both glissandi
        // and the undo count, all read at the same signal.
        int value;
        int canvas;
        int first;
        int second;
        int steps;
    };
    std::vector<Step> taken;
    // Qt calls slots in the order they were connected. This one comes after those the panel made
    // for itself, so it sees the canvas and the score already changed. The panel as context ends
    // the connection with it.
    QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), glissPanel(), [&](int v) {
        taken.push_back({ v, canvas()->easeIn(), gl[0]->getProperty(Pid::EASE_IN_SPIN).toInt(),
                          gl[1]->getProperty(Pid::EASE_IN_SPIN).toInt(), undoCount() });
    });

    const int steps = undoCount();
    const QRect h = handle(slider);
    ASSERT_TRUE(h.isValid());
    QPoint at = h.center();
    // The press has to hit the handle itself, since a press on the groove would not begin a drag.
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    const int width = slider->width();
    // The positions grow from left to right, so the value must rise as well, which is checked
    // after the loop.
    for (int x : { width / 5, width / 3, width / 2 }) {
        at = QPoint(x, h.center().y());
        // A move has no button of its own, so the held left button goes into the set of pressed
        // buttons.
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QApplication::processEvents();
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
    QApplication::processEvents();

    // Also guards the last line of the test, which reads the record before the last.
    ASSERT_GE(taken.size(), 3u) << "the drag moved the spin box";
    for (size_t i = 0; i < taken.size(); ++i) {
        const Step& s = taken[i];
        EXPECT_EQ(s.canvas, s.value) << "step " << i;
        EXPECT_EQ(s.first, s.value) << "step " << i;
        EXPECT_EQ(s.second, s.value) << "step " << i;
        // Index 0 expects one step more than before the drag and index 2 expects three, so moves
        // are neither merged nor counted twice.
        EXPECT_EQ(s.steps, steps + int(i) + 1) << "one undo step per value";
    }
    EXPECT_GT(taken.back().value, taken.front().value);
    EXPECT_EQ(slider->value(), spin->value());
    EXPECT_EQ(gl[1]->getProperty(Pid::EASE_IN_SPIN).toInt(), spin->value());

    undo();
    // One undo takes back one value and not the whole drag: after records of 10, 25 and 45 the
    // property would be 25 again.
    EXPECT_EQ(gl[0]->getProperty(Pid::EASE_IN_SPIN).toInt(), taken[taken.size() - 2].value);
}

TEST_F(GlissandoPanel, TextAndFontRowsAreKeptThroughSavingAndReopening)
{
    ASSERT_NO_FATAL_FAILURE(selectSegment(1));
    const InspectorGlissandoForm& f = form();
    // Setting the text from code emits textChanged but not textEdited, so the row has to listen to
    // the former for this to reach the score.
    f.text->setText("port.");
    f.fontSize->setValue(14);
    f.fontStyle->bold->click();
    choose(f.type, "Wavy");
    QApplication::processEvents();
    // Kept as a whole number, so the reopened score is compared on all style bits and not on bold
    // alone.
    const int style = gl[1]->getProperty(Pid::FONT_STYLE).toInt();
    EXPECT_TRUE(style & 1) << "bold";

    MasterScore* again = reopen("glissandi.cvcx");
    ASSERT_NE(again, nullptr);
    const std::vector<Glissando*> read = glissandi(again);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->getProperty(Pid::GLISS_TEXT).toString(), "port.");
    EXPECT_EQ(read[1]->getProperty(Pid::FONT_SIZE).toDouble(), 14.0);
    EXPECT_EQ(read[1]->getProperty(Pid::FONT_STYLE).toInt(), style);
    EXPECT_EQ(read[1]->getProperty(Pid::GLISS_TYPE).toInt(), 1);
    // The other glissando is compared with its counterpart in the open score, so a style that
    // spread to it in the file would show.
    EXPECT_EQ(read[0]->getProperty(Pid::FONT_STYLE), gl[0]->getProperty(Pid::FONT_STYLE)) << "untouched";
}

}  // namespace tst_inspectorglissando
