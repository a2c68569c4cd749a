// Lookups on tempo and time-signature maps holding 10,000 events each.
#include <benchmark/benchmark.h>

#include "maps/tempomap.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"

#include <random>
#include <vector>

namespace {

// Times single lookups in both directions on a tempo map and a time-signature map. Each map is
// built once, on first use, and shared read-only by its two benchmarks. A benchmark fetches its
// map and draws a table of random arguments before the timed loop, which then only cycles through
// that table, so neither building nor random numbers are timed.
constexpr int events = 10000;
constexpr int spacing = 1920;  // one event per 4/4 bar's worth of ticks
constexpr int lookups = 1024;

const Cv::TempoMap& tempoMap()
{
    static const Cv::TempoMap map = [] {
        Cv::TempoMap m;
        for (int i = 0; i < events; ++i) {
            // Seven tempos from 1.0 to 2.5 in turn, so neighbouring events always differ: event 6
            // gets 2.5, event 7 is back at 1.0.
            m.setTempo(i * spacing, 1.0 + (i % 7) * 0.25);
            // Events 5, 15, 25 and so on also get a pause, 1,000 in all.
            if (i % 10 == 5) {
                m.setPause(i * spacing, 0.5);
            }
        }
        return m;
    }();
    return map;
}

// Built through the reader so that the bars are numbered once.
const Cv::TimeSigMap& sigMap()
{
    static const Cv::TimeSigMap map = [] {
        static const int sigs[][2] = { { 4, 4 }, { 3, 4 }, { 6, 8 }, { 5, 4 }, { 7, 8 } };
        QString doc = "<siglist>";
        int tick = 0;
        for (int i = 0; i < events; ++i) {
            const int* s = sigs[i % 5];
            doc += QString("<sig tick=\"%1\"><nom>%2</nom><denom>%3</denom></sig>").arg(tick).arg(s[0]).arg(s[1]);
            // Each signature holds for three whole bars, so the next one always starts on a bar
            // line: at 480 ticks a quarter the first events fall on 0, 5760 and 10080.
            tick += 3 * Cv::ticksPerMeasure(s[0], s[1]);
        }
        doc += "</siglist>";
        Cv::TimeSigMap m;
        Cv::XmlReader e(doc.toUtf8());
        e.readNextStartElement();
        m.read(e, 480);
        return m;
    }();
    return map;
}

std::vector<int> randomInts(int max)
{
    // The fixed seed gives the same arguments in every run; max itself can be drawn.
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(0, max);
    std::vector<int> v(lookups);
    for (int& x : v) {
        x = dist(gen);
    }
    return v;
}

void tick2time(benchmark::State& state)
{
    const Cv::TempoMap& map = tempoMap();
    const std::vector<int> ticks = randomInts(events * spacing);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.tick2time(ticks[i++ % lookups]));
    }
}
BENCHMARK(tick2time);

void time2tick(benchmark::State& state)
{
    const Cv::TempoMap& map = tempoMap();
    const double end = map.tick2time(events * spacing);
    std::vector<double> times;
    for (int t : randomInts(1 << 20)) {
        // end is a double, so nothing is cut off by integer division; the times run from 0 up to
        // end itself.
        times.push_back(end * t / (1 << 20));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.time2tick(times[i++ % lookups]));
    }
}
BENCHMARK(time2tick);

void tickValues(benchmark::State& state)
{
    const Cv::TimeSigMap& map = sigMap();
    // The tick of the last event is the upper bound, so no lookup goes past the last signature.
    const std::vector<int> ticks = randomInts(std::prev(map.end())->first);
    size_t i = 0;
    int bar;
    int beat;
    int tick;
    for (auto _ : state) {
        map.tickValues(ticks[i++ % lookups], &bar, &beat, &tick);
        benchmark::DoNotOptimize(bar + beat + tick);
    }
}
BENCHMARK(tickValues);

void bar2tick(benchmark::State& state)
{
    const Cv::TimeSigMap& map = sigMap();
    const std::vector<int> bars = randomInts(std::prev(map.end())->second.bar());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.bar2tick(bars[i++ % lookups], 1));
    }
}
BENCHMARK(bar2tick);

}  // namespace

BENCHMARK_MAIN();
