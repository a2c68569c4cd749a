// Exporting a large score's pages: 20 staves (ten parts of two staves) and
// 300 measures of 4/4, a whole-note chord or a measure rest in every bar.

#include <benchmark/benchmark.h>

#include <functional>

#include <sys/resource.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"

#include "benchwindow.h"

using namespace Cv;

namespace {

constexpr int staves = 20;
constexpr int measures = 300;

// This peak belongs to the process, so a benchmark that runs later also reports what an earlier
// one reached.
double maxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Built and laid out on the first call, then shared by both benchmarks and their repeated runs.
// The static pointer keeps ownership; callers only borrow the score.
MasterScore* laidOutScore()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        score = makeWholeNoteScore(staves, measures);
        score->doLayout();
    }
    return score.get();
}

// Exports the whole score to a file named name per iteration.
void timePageExport(benchmark::State& state, const QString& name,
                    const std::function<bool(MasterScore*, const QString&)>& write)
{
    // Fetched before the timer starts, so neither building nor layout counts towards the export.
    MasterScore* score = laidOutScore();
    QTemporaryDir dir;
    // The path is the same in each iteration, so later passes meet the files of the pass before.
    // The folder goes away when the function returns.
    const QString path = dir.filePath(name);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (!write(score, path)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
    state.counters["pages"] = score->npages();
    // For example, 6,000 ms for 5 iterations of 40 pages gives 30 ms per page.
    state.counters["ms_per_page"] = elapsedMs / (double(score->npages()) * double(state.iterations()));
    state.counters["maxRSS_MB"] = maxRssMegabytes();
}

void BM_ExportPdf(benchmark::State& state)
{
    timePageExport(state, "bench.pdf", [](MasterScore* score, const QString& path) {
        return canzo->savePdf(score, path);
    });
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

void BM_ExportSvg(benchmark::State& state)
{
    timePageExport(state, "bench.svg", [](MasterScore* score, const QString& path) {
        // Passed by pointer and created anew for each call, so a change made during one export
        // can't carry over into the next.
        SaveReplacePolicy policy = SaveReplacePolicy::REPLACE_ALL;
        return canzo->saveSvg(score, path, QHash<int, QColor>(), &policy);
    });
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
