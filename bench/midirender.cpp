// MIDI rendering of a 20-staff, 500-measure score with repeats, hairpins and
// pedal lines: the whole score, and one chunk of 10 measures.

#include <benchmark/benchmark.h>

#include "chord.h"
#include "durationtype.h"
#include "midi/eventmap.h"
#include "hairpin.h"
#include "instrument.h"
#include "measure.h"
#include "midirenderer.h"
#include "note.h"
#include "pedal.h"
#include "segment.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int STAVES = 20;
constexpr int MEASURES = 500;

// Quarter chords of two notes on every staff; every 8 measures a repeat of
// the last 4, a hairpin over 2 measures on every staff and a pedal line of a
// measure on every other staff.
std::unique_ptr<MasterScore> makeScore()
{
    auto score = makeEmptyScore(STAVES, 1, MEASURES);
    for (Part* p : score->parts()) {
        p->instrument()->appendChannel(new Channel);
    }
    score->rebuildMidiMapping();
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        for (int q = 0; q < 4; ++q) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
            for (int staff = 0; staff < STAVES; ++staff) {
                Chord* c = new Chord(score.get());
                c->setTrack(staff * 4);
                c->setDurationType(TDuration::DurationType::V_QUARTER);
                c->setTicks(Fraction(1, 4));
                for (int pitch : { 48 + staff, 55 + staff + q }) {
                    Note* n = new Note(score.get());
                    n->setPitch(pitch);
                    n->setTrack(staff * 4);
                    c->add(n);
                }
                s->add(c);
            }
        }
        if (index % 8 == 4) {
            m->setRepeatStart(true);
        } else if (index % 8 == 7) {
            m->setRepeatEnd(true);
        }
        if (index % 8 == 1) {
            for (int staff = 0; staff < STAVES; ++staff) {
                Hairpin* h = new Hairpin(score.get());
                h->setTrack(staff * 4);
                h->setTick(m->tick());
                h->setTick2(m->endTick() + Fraction(1, 1));
                score->addSpanner(h);
                if (staff % 2 == 0) {
                    Pedal* p = new Pedal(score.get());
                    p->setTrack(staff * 4);
                    p->setTick(m->tick());
                    p->setTick2(m->endTick());
                    score->addSpanner(p);
                }
            }
        }
    }
    score->setExpandRepeats(true);
    return score;
}

MasterScore* benchScore()
{
    static std::unique_ptr<MasterScore> score = makeScore();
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
