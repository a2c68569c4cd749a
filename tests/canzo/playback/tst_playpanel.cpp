// The play panel of the real window, offscreen: speed, tempo, position and
// time, seeking, the master volume, its keys and the speed commands, and the
// calls the audio thread's transport check makes.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "appglobals.h"
#include "audio/seqdoubles.h"
#include "cantovia.h"
#include "playback/cantoviaplaybackhost.h"
#include "core/canzo.h"
#include "playback/iplaypanel.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "canzo/pagescores.h"
#include "playback/playpanel.h"
#include "seq.h"
#include "seqmsg.h"
#include "shortcut.h"
#include "slider.h"
#include "volslider.h"
#include "canzo/windowtest.h"

using namespace Cv;

namespace CvTest {

namespace {

// Messages come out in the order they were queued, so back() is the latest. Tests also call this
// just to start from an empty queue.
std::vector<SeqMsg> drainQueue(Seq& s)
{
    std::vector<SeqMsg> out;
    while (!s.toSeqFifo().isEmpty()) {
        out.push_back(s.toSeqFifo().dequeue());
    }
    return out;
}

}  // namespace

// The real window runs with a sequencer on a FakeDriver and a real synthesizer, both reached
// through the globals seq and synti. Effects of the panel are read from its widgets, from the
// sequencer's queue or from the synthesizer's gain.
class PlayPanelTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        sequencer = std::make_unique<Seq>();
        sequencer->setDriver(new FakeDriver(sequencer.get()));
        ASSERT_TRUE(sequencer->init());
        seq = sequencer.get();
        synth = new MasterSynthesizer();
        synti = synth;
        // Called last, when both globals are set, so the window takes up this sequencer and this
        // synthesizer.
        window->preferencesChanged(false, false);
    }
    void TearDown() override
    {
        // The window is taken down while seq and synti are still valid, because it deletes the
        // synthesizer itself. The pointers are cleared only afterwards, and seq before its object
        // goes.
        WindowTest::TearDown();
        seq = nullptr;
        sequencer.reset();
        synti = nullptr;
        synth = nullptr;
    }
    PlayPanel* openPanel()
    {
        window->showPlayPanel(true);
        PlayPanel* p = window->playPanel();
        EXPECT_NE(p, nullptr);
        return p;
    }
    MasterScore* openMeasures(int measures)
    {
        // Tests count on measures of four beats of 480 ticks, so a score is measures * 1920 ticks
        // long.
        PageScoreSpec spec;
        spec.measures = measures;
        return openWritten("long.cvcx", pageScoreXml(spec));
    }

    std::unique_ptr<Seq> sequencer;
    // the window deletes the synthesizer
    MasterSynthesizer* synth = nullptr;
};

TEST_F(PlayPanelTest, SpeedIsRoundedClampedAndStepped)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    QSignalSpy sent(panel, SIGNAL(speedChanged(double)));

    // near 100 % is sent as exactly the written tempo
    for (double percent : { 99.5, 100.9 }) {
        // Starting from 50 % makes sure that the slider really moves and a signal is sent for both
        // values.
        panel->setSpeed(0.5);
        sent.clear();
        panel->speedSlider->setValue(percent);
        ASSERT_FALSE(sent.isEmpty()) << percent;
        // Every signal is checked, not just the last, so no value such as 1.009 may slip out on
        // the way. Plain rounding would make 101 of 100.9.
        for (const QList<QVariant>& args : sent) {
            EXPECT_EQ(args.at(0).toDouble(), 1.0) << percent;
        }
        EXPECT_EQ(panel->speedSpinBox->value(), 100) << percent;
    }

    struct SetCase {
        double factor;
        int percent;
    };
    // Factors outside 0.1 to 3.0 are clamped. Halves go to the even percent: 112.5 becomes 112 and
    // 137.5 becomes 138.
    for (const SetCase& c : { SetCase { 0.05, 10 }, SetCase { 5.0, 300 }, SetCase { 1.125, 112 },
                              SetCase { 1.375, 138 }, SetCase { 0.5, 50 } }) {
        panel->setSpeed(c.factor);
        EXPECT_EQ(panel->speedSpinBox->value(), c.percent) << c.factor;
        EXPECT_EQ(panel->speedSlider->value(), c.percent) << c.factor;
        EXPECT_DOUBLE_EQ(panel->speed(), c.percent / 100.0) << c.factor;
    }

    // a changed speed reaches the sequencer; the same one sends nothing
    drainQueue(*sequencer);
    // The loop above ended at 0.5, so 0.8 is a real change.
    panel->setSpeed(0.8);
    std::vector<SeqMsg> msgs = drainQueue(*sequencer);
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back().id, SeqMsgId::TEMPO_CHANGE);
    EXPECT_DOUBLE_EQ(msgs.back().realVal, 0.8);
    panel->setSpeed(0.8);
    EXPECT_TRUE(drainQueue(*sequencer).empty());

    panel->setSpeedIncrement(5);
    struct StepCase {
        int from;
        bool up;
        int to;
    };
    // A step first goes down to a multiple of the increment and then adds or subtracts it. So 97
    // becomes 95 and then 100 or 90, and 103 becomes 100 and then 105 or 95. The ends, 10 and 300,
    // hold.
    for (const StepCase& c : { StepCase { 97, true, 100 }, StepCase { 100, true, 105 }, StepCase { 103, true, 105 },
                               StepCase { 97, false, 90 }, StepCase { 100, false, 95 }, StepCase { 103, false, 95 },
                               StepCase { 300, true, 300 }, StepCase { 10, false, 10 } }) {
        panel->speedSpinBox->setValue(c.from);
        if (c.up) {
            panel->increaseSpeed();
        } else {
            panel->decreaseSpeed();
        }
        EXPECT_EQ(panel->speedSpinBox->value(), c.to) << c.from << (c.up ? " up" : " down");
    }
    // The last case left the speed at 10, so the reset has something to do.
    panel->resetSpeed();
    EXPECT_EQ(panel->speedSpinBox->value(), 100);
}

TEST_F(PlayPanelTest, TempoPositionAndTimeLabels)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The tempo is given in beats per second, so 1.5 shows as 90. The number is padded to six
    // characters, which keeps the label's width steady.
    for (const auto& c : std::vector<std::pair<double, QString>> { { 1.5, " 90.00" }, { 4.0, "240.00" },
                                                                   { 2.0, "120.00" } }) {
        panel->setTempo(c.first);
        EXPECT_EQ(panel->tempoLabel->text(), QString("Tempo\n%1 BPM").arg(c.second)) << c.first;
    }

    // no score: the first beat at 0:00:00
    panel->setScore(nullptr);
    EXPECT_EQ(panel->measureLabel->text(), "1");
    EXPECT_EQ(panel->beatLabel->text(), "01");
    EXPECT_FALSE(panel->posSlider->isEnabled());
    EXPECT_FALSE(panel->volumeSlider->isEnabled());
    // Unlike position and volume, this slider does not depend on a score.
    EXPECT_TRUE(panel->mgainSlider->isEnabled());
    struct TimeCase {
        int secs;
        QString h, m, s;
    };
    for (const TimeCase& c : { TimeCase { 59, "0", "00", "59" }, TimeCase { 3600, "1", "00", "00" },
                               TimeCase { 3725, "1", "02", "05" } }) {
        // The third argument is a time in samples, hence the factor; 3725 seconds split into 1
        // hour, 2 minutes and 5 seconds.
        panel->heartBeat(0, 0, c.secs * Canzo::sampleRate);
        EXPECT_EQ(panel->hourLabel->text(), c.h) << c.secs;
        EXPECT_EQ(panel->minuteLabel->text(), c.m) << c.secs;
        EXPECT_EQ(panel->secondLabel->text(), c.s) << c.secs;
    }

    // a laid-out score: the heartbeat's unrolled tick as measure and beat
    MasterScore* score = openMeasures(40);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(panel->score(), score) << "the window hands the panel its score";
    EXPECT_TRUE(panel->posSlider->isEnabled());
    EXPECT_EQ(panel->posSlider->maximum(), 40 * 4 * 480);
    // The tick is 150 beats * 480 = 72000: 37 full measures and two beats have gone by, and as the
    // labels count from 1 they show measure 38, beat 03.
    panel->heartBeat(0, (37 * 4 + 2) * 480, 0);
    EXPECT_EQ(panel->measureLabel->text(), "38");
    EXPECT_EQ(panel->beatLabel->text(), "03");
    EXPECT_EQ(panel->posSlider->value(), (37 * 4 + 2) * 480);
    EXPECT_EQ(panel->tempoLabel->text(), "Tempo\n120.00 BPM");

    // the same score again changes nothing; null always resets
    panel->setScore(score);
    EXPECT_EQ(panel->measureLabel->text(), "38");
    panel->setScore(nullptr);
    EXPECT_EQ(panel->measureLabel->text(), "1");
    // The score is already null here, but the time has moved on to 30 seconds. The second null
    // must still clear it, so the check for an unchanged score may not cover null.
    panel->heartBeat(0, 0, 30 * Canzo::sampleRate);
    EXPECT_EQ(panel->secondLabel->text(), "30");
    panel->setScore(nullptr);
    EXPECT_EQ(panel->secondLabel->text(), "00");
}

TEST_F(PlayPanelTest, DraggingThePositionSeeksOnlyToANewPlace)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(openMeasures(40), nullptr);
    // Tick 1920 is the start of measure 2 and becomes the place the panel shows.
    panel->heartBeat(0, 1920, 0);
    QSignalSpy seeks(panel, SIGNAL(posChange(int)));

    // the handle was put elsewhere, and is dragged back to the shown place
    panel->posSlider->setValue(960);
    panel->posSlider->setSliderDown(true);
    // The handle moves from 960 to 1920, but the panel already shows 1920. The comparison is with
    // the shown place, not with the handle's last position, so no seek is sent.
    panel->posSlider->setSliderPosition(1920);
    EXPECT_TRUE(seeks.isEmpty());

    drainQueue(*sequencer);
    panel->posSlider->setSliderPosition(3840);
    panel->posSlider->setSliderDown(false);
    // Moving and letting go together give a single seek. 3840 is two measures of 1920, so the
    // label shows measure 3.
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_EQ(seeks.at(0).at(0).toInt(), 3840);
    EXPECT_EQ(panel->measureLabel->text(), "3");
    bool seekSent = false;
    // The whole queue is searched, so other messages around the seek do not matter.
    for (const SeqMsg& m : drainQueue(*sequencer)) {
        seekSent = seekSent || (m.id == SeqMsgId::SEEK && m.intVal == 3840);
    }
    EXPECT_TRUE(seekSent);
}

TEST_F(PlayPanelTest, MasterVolumeIsRoundedAndFollowsTheSynthesizer)
{
    // Set before the panel exists, so opening it has to take the value over; it keeps one decimal,
    // so -12.345 becomes -12.3.
    synth->setGainAsDecibels(-12.345f);
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->volumeSlider->isEnabled()) << "no score";
    ASSERT_NE(openMeasures(2), nullptr);
    EXPECT_TRUE(panel->volumeSlider->isEnabled());
    EXPECT_NEAR(synth->gainAsDecibels(), -12.3f, 1e-3f) << "opening writes the shown decibels back";
    EXPECT_EQ(panel->volSpinBox->suffix(), " dB");
    EXPECT_DOUBLE_EQ(panel->volSpinBox->minimum(), -80.0);
    EXPECT_DOUBLE_EQ(panel->volSpinBox->maximum(), 0.0);

    // the synthesizer's own change shows without being sent back
    synth->setGainAsDecibels(-30.0f);
    EXPECT_NEAR(panel->volumeSlider->value(), -30.0, 1e-3);
    EXPECT_NEAR(panel->volSpinBox->value(), -30.0, 1e-3);

    // the slider's double click goes to the default gain
    QTest::mouseDClick(panel->volumeSlider, Qt::LeftButton);
    EXPECT_NEAR(synth->gainAsDecibels(), -40.0f, 1e-3f);
    panel->volSpinBox->setValue(-6.5);
    EXPECT_NEAR(synth->gainAsDecibels(), -6.5f, 1e-3f);
}

TEST_F(PlayPanelTest, EscapeClosesAndUnchecksTheToggle)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    QAction* toggle = getAction("toggle-playpanel");
    ASSERT_TRUE(toggle->isChecked());
    EXPECT_EQ(panel->objectName(), "PlayPanelBase");
    // The buttons carry the window's own actions, so a button and its command cannot drift apart.
    EXPECT_EQ(panel->playButton->defaultAction(), getAction("play"));
    EXPECT_EQ(panel->loopOutButton->defaultAction(), getAction("loop-out"));

    // Only Escape without modifiers closes the panel. The toggle must follow, or the next use of
    // the command would try to hide a panel that is already hidden.
    QTest::keyClick(panel, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(PlayPanelTest, SpeedCommandsReachThePanelThroughItsInterface)
{
    // No panel has been asked for yet, so the command below has to make one before it can change
    // the speed.
    EXPECT_EQ(window->playPanelInterface(), nullptr);
    getAction("playback-speed-increase")->trigger();
    IPlayPanel* panel = window->playPanelInterface();
    ASSERT_NE(panel, nullptr) << "the command makes the panel";
    // The preference is in percent: an increment of 5 gives a step of 0.05.
    const double step = preferences.getInt("application/playback/speedIncrement") / 100.0;
    EXPECT_DOUBLE_EQ(panel->speed(), 1.0 + step);
    getAction("playback-speed-decrease")->trigger();
    // The first decrease returns to 1.0 and the second goes below it, so the reset that follows is
    // a change and sends a message.
    getAction("playback-speed-decrease")->trigger();
    EXPECT_DOUBLE_EQ(panel->speed(), 1.0 - step);
    drainQueue(*sequencer);
    getAction("playback-speed-reset")->trigger();
    EXPECT_DOUBLE_EQ(panel->speed(), 1.0);
    const std::vector<SeqMsg> msgs = drainQueue(*sequencer);
    ASSERT_FALSE(msgs.empty());
    EXPECT_DOUBLE_EQ(msgs.back().realVal, 1.0);
}

// The transport check runs on the audio thread: it reads the pressed flag
// there and its two setters wait for the GUI thread.
TEST_F(PlayPanelTest, TransportCallsFromAnotherThreadAreDoneOnTheGuiThread)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(openMeasures(2), nullptr);
    CantoviaPlaybackHost host;
    // Starts as true, so that the false below must have come from the other thread. The join
    // directly after each call makes a plain bool enough.
    bool pressedSeen = true;
    std::thread([&]() { pressedSeen = host.isSpeedSliderPressed(); }).join();
    EXPECT_FALSE(pressedSeen);

    QTest::mousePress(panel->speedSlider, Qt::LeftButton);
    std::thread([&]() { pressedSeen = host.isSpeedSliderPressed(); }).join();
    EXPECT_TRUE(pressedSeen);
    QTest::mouseRelease(panel->speedSlider, Qt::LeftButton);
    EXPECT_FALSE(host.isSpeedSliderPressed());

    // The GUI thread is blocked in join and runs no events, so the call must return without
    // waiting for the change to be carried out; otherwise the two threads would wait for each
    // other.
    std::thread([&]() { host.setPlayPanelTempo(1.5, 3.0); }).join();
    EXPECT_EQ(panel->speedSpinBox->value(), 100) << "nothing is touched off the GUI thread";
    // Running the events carries out the posted call: speed 1.5 becomes 150 %, and 3.0 beats per
    // second become 180 BPM.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->speedSpinBox->value(), 150);
    EXPECT_EQ(panel->tempoLabel->text(), "Tempo\n180.00 BPM");
}

// A transport thread that keeps running while the GUI thread works the
// slider, as the audio callback does: it sees the press and the release,
// posts nothing while pressed, and the panel ends on its last tempo. The
// ThreadSanitizer run of this test checks that nothing is shared unguarded.
TEST_F(PlayPanelTest, TransportThreadRunningBesideTheGuiThread)
{
    PlayPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(openMeasures(2), nullptr);
    CantoviaPlaybackHost host;
    // These are atomic because both threads use them while the transport runs. The lambda holds
    // them by reference, so the thread must be joined before they go out of scope.
    std::atomic<bool> stop { false };
    std::atomic<bool> sawPressed { false };
    std::atomic<bool> sawReleased { false };
    std::atomic<int> lastPercent { 0 };
    std::thread transport([&]() {
        for (int i = 0; !stop; ++i) {
            if (host.isSpeedSliderPressed()) {
                sawPressed = true;
            } else {
                // Counts as a release only after a press was seen; before that, the slider was
                // simply never touched.
                if (sawPressed) {
                    sawReleased = true;
                }
                // The speed runs through 50 to 149 %, with the tempo as the same share of 2.0
                // beats per second, which is 120 BPM.
                const int percent = 50 + i % 100;
                host.setPlayPanelTempo(percent / 100.0, 2.0 * percent / 100.0);
                lastPercent = percent;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    // the sequencer's queue takes each new speed; nothing plays it here
    auto workUntil = [this](const std::atomic<bool>& flag, int ms) {
        // Events run here because the transport's posted calls take effect only on the GUI thread.
        // The loop gives up after ms rounds, so a flag that never comes fails the test instead of
        // hanging it.
        for (int i = 0; i < ms && !flag; ++i) {
            QCoreApplication::processEvents();
            drainQueue(*sequencer);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return bool(flag);
    };
    // stop is false all this time, so this simply lets the transport post for 50 rounds before the
    // press.
    workUntil(stop, 50);
    QTest::mousePress(panel->speedSlider, Qt::LeftButton);
    // Results are kept and checked after the join. Leaving the test with the thread still joinable
    // would end the whole program.
    const bool pressedSeen = workUntil(sawPressed, 5000);
    QTest::mouseRelease(panel->speedSlider, Qt::LeftButton);
    const bool releaseSeen = workUntil(sawReleased, 5000);
    stop = true;
    transport.join();
    // Calls posted before the join may still be waiting. They run in order, so after this the last
    // one is what the panel shows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pressedSeen);
    EXPECT_TRUE(releaseSeen);
    // 0 would mean that the transport never posted a tempo, and the comparisons below would prove
    // nothing.
    ASSERT_GT(lastPercent.load(), 0);
    EXPECT_EQ(panel->speedSpinBox->value(), lastPercent.load()) << "the last call posted is the one shown";
    // At 75 %, for example, the text is " 90.00", padded as the panel pads it.
    EXPECT_EQ(panel->tempoLabel->text(),
              QString("Tempo\n%1 BPM").arg(120.0 * lastPercent.load() / 100.0, 6, 'f', 2, QLatin1Char(' ')));
}

// Panels made and closed while the transport keeps calling: a closing panel
// waits for a call in progress, and is never reached after it went.
TEST_F(PlayPanelTest, PanelsGoWhileTheTransportCallsThem)
{
    CantoviaPlaybackHost host;
    std::atomic<bool> stop { false };
    std::atomic<int> calls { 0 };
    std::thread transport([&]() {
        while (!stop) {
            if (!host.isSpeedSliderPressed()) {
                host.setPlayPanelTempo(1.25, 2.5);
            }
            ++calls;
        }
    });
    for (int i = 0; i < 40; ++i) {
        auto panel = new PlayPanel(window.get());
        const int before = calls;
        // Twenty more calls make sure that the transport really called during this panel's life.
        // Running events meanwhile keeps the posted calls from piling up.
        while (calls < before + 20) {
            QCoreApplication::processEvents();
        }
        // Deleted here and not left to the window, because the point is to destroy a panel while
        // the other thread is calling.
        delete panel;
    }
    stop = true;
    transport.join();
    // Calls still queued are run after the last panel has gone and must not reach it.
    QCoreApplication::processEvents();
    // Without a panel the host answers that nothing is pressed.
    EXPECT_FALSE(host.isSpeedSliderPressed());
}

}  // namespace CvTest
