// The synthesizer panel of the real window, offscreen: live changes of the
// master synthesizer, the state transfers with their button states, the
// saved tab, its keys, and the level meters fed by the sequencer.

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "appglobals.h"
#include "audio/seqdoubles.h"
#include "cantovia.h"
#include "playback/cantoviaplaybackhost.h"
#include "core/canzo.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "meterslider.h"
#include "midi/nplayevent.h"
#include "seq.h"
#include "shortcut.h"
#include "playback/synthcontrol.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"

using namespace Cv;

namespace CvTest {

// Each test works a SynthControl through its own widgets and reads the result back from the
// MasterSynthesizer that SetUp builds and publishes in the global synti. Buttons, score state and
// settings are checked after each step, so the order of steps inside a test matters: later
// expectations rest on values left by earlier ones.
class SynthControlTest : public WindowTest
{
protected:
    // Effect slot 0 gets two entries and slot 1 gets one. Registration order fixes the combo box
    // indexes, so "Boost" is index 1 of effectA. All of it is registered before a test opens the
    // panel.
    void SetUp() override
    {
        WindowTest::SetUp();
        synth = new MasterSynthesizer();
        synth->registerSynthesizer(new SineSynth("Fluid"));
        synth->registerEffect(0, new GainEffect("NoEffect", 1.0f));
        synth->registerEffect(0, new GainEffect("Boost", 2.0f));
        synth->registerEffect(1, new GainEffect("NoEffect", 1.0f));
        synth->setSampleRate(44100.0f);
        synti = synth;
    }
    // useFactorySettings is a global that one test leaves true, so it is reset here for whatever
    // runs next. The synthesizer goes away with the window, hence both pointers are only cleared,
    // never deleted.
    void TearDown() override
    {
        useFactorySettings = false;
        WindowTest::TearDown();
        synti = nullptr;
        synth = nullptr;
    }
    SynthControl* openPanel()
    {
        window->showSynthControl(true);
        return window->synthControl();
    }
    // Load from Score, Save to Score, Set as Default, Load Default, Change Tuning.
    static std::vector<bool> buttons(SynthControl* s)
    {
        return { s->loadButton->isEnabled(), s->saveButton->isEnabled(), s->storeButton->isEnabled(),
                 s->recallButton->isEnabled(), s->changeTuningButton->isEnabled() };
    }

    // the window deletes the synthesizer
    MasterSynthesizer* synth = nullptr;
};

TEST_F(SynthControlTest, ControlsChangeTheSynthesizerLive)
{
    SynthControl* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->dirty());

    // the slider at its bottom silences, a double click returns to -40 dB
    Rir::MeterSlider* slider = panel->gainSlider;
    // A fixed size makes the pixel positions independent of the layout. The press lands at (30,
    // 2), and the drag ends at y = 214 + 400 = 614, far past the lower edge, so the value has to
    // stop at its minimum.
    slider->resize(60, 214);
    const QPoint top(slider->width() / 2, 2);
    const QPoint below(top.x(), slider->height() + 400);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, top);
    // A move event names no button of its own; the held left button goes in the separate buttons
    // argument, which marks this as a drag. sendEvent delivers it before the release below.
    QMouseEvent drag(QEvent::MouseMove, below, slider->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &drag);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(synth->gain(), 0.0f);
    EXPECT_TRUE(panel->dirty());
    QTest::mouseDClick(slider, Qt::LeftButton);
    EXPECT_NEAR(synth->gainAsDecibels(), -40.0f, 1e-3f);

    // the tuning waits for its button
    panel->masterTuning->setValue(442.0);
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 440.0);
    EXPECT_TRUE(panel->changeTuningButton->isEnabled());
    QTest::mouseClick(panel->changeTuningButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 442.0);
    EXPECT_FALSE(panel->changeTuningButton->isEnabled());

    struct MethodCase {
        int method;
        bool ccEnabled;
    };
    // Only method 0 disables the controller list. Ending on method 1 leaves that list enabled for
    // the selection that follows the loop.
    for (const MethodCase& c : { MethodCase { 0, false }, MethodCase { 2, true }, MethodCase { 1, true } }) {
        panel->dynamicsMethodList->setCurrentIndex(c.method);
        EXPECT_EQ(synth->dynamicsMethod(), c.method);
        EXPECT_EQ(panel->ccToUseList->isEnabled(), c.ccEnabled) << c.method;
    }
    panel->ccToUseList->setCurrentIndex(3);
    EXPECT_EQ(synth->ccToUseIndex(), 3);

    ASSERT_EQ(panel->effectA->count(), 2);
    panel->effectA->setCurrentIndex(1);
    ASSERT_NE(synth->effect(0), nullptr);
    EXPECT_STREQ(synth->effect(0)->name(), "Boost");
}

TEST_F(SynthControlTest, TransfersAndTheirButtonStates)
{
    SynthControl* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    using B = std::vector<bool>;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(buttons(panel), (B { true, true, false, false, false })) << "as built";

    // without a score nothing moves
    panel->setScore(nullptr);
    panel->masterTuning->setValue(445.0);
    QTest::mouseClick(panel->changeTuningButton, Qt::LeftButton);
    EXPECT_EQ(buttons(panel), (B { true, true, true, true, false })) << "dirty";
    // click() does nothing on a disabled button, so the states checked just above guarantee that
    // all four handlers really run.
    for (QPushButton* b : { panel->saveButton, panel->storeButton, panel->loadButton, panel->recallButton }) {
        b->click();
    }
    // The missing file is also the precondition for the "Load Default" step further down.
    EXPECT_FALSE(QFile::exists(Cv::dataPath + "/synthesizer.xml"));
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 445.0);
    EXPECT_EQ(buttons(panel), (B { true, true, true, true, false }));

    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(panel->score(), score);
    ASSERT_TRUE(score->synthesizerState().isDefault());

    // "Load Default" without the file changes nothing
    panel->recallButton->click();
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 445.0);
    EXPECT_EQ(buttons(panel), (B { true, true, true, true, false }));

    // "Save to Score": one undo step, the state marked not default
    const int steps = score->undoStack()->count();
    panel->saveButton->click();
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_FALSE(score->synthesizerState().isDefault());
    EXPECT_EQ(score->synthesizerState().method(), synth->dynamicsMethod());
    EXPECT_FALSE(panel->dirty());
    // Saving settles the score side only: Load and Save go off, while the two default buttons stay
    // on until the settings are stored as default.
    EXPECT_EQ(buttons(panel), (B { false, false, true, true, false }));
    score->undoStack()->undo();
    EXPECT_TRUE(score->synthesizerState().isDefault());
    score->undoStack()->redo();
    EXPECT_FALSE(score->synthesizerState().isDefault());

    // "Set as Default" writes the file that "Load Default" reads back
    panel->storeButton->click();
    EXPECT_TRUE(QFile::exists(Cv::dataPath + "/synthesizer.xml"));
    EXPECT_EQ(buttons(panel), (B { false, false, false, false, false }));
    // 430 is held by neither the score nor the file, so a return to 445 can only come from reading
    // the file.
    panel->masterTuning->setValue(430.0);
    QTest::mouseClick(panel->changeTuningButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 430.0);
    panel->recallButton->click();
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 445.0);
    EXPECT_DOUBLE_EQ(panel->masterTuning->value(), 445.0);
    // The score was saved with 445 as well, yet Load and Save come back on: the buttons follow the
    // last transfer and do not compare values.
    EXPECT_EQ(buttons(panel), (B { true, true, false, false, false }));

    // "Load from Score"
    synth->setMasterTuning(450.0);
    panel->loadButton->click();
    EXPECT_DOUBLE_EQ(synth->masterTuning(), 445.0);
    EXPECT_EQ(buttons(panel), (B { false, false, true, true, false }));
}

TEST_F(SynthControlTest, ALanguageChangeKeepsTheDynamics)
{
    SynthControl* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Both indexes are non-zero, so a list that fell back to its first entry while being
    // retranslated would show up in the synthesizer or in the panel.
    panel->dynamicsMethodList->setCurrentIndex(2);
    panel->ccToUseList->setCurrentIndex(3);
    panel->saveButton->setEnabled(false);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(panel, &change);
    EXPECT_EQ(synth->dynamicsMethod(), 2);
    EXPECT_EQ(synth->ccToUseIndex(), 3);
    EXPECT_EQ(panel->dynamicsMethodList->currentIndex(), 2);
    EXPECT_EQ(panel->ccToUseList->currentIndex(), 3);
    // Still three entries: the texts are replaced, not appended a second time.
    EXPECT_EQ(panel->dynamicsMethodList->count(), 3);
    EXPECT_EQ(panel->tabWidget->tabText(2), "Dynamics");
}

TEST_F(SynthControlTest, EscapeClosesAndTheTabIsKept)
{
    QAction* toggle = getAction("synth-control");
    ASSERT_NE(toggle, nullptr);
    // Checked first, so that the unchecked state after Escape proves that closing the panel
    // updates the action.
    toggle->setChecked(true);
    SynthControl* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    QTest::keyClick(panel, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(toggle->isChecked());

    useFactorySettings = false;
    panel->tabWidget->setCurrentIndex(2);
    panel->writeSettings();
    EXPECT_EQ(QSettings().value("SynthControl/tab").toInt(), 2);
    // A second panel picks up the saved tab while it is constructed. With factory settings on, the
    // third one ignores the stored 2 and starts at tab 0.
    SynthControl again(window.get());
    EXPECT_EQ(again.tabWidget->currentIndex(), 2);
    useFactorySettings = true;
    SynthControl factory(window.get());
    EXPECT_EQ(factory.tabWidget->currentIndex(), 0);
}

TEST_F(SynthControlTest, TheHeartbeatFeedsTheMeters)
{
    Seq sequencer;
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    sequencer.setMasterSynthesizer(synth);
    CantoviaPlaybackHost host;
    // The host lives on the stack, so the global pointer is put back before it goes out of scope.
    PlaybackHost* previous = playbackHost;
    playbackHost = &host;
    EXPECT_FALSE(host.hasSynthControl());
    SynthControl* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(host.hasSynthControl());
    Rir::MeterSlider* slider = panel->gainSlider;
    slider->resize(60, 214);
    // Set before the first picture, so that the slider position is the same in all of them and
    // only the meters can differ.
    synth->setGainAsDecibels(0.0f);
    // the strip of the two meters
    auto meters = [slider]() { return slider->grab().toImage().copy(QRect(18, 7, 20, 200)); };
    emit sequencer.toGui('0');
    QApplication::processEvents();
    const QImage silent = meters();

    synth->play(NPlayEvent(ME_NOTEON, 0, 69, 100), 0);
    // Two samples for each of the 512 frames, 1024 floats in all.
    std::vector<float> buffer(2 * 512);
    sequencer.process(512, buffer.data());
    // Called directly instead of waiting for a timer; this hands the levels of the block just
    // processed to the panel.
    sequencer.heartBeatTimeout();
    const QImage lit = meters();
    EXPECT_NE(lit, silent) << "both meters show the level";

    // stopping zeroes them
    emit sequencer.toGui('0');
    QApplication::processEvents();
    EXPECT_EQ(meters(), silent);
    playbackHost = previous;
}

}  // namespace CvTest
