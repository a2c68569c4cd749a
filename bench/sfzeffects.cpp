// Renders blocks of 512 stereo frames through the SFZ sampler with 64 and 512 sounding
// voices, and through the reverb and the compressor. The instrument and its looped
// sample are written into a temporary folder that becomes the sound folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sndfile.h>

#include "effects/compressor.h"
#include "effects/zitareverb.h"
#include "midi/playevent.h"
#include "ziraduvu/ziraduvu.h"

namespace {

// Frames per process() call; the stereo buffers hold twice as many floats.
constexpr int blockFrames = 512;

// A one-second mono sine with a loop over its second half.
bool writeLoopedSine(const QString& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!sf) {
        return false;
    }
    std::vector<short> frames(44100);
    for (size_t i = 0; i < frames.size(); ++i) {
        // 441 Hz at 44100 frames a second makes one period exactly 100 frames, and the peak of
        // 12000 stays well inside the 16-bit range.
        frames[i] = short(12000.0 * std::sin(2.0 * M_PI * 441.0 * double(i) / 44100.0));
    }
    sf_writef_short(sf, frames.data(), sf_count_t(frames.size()));
    sf_close(sf);
    return true;
}

void samplerVoices(benchmark::State& state)
{
    // Declared before the sampler, so the folder is removed after the sampler is gone.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings().setValue("application/paths/mySoundfonts", dir.path());
    QFile sfz(dir.filePath("bench.sfz"));
    if (!writeLoopedSine(dir.filePath("sine.wav")) || !sfz.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the instrument");
        return;
    }
    // The sample path is relative to the instrument, which lies in the same folder. The loop runs
    // from the middle to the last frame, 44099, so a held voice does not run out of sample during
    // the timing.
    sfz.write("<region> sample=sine.wav loop_mode=loop_continuous loop_start=22050 loop_end=44099 cutoff=4000\n");
    // Closing flushes the text to disk before addSoundFont() reads it.
    sfz.close();

    Ziraduvu z;
    z.init(44100.0f);
    if (!z.addSoundFont(dir.filePath("bench.sfz"))) {
        state.SkipWithError("cannot load the instrument");
        return;
    }
    const int voices = int(state.range(0));
    for (int i = 0; i < voices; ++i) {
        // Spreads the notes so that no channel and key pair repeats: i = 63 is channel 0 key 95, i
        // = 64 is channel 1 key 32, and i = 511 is channel 7 key 95. No note-off follows, so the
        // notes stay held.
        z.play(Cv::PlayEvent(0x90, uint8_t(i / 64), uint8_t(32 + i % 64), 100));
    }
    std::vector<float> out(2 * blockFrames);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        z.process(blockFrames, out.data(), nullptr, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
    // Counts one frame of one voice as an item, 32768 per block at 64 voices, which makes the
    // rates of the two voice counts comparable.
    state.SetItemsProcessed(int64_t(state.iterations()) * blockFrames * voices);
}
BENCHMARK(samplerVoices)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

std::vector<float> noiseBlock()
{
    std::vector<float> in(2 * blockFrames);
    uint32_t seed = 7;
    for (float& x : in) {
        seed = seed * 1664525u + 1013904223u;
        // Read as signed and divided by 2 to the 32nd, the value lies between -0.5 and 0.5. The
        // seed is fixed and wraps as unsigned, so each effect gets the same noise.
        x = float(int32_t(seed)) / 4294967296.0f;
    }
    return in;
}

// E needs a default constructor, init(rate) and process(frames, in, out). The effect is kept
// across iterations, so its inner state carries on from block to block.
template <typename E>
void effectBlock(benchmark::State& state)
{
    E effect;
    effect.init(44100.0f);
    std::vector<float> in = noiseBlock();
    std::vector<float> out(in.size());
    for (auto _ : state) {
        effect.process(blockFrames, in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * blockFrames);
}
BENCHMARK_TEMPLATE(effectBlock, Cv::ZitaReverb)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(effectBlock, Cv::Compressor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
