#ifndef CV_TEST_SEQFIXTURE_H
#define CV_TEST_SEQFIXTURE_H

// A sequencer playing a hand-built score through a sine synthesizer, with
// a driver whose periods the test runs itself.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/cantoviaview.h"
#include "core/canzo.h"
#include "libcanzo/playbackfixture.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "seq.h"
#include "seqdoubles.h"

namespace CvTest {

class SeqFixture : public PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        Cv::Canzo::sampleRate = 44100;
        synth = new SineSynth;
        ms.registerSynthesizer(synth);
        ms.setSampleRate(44100.0f);
        host.prefs["application/playback/setLoopToSelectionOnPlay"] = false;
        seq = std::make_unique<Cv::Seq>();
        // edits wait for its background rendering, as in the program
        Cv::Canzo::seq = seq.get();
        seq->setMasterSynthesizer(&ms);
        driver = new FakeDriver(seq.get());
        seq->setDriver(driver);
        seq->init();
        QObject::connect(seq.get(), &Cv::Seq::toGui, [this](int code, int) { codes += char(code); });
    }

    void TearDown() override
    {
        seq.reset();
        PlaybackFixture::TearDown();
    }

    // A part with a chord on every beat of n measures, attached to the sequencer.
    void playScore(int n)
    {
        playingPart();
        measures(n);
        for (int tick = 0; tick < n * 1920; tick += 480) {
            chord(tick, { 60 + (tick / 480) % 12 });
        }
        attach();
    }

    void attach()
    {
        view.setScore(score.get());
        seq->setScoreView(&view);
    }

    // One period of frames; returns its samples.
    std::vector<float> period(unsigned frames = 1024)
    {
        std::vector<float> buffer(2 * frames, 7.0f);
        seq->process(frames, buffer.data());
        return buffer;
    }

    // Runs periods until the sequencer sends code, at most limit of them;
    // false when it never does.
    bool runUntil(char code, unsigned frames = 4096, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            period(frames);
            if (codes.find(code) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static double peak(const std::vector<float>& b)
    {
        double p = 0.0;
        for (float v : b) {
            p = std::max(p, double(std::fabs(v)));
        }
        return p;
    }

    FakeHost host;
    Cv::MasterSynthesizer ms;
    SineSynth* synth = nullptr;
    std::unique_ptr<Cv::Seq> seq;
    FakeDriver* driver = nullptr;
    Cv::CantoviaView view;
    // the codes the audio thread sent to the GUI, in order
    std::string codes;
};

}  // namespace CvTest

#endif
