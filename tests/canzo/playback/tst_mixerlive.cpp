// Mixer changes are heard at once: during a held note the next block the
// sequencer processes carries the change, the channel's set-up events carry
// it afterwards, and a remote control change shows on the strip without
// being sent a second time.

#include <gtest/gtest.h>

#include <QTest>
#include <QUdpSocket>

#include "canzo/osc/oscsender.h"
#include "instrument.h"
#include "masterscore.h"
#include "mixertest.h"
#include "osc/pathobject.h"
#include "osc/qoscserver.h"
#include "part.h"
#include "playback/mixer.h"
#include "playback/mixertrackpart.h"
#include "styledslider.h"

namespace tst_mixerlive {

using namespace Cv;
using namespace CvTest;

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
        played();
    }
    MixerTrackPart* strip(int i) const { return static_cast<MixerTrackPart*>(mixer->trackList()[i]); }

    MasterScore* score = nullptr;
    Mixer* mixer = nullptr;
};

TEST_F(MixerLive, AVolumeChangeReachesAHeldNoteInTheNextBlock)
{
    Channel* fl = score->parts()[1]->instrument()->playbackChannel(0, score);
    const int index = fl->channel();
    sequencer->startNote(index, 79, 80, 0, 0.0);
    played();
    ASSERT_TRUE(recorder->sounding(index, 79));

    Rir::StyledSlider* slider = strip(1)->volumeSlider;
    slider->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(slider, Qt::Key_Down);
    }
    EXPECT_EQ(fl->volume(), 97);
    const std::vector<Heard> next = played();
    EXPECT_EQ(next, (std::vector<Heard> { { 'c', index, 7, 99 }, { 'c', index, 7, 98 }, { 'c', index, 7, 97 } }));
    EXPECT_TRUE(recorder->sounding(index, 79)) << "the note goes on";

    sequencer->initInstruments();
    const std::vector<Heard> init = played();
    EXPECT_EQ(countOf(init, { 'c', index, 7, 97 }), 1);
    EXPECT_EQ(countOf(init, { 'c', index, 7, 100 }), 0);
}

TEST_F(MixerLive, RemoteVolumeMovesTheStripWithoutASecondEvent)
{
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
    ASSERT_TRUE(sender.flush());
    EXPECT_EQ(first->volume(), 64);
    EXPECT_DOUBLE_EQ(strip(0)->volumeSlider->value(), 64.0);
    EXPECT_EQ(strip(0)->volumeSlider->toolTip(), "Volume: 64");
    EXPECT_EQ(drain(), (std::vector<Heard> { { 'c', first->channel(), 7, 64 } }));
    preferences.setPreference("io/osc/useRemoteControl", false);
}

}  // namespace tst_mixerlive
