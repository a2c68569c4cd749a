// The sequencer's period callback on the 20-staff, 500-measure score, per
// block of 256, 1024 and 4096 frames, and one GUI heartbeat while playing.
// The synthesizer takes the events and renders nothing, so the figures are
// the sequencer's own.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/cantoviaview.h"
#include "driver.h"
#include "mastersynthesizer.h"
#include "playbackhost.h"
#include "seq.h"
#include "playback/synthesizer.h"

#include "playbackscore.h"

using namespace Cv;

namespace {

// Loaders and setters report success without doing anything, and process() leaves its buffers
// untouched.
class SilentSynth : public Synthesizer
{
public:
    const char* name() const override { return "Fluid"; }
    bool loadSoundFonts(const QStringList&) override { return true; }
    bool addSoundFont(const QString&) override { return true; }
    bool removeSoundFont(const QString&) override { return true; }
    std::vector<SoundFontInfo> soundFontsInfo() const override { return {}; }
    void process(unsigned, float*, float*, float*) override {}
    void play(const PlayEvent&) override {}
    // The list is handed out by reference, so it has to be a member rather than a local; it stays
    // empty.
    const std::list<MidiPatch*>& getPatchInfo() const override { return _patches; }
    SynthesizerGroup state() const override { return SynthesizerGroup("Fluid", {}); }
    bool setState(const SynthesizerGroup&) override { return true; }

private:
    std::list<MidiPatch*> _patches;
};

// Opens no audio device and calls nothing back: the benchmarks call Seq::process() by hand in its
// place. The transport calls just flip _state, which getState() then reports.
class BenchDriver : public Driver
{
public:
    using Driver::Driver;
    bool init(bool) override { return true; }
    bool start(bool) override { return true; }
    bool stop() override { return true; }
    void stopTransport() override { _state = TransportState::Stopped; }
    void startTransport() override { _state = TransportState::Playing; }
    TransportState getState() override { return _state; }
    int sampleRate() const override { return 44100; }

private:
    TransportState _state = TransportState::Stopped;
};

// A sequencer playing the score from its start.
struct BenchPlayer {
    // The rate is 44100 in Canzo, the master synthesizer and BenchDriver::sampleRate() alike;
    // change them together. The synthesizer and driver are in place before seq.init(), and
    // restart() comes last because it already processes and starts.
    BenchPlayer()
    {
        Canzo::sampleRate = 44100;
        synth = new SilentSynth;
        ms.registerSynthesizer(synth);
        ms.setSampleRate(44100.0f);
        seq.setMasterSynthesizer(&ms);
        seq.setDriver(new BenchDriver(&seq));
        seq.init();
        view.setScore(score());
        seq.setScoreView(&view);
        restart();
    }

    // Built on the first call and then shared by every BenchPlayer, so the position that restart()
    // sets is set on the common score.
    static MasterScore* score()
    {
        static std::unique_ptr<MasterScore> s = CvBench::makePlaybackScore();
        return s.get();
    }

    // Back to the start, with the seek taken in.
    void restart()
    {
        seq.stop();
        std::vector<float> b(2);
        // No driver thread runs here, so the stop is followed by a process() call made by hand.
        // Zero frames let no playing time pass, and the two floats just give it a real buffer.
        seq.process(0, b.data());
        score()->setPos(POS::CURRENT, Fraction(0, 1));
        seq.start();
        seq.process(0, b.data());
    }

    // Declared before seq and therefore destroyed after it, since seq was given its address.
    MasterSynthesizer ms;
    SilentSynth* synth = nullptr;
    Seq seq;
    CantoviaView view;
};

void BM_SeqProcess(benchmark::State& state)
{
    startEngine();
    BenchPlayer player;
    const unsigned frames = unsigned(state.range(0));
    // Two floats for each frame, left and right.
    std::vector<float> buffer(2 * frames);
    for (auto _ : state) {
        player.seq.process(frames, buffer.data());
        // stay within the events rendered before the start
        if (player.seq.getCurTick() > 15000 || !player.seq.isPlaying()) {
            // The rewind is kept out of the measured time. It also happens when the sequencer has
            // stopped by itself, as further blocks would then measure an idle callback.
            state.PauseTiming();
            player.restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SeqProcess)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// One heartbeat after 20 ms of playback: cursor, sounding notes, render start.
void BM_SeqHeartBeat(benchmark::State& state)
{
    startEngine();
    BenchPlayer player;
    // 882 frames are 20 ms at 44100 Hz.
    std::vector<float> buffer(2 * 882);
    for (auto _ : state) {
        state.PauseTiming();
        player.seq.process(882, buffer.data());
        if (player.seq.getCurTick() > 15000 || !player.seq.isPlaying()) {
            player.restart();
            // A restart puts the position back to zero, so one more block is played to give the
            // heartbeat its 20 ms of playback in this case too.
            player.seq.process(882, buffer.data());
        }
        state.ResumeTiming();
        player.seq.heartBeatTimeout();
    }
}
BENCHMARK(BM_SeqHeartBeat)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
