// Writing and reading a whole score document: 1000 measures of 4/4 on 20
// staves (ten parts of two staves), each measure of each staff holding a
// whole-note chord or a measure rest.

#include <benchmark/benchmark.h>

#include <memory>

#include <QBuffer>
#include <QGuiApplication>

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "core/property.h"
#include "notes/rest.h"
#include "model/scorefileerror.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int measures = 1000;
constexpr int staves = 20;

std::unique_ptr<MasterScore> makeScore()
{
    return makeWholeNoteScore(staves, measures);
}

void BM_WriteScore(benchmark::State& state)
{
    auto score = makeScore();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        score->saveFile(&buffer, false, false);
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteScore)->Unit(benchmark::kMillisecond);

void BM_ReadScore(benchmark::State& state)
{
    QByteArray doc;
    {
        auto score = makeScore();
        QBuffer buffer(&doc);
        buffer.open(QIODevice::WriteOnly);
        score->saveFile(&buffer, false, false);
    }
    for (auto _ : state) {
        MasterScore score;
        QBuffer buffer(&doc);
        buffer.open(QIODevice::ReadOnly);
        if (score.loadCvc("bench.cvcx", &buffer, false) != ScoreFileError::NoError) {
            state.SkipWithError("the document does not read back");
            break;
        }
    }
    state.counters["MB"] = double(doc.size()) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(double(doc.size()) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadScore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
