// The debugger's reload on the 640-measure score of eight staves: the tree
// rebuilt from scratch with the dialog shown, as the window does after
// every command, with and without an element shown again.

#include <memory>

#include <benchmark/benchmark.h>

#include "benchengine.h"
#include "benchwidgets.h"
#include "debugger/debugger.h"
#include "layoutscores.h"
#include "prefs/preferences.h"

using namespace Cv;
using namespace CvBench;

namespace {

MasterScore* longScore()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        startEngine();
        preferences.init(false);
        score = std::make_unique<MasterScore>();
        buildPage50Score(score.get());
        score->doLayout();
    }
    return score.get();
}

std::unique_ptr<Debugger> shownDebugger()
{
    auto d = std::make_unique<Debugger>();
    d->resize(1200, 800);
    d->updateList(longScore());
    d->show();
    return d;
}

void BM_UpdateList(benchmark::State& state)
{
    std::unique_ptr<Debugger> d = shownDebugger();
    for (auto _ : state) {
        d->updateList(longScore());
    }
    state.counters["nodes"] = double(d->treeSize());
}
BENCHMARK(BM_UpdateList)->Unit(benchmark::kMillisecond);

// The reload with a measure near the end shown again.
void BM_ReloadWithAnElementShown(benchmark::State& state)
{
    std::unique_ptr<Debugger> d = shownDebugger();
    d->setElement(longScore()->lastMeasure());
    for (auto _ : state) {
        d->reloadClicked();
    }
    state.counters["shown"] = d->element() != nullptr;
}
BENCHMARK(BM_ReloadWithAnElementShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
