// Tick to measure and tick to segment lookups in a 1000-measure, 20-staff score.

#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "core/property.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

#include "benchengine.h"

using namespace Cv;

namespace {

std::unique_ptr<MasterScore> makeScore()
{
    startEngine();
    auto score = std::make_unique<MasterScore>();
    for (int i = 0; i < 20; ++i) {
        score->staves().append(new Staff(score.get()));
    }
    score->sigmap()->add(0, Fraction(4, 4));
    // In 4/4 the measure that starts at 999 whole notes is the thousandth, so the score spans 4000
    // quarters, the range the lookups draw their ticks from.
    score->getCreateMeasure(Fraction(999, 1));
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int q = 0; q < 4; ++q) {
            m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
        }
        m->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    }
    return score;
}

void BM_Tick2Measure(benchmark::State& state)
{
    auto score = makeScore();
    int i = 0;
    for (auto _ : state) {
        // For i = 0, 1 and 2 this asks for quarters 0, 3919 and 3838, which lie in measures 0, 979
        // and 959 counted from zero, so successive lookups land in different measures.
        benchmark::DoNotOptimize(score->tick2measure(Fraction((i * 7919) % 4000, 4)));
        ++i;
    }
}
BENCHMARK(BM_Tick2Measure);

void BM_Tick2Segment(benchmark::State& state)
{
    auto score = makeScore();
    int i = 0;
    for (auto _ : state) {
        // The ticks are whole quarters, the places where makeScore() put a ChordRest segment.
        benchmark::DoNotOptimize(score->tick2segment(Fraction((i * 7919) % 4000, 4), true, SegmentType::ChordRest));
        ++i;
    }
}
BENCHMARK(BM_Tick2Segment);

void BM_BuildScore(benchmark::State& state)
{
    for (auto _ : state) {
        // The returned score is a temporary that dies at the end of this statement, so its
        // destruction is timed along with its construction.
        benchmark::DoNotOptimize(makeScore());
    }
}
BENCHMARK(BM_BuildScore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
