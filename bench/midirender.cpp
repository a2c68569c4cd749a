// MIDI rendering of a 20-staff, 500-measure score with repeats, hairpins and
// pedal lines: the whole score, and one chunk of 10 measures. And a measure
// played over and over by its end repeat, rendered, timed and exported as a
// MIDI file: the time grows as the music played (complexity N).

#include <map>

#include <benchmark/benchmark.h>

#include <QBuffer>

#include "midi/eventmap.h"
#include "midi/exportmidi.h"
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

// A measure of whole notes on two staves under a tempo, its end repeat
// played count times.
MasterScore* repeatedMeasure(int count)
{
    static std::map<int, std::unique_ptr<MasterScore>> scores;
    std::unique_ptr<MasterScore>& score = scores[count];
    if (!score) {
        score = makeWholeNoteScore(2, 1);
        for (Part* p : score->parts()) {
            p->instrument()->appendChannel(new Channel);
        }
        score->rebuildMidiMapping();
        score->setTempo(Fraction(0, 1), 2.0);
        score->firstMeasure()->setRepeatEnd(true);
        score->firstMeasure()->setRepeatCount(count);
        score->setPlaylistDirty();
    }
    return score.get();
}

void BM_RenderRepeatedMeasure(benchmark::State& state)
{
    MasterScore* score = repeatedMeasure(int(state.range(0)));
    size_t events = 0;
    for (auto _ : state) {
        EventMap map;
        score->renderMidi(&map, true, true, SynthesizerState::defaultState());
        events = map.size();
        benchmark::DoNotOptimize(map);
    }
    state.counters["events"] = double(events);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderRepeatedMeasure)
    ->RangeMultiplier(3)->Range(1000, 81000)->Complexity()->Unit(benchmark::kMillisecond);

// The time of each pass's start, in order, as the audio export asks for the
// time of each event.
void BM_TimesOfRepeatedMeasure(benchmark::State& state)
{
    MasterScore* score = repeatedMeasure(int(state.range(0)));
    const int passTicks = score->firstMeasure()->ticks().ticks();
    for (auto _ : state) {
        double last = 0.0;
        for (int pass = 0; pass < state.range(0); ++pass) {
            last = score->utick2utime(pass * passTicks);
        }
        benchmark::DoNotOptimize(last);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TimesOfRepeatedMeasure)
    ->RangeMultiplier(3)->Range(1000, 81000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ExportRepeatedMeasure(benchmark::State& state)
{
    MasterScore* score = repeatedMeasure(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ExportMidi(score).write(&buffer, true, false, SynthesizerState::defaultState());
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExportRepeatedMeasure)
    ->RangeMultiplier(3)->Range(1000, 81000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
