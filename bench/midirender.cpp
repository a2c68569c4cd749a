// MIDI rendering of a 20-staff, 500-measure score with repeats, hairpins and
// pedal lines: the whole score, and one chunk of 10 measures.

#include <benchmark/benchmark.h>

#include "midi/eventmap.h"
#include "playback/midirenderer.h"

#include "playbackscore.h"

using namespace Cv;

namespace {

MasterScore* benchScore()
{
    static std::unique_ptr<MasterScore> score = CvBench::makePlaybackScore();
    return score.get();
}

void BM_RenderScore(benchmark::State& state)
{
    MasterScore* score = benchScore();
    size_t events = 0;
    for (auto _ : state) {
        EventMap map;
        score->renderMidi(&map, true, true, SynthesizerState::defaultState());
        events = map.size();
        benchmark::DoNotOptimize(map);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_RenderScore)->Unit(benchmark::kMillisecond);

void BM_RenderChunk(benchmark::State& state)
{
    MasterScore* score = benchScore();
    MidiRenderer renderer(score);
    renderer.setMinChunkSize(10);
    MidiRenderer::Context ctx;
    ctx.synthState = SynthesizerState::defaultState();
    const MidiRenderer::Chunk chunk = renderer.getChunkAt(100 * 1920);
    size_t events = 0;
    for (auto _ : state) {
        EventMap map;
        renderer.renderChunk(chunk, &map, ctx);
        events = map.size();
        benchmark::DoNotOptimize(map);
    }
    state.counters["events"] = double(events);
}
BENCHMARK(BM_RenderChunk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
