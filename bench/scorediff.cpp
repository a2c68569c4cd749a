// Comparing two scores of 300 measures on 20 staves (the orchestral layout
// score) that differ by ten scattered pitches or by one pitch in every
// measure: writing the texts, the line diff, the shifting of the changed
// runs to whole elements, and the whole text comparison.

#include <benchmark/benchmark.h>

#include <map>

#include "benchengine.h"
#include "layoutscores.h"
#include "diff/cvcxmodediff.h"
#include "diff/scorediff.h"
#include "file/xmlwriter.h"

using namespace Cv;
using namespace CvBench;

namespace {

std::unique_ptr<MasterScore> orchestra()
{
    startEngine();
    auto score = std::make_unique<MasterScore>();
    buildOrchestralScore(score.get(), ORCHESTRA_MEASURES);
    return score;
}

// Raises the first note of the first chord of the measure, trying the
// staves from the given one on until one holds a chord.
void raiseNote(Measure* m, int staffIdx)
{
    for (int k = 0; k < ORCHESTRA_STAVES; ++k) {
        const int track = ((staffIdx + k) % ORCHESTRA_STAVES) * VOICES;
        Element* e = m->first(SegmentType::ChordRest)->element(track);
        if (e && e->type() == ElementType::CHORD) {
            Note* n = static_cast<Chord*>(e)->notes().front();
            n->setPitch(n->pitch() + 1);
            n->setTpcFromPitch();
            return;
        }
    }
}

// The score with a pitch changed in `edits` measures spread over the score.
std::unique_ptr<MasterScore> edited(int edits)
{
    auto score = orchestra();
    const int every = ORCHESTRA_MEASURES / edits;
    int index = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++index) {
        if (index % every == every / 2) {
            raiseNote(m, (index * 7) % ORCHESTRA_STAVES);
        }
    }
    return score;
}

struct Pair {
    std::unique_ptr<MasterScore> a;
    std::unique_ptr<MasterScore> b;
    QString textA;
    QString textB;
};

const Pair& pair(int edits)
{
    // kept to the end of the program: the scores outlive the application object
    static auto& pairs = *new std::map<int, Pair>;
    auto it = pairs.find(edits);
    if (it == pairs.end()) {
        Pair p { orchestra(), edited(edits), QString(), QString() };
        XmlWriter xa(p.a.get());
        XmlWriter xb(p.b.get());
        p.textA = ScoreDiff::scoreToText(p.a.get(), xa);
        p.textB = ScoreDiff::scoreToText(p.b.get(), xb);
        it = pairs.emplace(edits, std::move(p)).first;
    }
    return it->second;
}

void BM_WriteScoreText(benchmark::State& state)
{
    const Pair& p = pair(10);
    for (auto _ : state) {
        XmlWriter xml(p.a.get());
        const QString text = ScoreDiff::scoreToText(p.a.get(), xml);
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["lines"] = p.textA.count('\n') + 1;
    state.counters["MB"] = double(p.textA.toUtf8().size()) / 1e6;
}
BENCHMARK(BM_WriteScoreText)->Unit(benchmark::kMillisecond);

void BM_LineDiff(benchmark::State& state)
{
    const Pair& p = pair(int(state.range(0)));
    int runs = 0;
    for (auto _ : state) {
        const QList<TextDiff> d = CvcxModeDiff::lineModeDiff(p.textA, p.textB);
        runs = d.size();
    }
    state.counters["runs"] = runs;
}
BENCHMARK(BM_LineDiff)->Arg(10)->Arg(ORCHESTRA_MEASURES)->Unit(benchmark::kMillisecond);

void BM_ShiftRuns(benchmark::State& state)
{
    const Pair& p = pair(int(state.range(0)));
    const QList<TextDiff> plain = CvcxModeDiff::lineModeDiff(p.textA, p.textB);
    for (auto _ : state) {
        state.PauseTiming();
        QList<TextDiff> d = plain;
        d.detach();
        state.ResumeTiming();
        CvcxModeDiff().adjustSemanticsCvcx(d);
        benchmark::DoNotOptimize(d.size());
    }
    state.counters["runs"] = plain.size();
}
BENCHMARK(BM_ShiftRuns)->Arg(10)->Arg(ORCHESTRA_MEASURES)->Unit(benchmark::kMillisecond);

void BM_ScoreDiffTextOnly(benchmark::State& state)
{
    const Pair& p = pair(int(state.range(0)));
    bool equal = true;
    for (auto _ : state) {
        const ScoreDiff d(p.a.get(), p.b.get(), true);
        equal = d.equal();
    }
    if (equal) {
        state.SkipWithError("the edited score compares equal");
    }
    state.counters["peak_MB"] = peakMemoryMB();
}
BENCHMARK(BM_ScoreDiffTextOnly)->Arg(10)->Arg(ORCHESTRA_MEASURES)->Unit(benchmark::kMillisecond);

// The whole difference: runs, items, their clean-up and the sort.
void BM_ScoreDiffItems(benchmark::State& state)
{
    const Pair& p = pair(int(state.range(0)));
    size_t items = 0;
    for (auto _ : state) {
        const ScoreDiff d(p.a.get(), p.b.get(), false);
        items = d.diffs().size();
    }
    if (items == 0) {
        state.SkipWithError("the edited score gives no items");
    }
    state.counters["items"] = double(items);
    state.counters["peak_MB"] = peakMemoryMB();
}
BENCHMARK(BM_ScoreDiffItems)->Arg(10)->Arg(ORCHESTRA_MEASURES)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
