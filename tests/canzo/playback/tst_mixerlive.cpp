// Mixer changes are heard at once: during a held note the next block the
// sequencer processes carries the change, the channel's set-up events carry
// it afterwards, and a remote control change shows on the strip without
// being sent a second time.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QUdpSocket>

#include "canzo/osc/oscsender.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mixertest.h"
#include "osc/pathobject.h"
#include "osc/qoscserver.h"
#include "model/part.h"
#include "playback/mixer.h"
#include "playback/mixertrackpart.h"
#include "styledslider.h"
#include "playback/mixertrackitem.h"

namespace tst_mixerlive {

using namespace Cv;
using namespace CvTest;

// Sends mixer changes through the sequencer while it runs and checks which events come out and
// when. The fixture opens a three-part score and its mixer on the recorder, and the tests then
// compare the channel, the strip and the recorded events. One test goes from the strip to the
// sound during a held note, the other from a remote message to the strip. Each first empties what
// is pending, because the checks count single events.
class MixerLive : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        useRecorder();
        score = openMixerScore();
        ASSERT_NE(score, nullptr);
        mixer = openMixer();
        ASSERT_NE(mixer, nullptr);
        // Uses up what opening the score and the mixer has queued, so the tests start with nothing
        // pending.
        played();
    }
    // The cast holds as long as no part is expanded, because then each strip is a part strip and i
    // is the part's index.
    MixerTrackPart* strip(int i) const { return static_cast<MixerTrackPart*>(mixer->trackList()[i]); }

    MasterScore* score = nullptr;
    Mixer* mixer = nullptr;
};

TEST_F(MixerLive, AVolumeChangeReachesAHeldNoteInTheNextBlock)
{
    Channel* fl = score->parts()[1]->instrument()->playbackChannel(0, score);
    const int index = fl->channel();
    // playback until the flute's quarter note sounds
    Cv::getAction("play")->trigger();
    ASSERT_EQ(driver->transport, TransportState::Playing);
    // Room for 256 frames of two channels, the block size passed to process() below.
    std::vector<float> buffer(2 * 256);
    // The limit of 400 blocks ends the loop even if the note never sounds, and the check after it
    // then fails.
    for (int i = 0; i < 400 && !recorder->sounding(index, 79); ++i) {
        sequencer->process(256, buffer.data());
        // The window's side gets its turn at every eighth block, as the test itself is the only
        // thing that runs either side.
        if (i % 8 == 0) {
            QApplication::processEvents();
            sequencer->heartBeatTimeout();
        }
    }
    ASSERT_TRUE(recorder->sounding(index, 79));
    recorder->played.clear();

    Rir::StyledSlider* slider = strip(1)->volumeSlider;
    slider->setFocus();
    // Each key press lowers the volume by one, from 100 to 97. All three values must arrive in the
    // same block, each exactly once: neither merged into the last one nor repeated.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(slider, Qt::Key_Down);
    }
    EXPECT_EQ(fl->volume(), 97);
    const std::vector<Heard> next = played();
    for (int v : { 99, 98, 97 }) {
        EXPECT_EQ(countOf(next, { 'c', index, 7, v }), 1) << v;
    }
    EXPECT_TRUE(recorder->sounding(index, 79)) << "the note goes on";
    // The same action stops playback, and the rounds after it clear what stopping has queued.
    Cv::getAction("play")->trigger();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        played();
    }

    // the channel's set-up events carry the new value
    sequencer->initInstruments();
    const std::vector<Heard> init = played();
    EXPECT_EQ(countOf(init, { 'c', index, 7, 97 }), 1);
    // The old value must be gone, or the next set-up would undo the user's change.
    EXPECT_EQ(countOf(init, { 'c', index, 7, 100 }), 0);
}

TEST_F(MixerLive, RemoteVolumeMovesTheStripWithoutASecondEvent)
{
    // Binding to port 0 lets the system choose a free port. The number is read before closing, and
    // the socket is closed so that the server can take the port.
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = probe.localPort();
    probe.close();
    preferences.setPreference("io/osc/portNumber", int(port));
    preferences.setPreference("io/osc/useRemoteControl", true);
    window->initOsc();
    auto server = window->findChild<QOscServer*>();
    ASSERT_NE(server, nullptr);
    OscSender sender(port, new PathObject("/end", QVariant::Int, server));
    drain();

    Channel* first = score->midiMapping()[0].playbackChannel();
    ASSERT_EQ(strip(0)->mti()->focusedChan(), first);
    sender.send("/vol1", 0.5);
    // The message travels by UDP, so nothing is checked before the flush has succeeded.
    ASSERT_TRUE(sender.flush());
    EXPECT_EQ(first->volume(), 64);
    EXPECT_DOUBLE_EQ(strip(0)->volumeSlider->value(), 64.0);
    EXPECT_EQ(strip(0)->volumeSlider->toolTip(), "Volume: 64");
    // Exactly one event: a strip that wrote its mirrored value back would add a second.
    EXPECT_EQ(drain(), (std::vector<Heard> { { 'c', first->channel(), 7, 64 } }));
    preferences.setPreference("io/osc/useRemoteControl", false);
}

}  // namespace tst_mixerlive
