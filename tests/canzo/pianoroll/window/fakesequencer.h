#ifndef CV_TEST_FAKESEQUENCER_H
#define CV_TEST_FAKESEQUENCER_H

// The program's sequencer on a fake driver, installed as the window's
// sequencer with the window's playback host while it lives; made before the
// window so that the window binds it to its score view.

#include <memory>
#include <vector>

#include <QApplication>

#include "appglobals.h"
#include "core/canzo.h"
#include "playback/cantoviaplaybackhost.h"
#include "seq.h"
#include "seqdoubles.h"

namespace CvTest {

class FakeSequencer
{
public:
    FakeSequencer()
    {
        Cv::Canzo::sampleRate = 44100;
        previousHost = Cv::playbackHost;
        Cv::playbackHost = &host;
        sequencer = std::make_unique<Cv::Seq>();
        driver = new FakeDriver(sequencer.get());
        sequencer->setDriver(driver);
        initialized = sequencer->init();
        Cv::seq = sequencer.get();
    }
    ~FakeSequencer()
    {
        Cv::seq = nullptr;
        sequencer.reset();
        Cv::playbackHost = previousHost;
    }
    FakeSequencer(const FakeSequencer&) = delete;
    FakeSequencer& operator=(const FakeSequencer&) = delete;

    // One period of the driver, the sequencer's messages, one heartbeat.
    void heartbeat(unsigned frames)
    {
        std::vector<float> buffer(2 * frames);
        sequencer->process(frames, buffer.data());
        QApplication::processEvents();
        sequencer->heartBeatTimeout();
        QApplication::processEvents();
    }

    Cv::CantoviaPlaybackHost host;
    Cv::PlaybackHost* previousHost = nullptr;
    std::unique_ptr<Cv::Seq> sequencer;
    FakeDriver* driver = nullptr;
    bool initialized = false;
};

}  // namespace CvTest

#endif
