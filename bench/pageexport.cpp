// Exporting a large score's pages: 20 staves (ten parts of two staves) and
// 300 measures of 4/4, a whole-note chord or a measure rest in every bar.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "mastersynthesizer.h"
#include "preferences.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int staves = 20;
constexpr int measures = 300;

double maxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

MasterScore* laidOutScore()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        score = makeWholeNoteScore(staves, measures);
        score->doLayout();
    }
    return score.get();
}

void BM_ExportPdf(benchmark::State& state)
{
    MasterScore* score = laidOutScore();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pdf");
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (!canzo->savePdf(score, path)) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
    const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
    state.counters["pages"] = score->npages();
    state.counters["ms_per_page"] = elapsedMs / (double(score->npages()) * double(state.iterations()));
    state.counters["maxRSS_MB"] = maxRssMegabytes();
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    startEngine();
    dataPath = home.path();
    Cantovia window;
    canzo = &window;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    canzo = nullptr;
    return 0;
}
